#include "statistics/statistics_scene.h"

#include <string>
#include <string_view>

#include "kit/scene_kit.h"
#include "platform/engine/button.h"
#include "platform/engine/design_screen.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"
#include "statistics/statistics_handlers.h"
#include "statistics/statistics_screen.h"

namespace nf::statistics {

using engine::Color;
using engine::Engine;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kLayerBackground = kit::SceneKit::kLayerBackground;
constexpr int kLayerPage = 5;
constexpr int kLayerPicture = kit::SceneKit::kLayerPicture;
constexpr int kLayerText = kit::SceneKit::kLayerText;
constexpr int kLayerButton = kit::SceneKit::kLayerButton;

constexpr Color kGold = kit::SceneKit::kGold;
constexpr Color kPale = kit::SceneKit::kPale;

constexpr std::string_view kBackground = "Sprites/cabinet/backpanel";
constexpr std::string_view kPageBackdrop = "Sprites/stats/page";
constexpr std::string_view kButtonPrev = "Sprites/ui/button_page_prev";
constexpr std::string_view kButtonNext = "Sprites/ui/button_page_next";
constexpr std::string_view kButtonReturn = "Sprites/ui/button_return";

constexpr std::string_view kPlainBackdrop = "Sprites/stats/page_plain";
constexpr std::string_view kStripe = "Sprites/stats/stripe";

constexpr float kPageY = -60;  // backdrop centre; its nine bands run from y 282 down
constexpr float kTitleY = 405;
constexpr float kFirstBandY = 282;
constexpr float kBandPitch = 86;
constexpr float kBandHeight = 76;
constexpr float kBandWidth = 520;
constexpr float kSheetTop = 320;     // top of the first band, and of a ledger page's first line
constexpr float kLinePitch = 48;     // one line of a figures text, with its stripe under it
constexpr float kStripeHeight = 44;  // the stripe leaves a thin gap to the next line
// The double-up figures alone on their page fill it with larger lines.
constexpr float kLargeLinePitch = 56;
constexpr float kLargeStripeHeight = 50;
constexpr float kGroupGap = 40;  // between the totals and the normal-game figures
// The figures lines keep 10 units inside their stripes, so that the longest ("BUTTERFLY BNSOUT :
// 2147483647") fits with every counter at the 32-bit maximum.
constexpr float kTextLeft = -250;
constexpr float kTextWidth = 500;
constexpr float kCounterSize = StatisticsScreen::kPrizeCountSize;
constexpr float kButtonY = -512;
// Lines of the figures texts the screen writes: each gets a stripe.
constexpr int kTotalLines = 3;
constexpr int kNormalLines = 11;
constexpr int kDoubleLines = 10;
// The faint white of the bands and stripes, alternating so neighbours part.
constexpr float kStripeAlpha[] = {0.12f, 0.07f};

// The picture each line prize row is shown with: the butterfly row and the any-seven row by
// their label, the others by their symbol.
constexpr std::string_view kLineRowPicture[] = {
    "Sprites/stats/row_butterfly", "Sprites/reel/b7",    "Sprites/reel/r7",
    "Sprites/stats/row_any7",      "Sprites/reel/bar",   "Sprites/reel/dia",
    "Sprites/reel/coin",           "Sprites/reel/wm",    "Sprites/reel/plum",
    "Sprites/reel/orange",         "Sprites/reel/cherry"};
constexpr int kShownLinePrizes = 11;
static_assert(std::size(kLineRowPicture) == kShownLinePrizes);
// The whole-block columns in pay-table order; the any-seven column shows both sevens.
constexpr std::string_view kAnySeven = "any7";
constexpr std::string_view kBlockRowPicture[] = {
    kAnySeven,         "Sprites/reel/bar",  "Sprites/reel/dia",    "Sprites/reel/coin",
    "Sprites/reel/wm", "Sprites/reel/plum", "Sprites/reel/orange", "Sprites/reel/cherry"};
static_assert(std::size(kBlockRowPicture) == StatisticsScreen::kBlockRows);

using kit::SceneKit;

// A picture scaled to fit a box of `width` x `height` keeping its shape (its own size when the
// box is 0 x 0); none when it is missing.
GameObject& picture(Engine& engine, std::string name, std::string_view path, Vec3 position,
                    int order, GameObject* parent, float height = 0, float width = 0) {
    GameObject& object =
        kit::SceneKit::pictureNode(engine, std::move(name), path, position, order, parent);
    auto& image = *object.getComponent<engine::Image>();
    if (image.sprite && height > 0 && image.height > 0 && image.width > 0) {
        float scale = height / image.height;
        if (width > 0 && image.width * scale > width)
            scale = width / image.width;
        image.width *= scale;
        image.height *= scale;
    }
    return object;
}

// A faint band of `height` across the page, under one row or one line.
void stripe(Engine& engine, GameObject& page, std::string name, float y, float height, int n) {
    GameObject& object =
        picture(engine, std::move(name), kStripe, Vec3{0, y, 0}, kLayerPage + 1, &page);
    auto* image = object.getComponent<engine::Image>();
    image->width = kBandWidth;
    image->height = height;
    image->color = Color{1, 1, 1, kStripeAlpha[n % 2]};
}

// Texts are in the condensed display face: every label is capitals and the longest figure
// lines keep clear of the page edge even with large numbers. The face's capitals sit above the
// middle of their line, so a text is lowered by this part of its line height to centre them.
constexpr float kCapitalsDrop = 0.075f;
engine::Text& text(Engine& engine, std::string name, GameObject* parent, Vec3 position, float width,
                   float height, float size, engine::TextAlign align, Color color,
                   std::string initial = {}) {
    engine::Text& t =
        kit::SceneKit::text(engine, std::move(name), position - Vec3{0, size * kCapitalsDrop, 0},
                            parent, width, height, size, color, kLayerText);
    t.align = align;
    t.font = engine::FontFace::Display;
    t.text = std::move(initial);
    return t;
}

// A text of `lines` lines whose first line's top is at `top`, each line on its own stripe;
// returns the y below its last line.
float figures(Engine& engine, GameObject& page, const std::string& name, engine::Text*& out,
              float top, int lines, Color color, float pitch = kLinePitch,
              float stripeHeight = kStripeHeight) {
    const float height = pitch * static_cast<float>(lines);
    for (int i = 0; i < lines; ++i)
        stripe(engine, page, name + "_line" + std::to_string(i),
               top - pitch * (static_cast<float>(i) + 0.5f), stripeHeight, i);
    out = &text(engine, name, &page, Vec3{kTextLeft + kTextWidth / 2, top - height / 2, 0},
                kTextWidth, height, pitch, engine::TextAlign::MiddleLeft, color);
    return top - height;
}

GameObject& button(Engine& engine, std::string name, std::string_view path, Vec3 position,
                   std::string_view handler) {
    GameObject& object = picture(engine, std::move(name), path, position, kLayerButton, nullptr);
    auto* image = object.getComponent<engine::Image>();
    if (!image->sprite) {  // still answers on a faint plate
        image->setEnabled(true);
        image->width = 110;
        image->height = 70;
        image->color = kit::SceneKit::kFaintPlate;
    }
    object.addComponent<engine::Button>(std::string(handler));
    kit::SceneKit::touchArea(object);
    return object;
}

float bandY(int band) {
    return kFirstBandY - kBandPitch * static_cast<float>(band);
}

// One page: its backdrop and title on the strip; a ledger page has a bare sheet.
GameObject& makePage(Engine& engine, GameObject& strip, int p, int title, bool ledger = false) {
    GameObject& page = kit::SceneKit::node(
        engine, "page" + std::to_string(p),
        Vec3{StatisticsScreen::kPageWidth * static_cast<float>(p) - StatisticsScreen::kFirstPageX,
             0, 0},
        &strip);
    picture(engine, "backdrop", ledger ? kPlainBackdrop : kPageBackdrop, Vec3{0, kPageY, 0},
            kLayerPage, &page);
    picture(engine, "title", "Sprites/stats/page" + std::to_string(title) + "_title",
            Vec3{0, kTitleY, 0}, kLayerPicture, &page);
    return page;
}

// Rows of line prizes [first, last] on a page, the first centred on `y`, one band each:
// picture at the left, count at the right. With `bands` the page has no bands of its own and
// each row gets one.
void lineRows(Engine& engine, GameObject& page, const std::string& prefix,
              std::array<engine::Text*, StatisticsScreen::kLinePrizes>& out, int first, int last,
              float y, bool bands = false) {
    for (int k = first; k <= last; ++k, y -= kBandPitch) {
        if (bands)
            stripe(engine, page, prefix + "_band" + std::to_string(k), y, kBandHeight, k - first);
        // Labels are kept inside the band; symbols stand a little taller than a label.
        const bool label =
            kLineRowPicture[static_cast<std::size_t>(k)].starts_with("Sprites/stats");
        picture(engine, prefix + "_label" + std::to_string(k),
                kLineRowPicture[static_cast<std::size_t>(k)], Vec3{-150, y, 0}, kLayerPicture,
                &page, label ? 60 : 70, 200);
        out[static_cast<std::size_t>(k)] =
            &text(engine, prefix + std::to_string(k), &page, Vec3{110, y, 0}, 260, 70, kCounterSize,
                  engine::TextAlign::MiddleRight, kPale, "0");
    }
}

// Whole-block prizes [first, last] as columns under their pictures, one band per count of
// carrying reels (9 at the top down to 3), so every number has room to be read.
void blockRows(Engine& engine, GameObject& page, StatisticsScreen& screen, int first, int last) {
    constexpr float kCountX = -210, kFirstColumnX = -108, kColumnPitch = 104;
    for (int r = first; r <= last; ++r) {
        const auto row = static_cast<std::size_t>(r);
        const float x = kFirstColumnX + kColumnPitch * static_cast<float>(r - first);
        const std::string label = "allyaku_label" + std::to_string(r);
        if (kBlockRowPicture[row] == kAnySeven) {
            GameObject& pair = kit::SceneKit::node(engine, label, Vec3{x, bandY(0), 0}, &page);
            picture(engine, "b7", "Sprites/reel/b7", Vec3{-18, 0, 0}, kLayerPicture, &pair, 62);
            picture(engine, "r7", "Sprites/reel/r7", Vec3{18, 0, 0}, kLayerPicture + 1, &pair, 62);
        } else {
            picture(engine, label, kBlockRowPicture[row], Vec3{x, bandY(0), 0}, kLayerPicture,
                    &page, 70);
        }
    }
    for (int n = StatisticsScreen::kMaxCount; n >= StatisticsScreen::kMinCount; --n) {
        const float y = bandY(1 + StatisticsScreen::kMaxCount - n);
        // How many of the nine reels carry the prize.
        picture(engine, "reels" + std::to_string(n), "Sprites/reel/" + std::to_string(n),
                Vec3{kCountX, y, 0}, kLayerPicture, &page, 58);
        for (int r = first; r <= last; ++r) {
            const auto row = static_cast<std::size_t>(r);
            const float x = kFirstColumnX + kColumnPitch * static_cast<float>(r - first);
            const std::string name = "allyaku" + std::to_string(r) + "_" + std::to_string(n);
            engine::Text& t = text(engine, name, &page, Vec3{x, y, 0}, kColumnPitch, 70,
                                   StatisticsScreen::kBlockCountSize,
                                   engine::TextAlign::MiddleCenter, kPale, "0");
            if (r >= StatisticsScreen::kFirstRowWithoutThree && n == StatisticsScreen::kMinCount) {
                t.text = "-";  // no prize for three reels: a dim dash the screen leaves alone
                t.gameObject().setTag(std::string(StatisticsScreen::kTextColorTag));
            }
            screen.blockPrizeTexts[row][static_cast<std::size_t>(n)] = &t;
        }
    }
}

}  // namespace

