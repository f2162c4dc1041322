/*
 * Drives the statistics pages from the moment the screen starts until it is left. At start the
 * session record is turned into strings and written into the text pointers the layout bound
 * beforehand; after that only input and frame time change anything. Buttons, by handler name, and
 * keys end in the same three click methods, which change the page index or leave. They never move
 * the strip themselves: each update steps it towards the position that index gives.
 */
#include "statistics/statistics_screen.h"

#include "kit/page_news.h"
#include "kit/sprite_loader.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/launch.h"
#include "platform/engine/text.h"
#include "record/game_screen_state.h"
#include "statistics/statistics_handlers.h"
#include "statistics/statistics_texts.h"

namespace nf::statistics {

namespace {

constexpr engine::Color kTextGrey{0.3f, 0.3f, 0.3f, 1.0f};

void setText(engine::Text* text, std::string value) {
    if (text)
        text->text = std::move(value);
}

// A count in its box, smaller when it is long.
void setCount(engine::Text* text, std::string value, float size) {
    if (!text)
        return;
    // The size is worked out from the nominal size passed in, not from the text's current one, so
    // filling a text again cannot shrink it further. The length must be read before the value is
    // moved away on the next line.
    text->size = StatisticsScreen::countSize(size, text->width, value.size());
    text->text = std::move(value);
}

}  // namespace

const std::array<kit::ScreenBase::Handler<StatisticsScreen>, 3> StatisticsScreen::kHandlers = {{
    {StatisticsHandlers::kReturn, &StatisticsScreen::onClickRetButton},
    {StatisticsHandlers::kLeft, &StatisticsScreen::onClickLeftButton},
    {StatisticsHandlers::kRight, &StatisticsScreen::onClickRightButton},
}};

std::vector<std::string> StatisticsScreen::handlerNames() {
    return namesOf(kHandlers);
}

bool StatisticsScreen::invoke(std::string_view handler) {
    return invokeFrom(*this, kHandlers, handler);
}

void StatisticsScreen::onKey(engine::Key key) {
    switch (key) {
        case engine::Key::Left:
            onClickLeftButton();
            break;
        case engine::Key::Right:
            onClickRightButton();
            break;
        case engine::Key::Escape:
            onClickRetButton();
            break;
        default:
            break;
    }
}

void StatisticsScreen::start() {
    page = 0;
    startTitleMusicAndFadeIn();
    kit::PageNews::screenOpened(launch(), "DATA");
    const services::SpritePtr background =
        kit::SpriteLoader::load(launch(), kBackgroundSheet, kBackgroundSprite);
    for (engine::GameObject* object : engine().findAllWithTag(kBackgroundTag)) {
        if (auto* image = object->getComponent<engine::Image>()) {
            image->sprite = background;
            image->color.a = 0.0f;
        }
    }
    for (engine::GameObject* object : engine().findAllWithTag(kTextColorTag)) {
        if (auto* text = object->getComponent<engine::Text>())
            text->color = kTextGrey;
    }
    fillTexts();
}

void StatisticsScreen::fillTexts() {
    const auto& s = launch().state<record::GameScreenState>();
    setText(totalGameText, StatisticsTexts::totalGameText(s));
    setText(normalGameText, StatisticsTexts::normalGameText(s));
    setText(doubleGameText, StatisticsTexts::doubleGameText(s));
    setText(duelDoubleGameText, StatisticsTexts::doubleGameText(s));
    for (int k = 0; k < kLinePrizes; ++k) {
        const auto i = static_cast<std::size_t>(k);
        setCount(butterflyLinePrizeTexts[i], std::to_string(s.datasLineYaku[0][i]),
                 kPrizeCountSize);
        setCount(linePrizeTexts[i], std::to_string(StatisticsTexts::linePrizeTexts(s, k)),
                 kPrizeCountSize);
    }
    for (int r = 0; r < kBlockRows; ++r) {
        // Rows 0 to 3 are written for counts 9 to 3, rows 4 to 7 only for 9 to 4; going down to 3
        // there would overwrite the layout's dash.
        const int lowest = r < kFirstRowWithoutThree ? kMinCount : kMinCount + 1;
        for (int n = kMaxCount; n >= lowest; --n) {
            const auto row = static_cast<std::size_t>(r);
            const auto count = static_cast<std::size_t>(n);
            setCount(blockPrizeTexts[row][count], std::to_string(s.datasAllYaku[row][count]),
                     kBlockCountSize);
        }
    }
}

// In a block column 104 wide, 92 units are usable: four digits would fit at about 56, so the
// nominal 52 stays, while five digits bring it down to about 44.9. An empty string keeps the
// nominal size.
float StatisticsScreen::countSize(float size, float width, std::size_t chars) {
    // A little air either side, so neighbouring columns never touch.
    const float fits = (width - 2 * kCountMargin) / (static_cast<float>(chars) * kDigitWidth);
    return chars > 0 && fits < size ? fits : size;
}

void StatisticsScreen::update() {
    advanceFrameTimers(engine().deltaTime());
    // One long frame can run several steps, and the time left over stays in the timer for the next
    // frame: 0.0167 gives eight steps, or up to 120 units, and leaves 0.0007.
    while (time2Ms > kScrollPeriod) {
        time2Ms -= kScrollPeriod;
        refreshScreen();
    }
}

void StatisticsScreen::refreshScreen() {
    if (!g)
        return;
    const float target = pageX(page);
    float& x = g->transform().localPosition.x;
    if (x < target) {
        // The last step is cut short to land exactly on the target: 640 units are 42 full steps
        // and one of 10. Without this the strip would swing back and forth around it. As the
        // target is read afresh each step, a page turned midway simply redirects the strip from
        // where it stands.
        x = (target - x < kScrollStep) ? target : x + kScrollStep;
    } else if (x > target) {
        x = (x - target < kScrollStep) ? target : x - kScrollStep;
    }
}

void StatisticsScreen::onClickRightButton() {
    // The index stays within 0 to 7, and it changes at once, so quick presses add up while the
    // strip is still catching up.
    if (page < kPages - 1) {
        ++page;
        playMenuOk();
    } else {
        leave();
    }
}

void StatisticsScreen::onClickLeftButton() {
    if (page > 0) {
        --page;
        playMenuOk();
    } else {
        leave();
    }
}

void StatisticsScreen::onClickRetButton() {
    leave();
}

void StatisticsScreen::leave() {
    leaveEffects();
    jumpSceneName = std::string(kReturnScene);
    scheduleSceneJump();
}

}  // namespace nf::statistics