void StatisticsScene::build(Engine& engine) {
    kit::SceneKit::createCamera(engine);
    auto& screen = kit::SceneKit::screen<StatisticsScreen>(engine, StatisticsScreen::kSceneName);

    picture(engine, "Background", kBackground, Vec3{0, 0, 0}, kLayerBackground, nullptr);
    // The shared backdrop of the statistics pages, shown fully transparent over the garden.
    GameObject& common = engine.createObject("kyotuhaikei");
    common.setTag(std::string(StatisticsScreen::kBackgroundTag));
    auto& commonImage = common.addComponent<engine::Image>();
    commonImage.width = engine::DesignScreen::kWidth;
    commonImage.height = engine::DesignScreen::kHeight;
    commonImage.sortingOrder = kLayerBackground;

    GameObject& strip = kit::SceneKit::node(engine, "g", Vec3{StatisticsScreen::pageX(0), 0, 0});
    screen.g = &strip;

    // Page 0: the totals, then the normal game and its bonuses, one stripe per line.
    GameObject& normal = makePage(engine, strip, 0, 0, true);
    const float below = figures(engine, normal, "texttotalgame", screen.totalGameText, kSheetTop,
                                kTotalLines, kGold);
    figures(engine, normal, "textnormalgame", screen.normalGameText, below - kGroupGap,
            kNormalLines, kPale);

    lineRows(engine, makePage(engine, strip, 1, 1), "lineyaku0_", screen.butterflyLinePrizeTexts, 0,
             5, bandY(0));
    lineRows(engine, makePage(engine, strip, 2, 1), "lineyaku0_", screen.butterflyLinePrizeTexts, 6,
             10, bandY(0));
    blockRows(engine, makePage(engine, strip, 3, 2), screen, 0, 3);
    blockRows(engine, makePage(engine, strip, 4, 2), screen, 4, 7);

    // The double-up figures, then again above the first of its line hits.
    GameObject& dbl = makePage(engine, strip, 5, 3, true);
    figures(engine, dbl, "textdoublegame", screen.doubleGameText, kSheetTop, kDoubleLines, kPale,
            kLargeLinePitch, kLargeStripeHeight);
    GameObject& dblLines1 = makePage(engine, strip, 6, 3, true);
    const float rowsTop = figures(engine, dblLines1, "text_d_doublegame", screen.duelDoubleGameText,
                                  kSheetTop, kDoubleLines, kGold) -
                          (kBandPitch - kBandHeight);
    constexpr int kRowsUnderFigures = 3;
    lineRows(engine, dblLines1, "lineyakud", screen.linePrizeTexts, 0, kRowsUnderFigures - 1,
             rowsTop - kBandHeight / 2, true);
    lineRows(engine, makePage(engine, strip, 7, 3), "lineyakud", screen.linePrizeTexts,
             kRowsUnderFigures, 10, bandY(0));

    // Prizes 11-13 of the line tables pay nothing: counted and written, never shown.
    GameObject& unshown = engine.createObject("unshown", &strip);
    for (int k = kShownLinePrizes; k < StatisticsScreen::kLinePrizes; ++k) {
        const auto i = static_cast<std::size_t>(k);
        screen.butterflyLinePrizeTexts[i] =
            &text(engine, "lineyaku0_" + std::to_string(k), &unshown, Vec3{}, 10, 10, 10,
                  engine::TextAlign::MiddleCenter, kPale);
        screen.linePrizeTexts[i] = &text(engine, "lineyakud" + std::to_string(k), &unshown, Vec3{},
                                         10, 10, 10, engine::TextAlign::MiddleCenter, kPale);
    }
    unshown.setActive(false);

    button(engine, "LeftButton", kButtonPrev, Vec3{-215, kButtonY, 0}, StatisticsHandlers::kLeft);
    button(engine, "RetButton", kButtonReturn, Vec3{0, kButtonY, 0}, StatisticsHandlers::kReturn);
    button(engine, "RightButton", kButtonNext, Vec3{215, kButtonY, 0}, StatisticsHandlers::kRight);
}

}  // namespace nf::statistics
