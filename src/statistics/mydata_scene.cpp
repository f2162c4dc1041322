/*
 * Builds the statistics scene in code: a strip of eight pages side by side, and three buttons that
 * stay outside the strip. The helpers create pictures and texts on a page, and build stores
 * pointers to the texts in the MydataScreen component, which must therefore exist before any page
 * is filled. Line prizes and block prizes are placed on evenly spaced bands, with their pointers
 * indexed by prize and not by position on the page. Missing sprites leave the object in place with
 * its image switched off.
 */
#include "statistics/mydata_scene.h"

#include <string>
#include <string_view>

#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"
#include "platform/services/resources.h"
#include "shell/shell_scenes.h"
#include "statistics/mydata_screen.h"

namespace nf::statistics {

using engine::Color;
using engine::Engine;
using engine::GameObject;
using engine::Vec3;

namespace {

constexpr int kLayerBackground = 0;
constexpr int kLayerPage = 5;
constexpr int kLayerPicture = 10;
constexpr int kLayerText = 15;
constexpr int kLayerButton = 20;

constexpr Color kGold{0.97f, 0.80f, 0.36f, 1.0f};
constexpr Color kPale{0.93f, 0.91f, 1.0f, 1.0f};

constexpr std::string_view kBackground = "Sprites/cabinet/backpanel";
constexpr std::string_view kPageBackdrop = "Sprites/stats/page";
constexpr std::string_view kButtonPrev = "Sprites/ui/button_page_prev";
constexpr std::string_view kButtonNext = "Sprites/ui/button_page_next";
constexpr std::string_view kButtonReturn = "Sprites/ui/button_return";

constexpr float kPageY = -60;  // backdrop centre; its nine bands run from y 282 down
constexpr float kTitleY = 405;
constexpr float kFirstBandY = 282;
constexpr float kBandPitch = 86;
// Clear of the lowest band, whose centre is 282 - 8 * 86 = -406.
constexpr float kButtonY = -512;

// The picture each line prize row is shown with: the butterfly row and the any-seven row by
// their label, the others by their symbol.
constexpr std::string_view kLineRowPicture[] = {
    "Sprites/stats/row_butterfly", "Sprites/reel/b7",    "Sprites/reel/r7",
    "Sprites/stats/row_any7",      "Sprites/reel/bar",   "Sprites/reel/dia",
    "Sprites/reel/coin",           "Sprites/reel/wm",    "Sprites/reel/plum",
    "Sprites/reel/orange",         "Sprites/reel/cherry"};
constexpr int kShownLinePrizes = 11;
// lineRows indexes this table by prize number, so it may be asked for prizes 0 to 10 only.
static_assert(std::size(kLineRowPicture) == kShownLinePrizes);
// The whole-block rows in pay-table order.
constexpr std::string_view kBlockRowPicture[] = {
    "Sprites/stats/row_any7", "Sprites/reel/bar",  "Sprites/reel/dia",    "Sprites/reel/coin",
    "Sprites/reel/wm",        "Sprites/reel/plum", "Sprites/reel/orange", "Sprites/reel/cherry"};
// Keeps the row index in blockRows inside the table when the screen's row count changes.
static_assert(std::size(kBlockRowPicture) == MydataScreen::kBlockRows);

// Null when there is no resources service; picture then treats the sprite as missing.
services::SpritePtr spriteAt(Engine& engine, std::string_view path) {
    services::Resources* resources = engine.services().resources;
    return resources ? resources->sprite(path) : nullptr;
}

// A picture scaled to fit a box of `width` x `height` keeping its shape (its own size when the
// box is 0 x 0); none when it is missing.
GameObject& picture(Engine& engine, std::string name, std::string_view path, Vec3 position,
                    int order, GameObject* parent, float height = 0, float width = 0) {
    GameObject& object = engine.createObject(std::move(name), parent);
    object.transform().localPosition = position;
    auto& image = object.addComponent<engine::Image>();
    image.sprite = spriteAt(engine, path);
    image.sortingOrder = order;
    // The object itself is kept and returned, so callers need no null check and button can switch
    // the image on again.
    if (!image.sprite) {
        image.setEnabled(false);
        return object;
    }
    // Must come before the fitting, which scales from the size set here.
    image.setNativeSize();
    // Height decides first, then width may shrink the result further. A 200 x 80 picture in a box
    // 150 wide and 76 high would get scale 0.95 and width 190, so scale 0.75 is used and it
    // becomes 150 x 60. A width given without a height has no effect.
    if (height > 0 && image.height > 0 && image.width > 0) {
        float scale = height / image.height;
        if (width > 0 && image.width * scale > width)
            scale = width / image.width;
        image.width *= scale;
        image.height *= scale;
    }
    return object;
}

// Returns the component and not its object, because the callers keep the pointer for the screen to
// write through. The position is the centre of the box.
engine::Text& text(Engine& engine, std::string name, GameObject* parent, Vec3 position, float width,
                   float height, float size, engine::TextAlign align, Color color,
                   std::string initial = {}) {
    GameObject& object = engine.createObject(std::move(name), parent);
    object.transform().localPosition = position;
    auto& t = object.addComponent<engine::Text>();
    t.width = width;
    t.height = height;
    t.size = size;
    t.align = align;
    t.color = color;
    t.font = engine::FontFace::Body;
    t.bold = true;
    t.sortingOrder = kLayerText;
    t.text = std::move(initial);
    return t;
}

// Made without a parent, so the button does not travel with the page strip.
GameObject& button(Engine& engine, std::string name, std::string_view path, Vec3 position,
                   std::string_view handler) {
    GameObject& object = picture(engine, std::move(name), path, position, kLayerButton, nullptr);
    auto* image = object.getComponent<engine::Image>();
    // picture has switched the image off and left it without a fitted size, so both are set here.
    if (!image->sprite) {  // still answers on a faint plate
        image->setEnabled(true);
        image->width = 110;
        image->height = 70;
        image->color = Color{1, 1, 1, 0.15f};
    }
    object.addComponent<engine::Button>(std::string(handler));
    return object;
}

// Centre of a band, counted downwards from 0: band 4 is at 282 - 4 * 86 = -62.
float bandY(int band) {
    return kFirstBandY - kBandPitch * static_cast<float>(band);
}

// One page: its backdrop and title on the strip.
GameObject& makePage(Engine& engine, GameObject& strip, int p, int title) {
    GameObject& page = engine.createObject("page" + std::to_string(p), &strip);
    // Relative to the strip, so moving the strip by one kPageWidth brings the neighbouring page to
    // the same place.
    page.transform().localPosition =
        Vec3{MydataScreen::kPageWidth * static_cast<float>(p) - MydataScreen::kFirstPageX, 0, 0};
    picture(engine, "backdrop", kPageBackdrop, Vec3{0, kPageY, 0}, kLayerPage, &page);
    // The title number is separate from the page number because pages share titles: pages 1 and 2
    // both use title 1.
    picture(engine, "title", "Sprites/stats/page" + std::to_string(title) + "_title",
            Vec3{0, kTitleY, 0}, kLayerPicture, &page);
    return page;
}

// Rows of line prizes [first, last] on a page from band `band`: picture at the left, count at
// the right.
void lineRows(Engine& engine, GameObject& page, const std::string& prefix,
              std::array<engine::Text*, MydataScreen::kLinePrizes>& out, int first, int last,
              int band) {
    // Prize and band advance together, so a page can start its rows lower down; the caller must
    // keep the last band within the backdrop's nine.
    for (int k = first; k <= last; ++k, ++band) {
        const float y = bandY(band);
        picture(engine, prefix + "_label" + std::to_string(k),
                kLineRowPicture[static_cast<std::size_t>(k)], Vec3{-150, y, 0}, kLayerPicture,
                &page, 70);
        // Stored under the prize number, which lets two calls for two pages fill one array without
        // overlapping.
        out[static_cast<std::size_t>(k)] =
            &text(engine, prefix + std::to_string(k), &page, Vec3{110, y, 0}, 260, 70, 40,
                  engine::TextAlign::MiddleRight, kPale, "0");
    }
}

// Block prizes first to last as rows, with one column for each count of reels. Band 0 holds the
// heading, and the cells are registered with the screen as they are made.
void blockRows(Engine& engine, GameObject& page, MydataScreen& screen, int first, int last) {
    constexpr float kLabelX = -195, kFirstColumnX = -88, kColumnPitch = 55;
    auto columnX = [&](int n) {
        // The highest count stands leftmost at -88, the next at -33, and so on in steps of 55;
        // heading and cells share this so they line up.
        return kFirstColumnX + kColumnPitch * static_cast<float>(MydataScreen::kMaxCount - n);
    };
    // The heading: how many of the nine reels carry the prize.
    for (int n = MydataScreen::kMaxCount; n >= MydataScreen::kMinCount; --n)
        picture(engine, "reels" + std::to_string(n), "Sprites/reel/" + std::to_string(n),
                Vec3{columnX(n), bandY(0), 0}, kLayerPicture, &page, 50);
    for (int r = first; r <= last; ++r) {
        // Rows take every second band below the heading: four rows use bands 1, 3, 5 and 7, so a
        // fifth would not fit on the nine bands.
        const int band = 1 + (r - first) * 2;
        const float y = bandY(band);
        const auto row = static_cast<std::size_t>(r);
        picture(engine, "allyaku_label" + std::to_string(r), kBlockRowPicture[row],
                Vec3{kLabelX, y, 0}, kLayerPicture, &page, 76, 150);
        for (int n = MydataScreen::kMaxCount; n >= MydataScreen::kMinCount; --n) {
            const std::string name = "allyaku" + std::to_string(r) + "_" + std::to_string(n);
            engine::Text& t = text(engine, name, &page, Vec3{columnX(n), y, 0}, kColumnPitch, 60,
                                   24, engine::TextAlign::MiddleCenter, kPale, "0");
            if (r >= MydataScreen::kFirstRowWithoutThree && n == MydataScreen::kMinCount) {
                t.text = "-";  // no prize for three reels: a dim dash the screen leaves alone
                t.gameObject().setTag(std::string(MydataScreen::kTextColorTag));
            }
            // Indexed by the count itself, not by the column. The dash cell is stored too, so its
            // tag is what sets it apart from the cells that hold numbers.
            screen.allyaku[row][static_cast<std::size_t>(n)] = &t;
        }
    }
}

}  // namespace

void MydataScene::build(Engine& engine) {
    shell::ShellScenes::createCamera(engine);
    GameObject& screenObject = engine.createObject(std::string(MydataScreen::kSceneName));
    auto& screen = screenObject.addComponent<MydataScreen>();

    picture(engine, "Background", kBackground, Vec3{0, 0, 0}, kLayerBackground, nullptr);
    // The shared backdrop of the statistics pages, shown fully transparent over the garden.
    GameObject& common = engine.createObject("kyotuhaikei");
    common.setTag(std::string(MydataScreen::kBackgroundTag));
    auto& commonImage = common.addComponent<engine::Image>();
    // No sprite is set here to take a size from, so the size is given outright.
    commonImage.width = 640;
    commonImage.height = 1136;
    commonImage.sortingOrder = kLayerBackground;

    GameObject& strip = engine.createObject("g");
    // The strip starts at the position for page 0.
    strip.transform().localPosition = Vec3{MydataScreen::pageX(0), 0, 0};
    screen.g = &strip;

    using engine::TextAlign;
    GameObject& normal = makePage(engine, strip, 0, 0);
    // The two boxes must not overlap: this one spans y 300 to 160, and the next runs from 120 down
    // to -340.
    screen.texttotalgame = &text(engine, "texttotalgame", &normal, Vec3{0, 230, 0}, 500, 140, 32,
                                 TextAlign::UpperLeft, kGold);
    screen.textnormalgame = &text(engine, "textnormalgame", &normal, Vec3{0, -110, 0}, 500, 460, 32,
                                  TextAlign::UpperLeft, kPale);

    // Six rows here and five on the next page cover prizes 0 to 10 of one array.
    lineRows(engine, makePage(engine, strip, 1, 1), "lineyaku0_", screen.lineyaku0, 0, 5, 0);
    lineRows(engine, makePage(engine, strip, 2, 1), "lineyaku0_", screen.lineyaku0, 6, 10, 0);
    // Two pages of four rows cover all eight block rows.
    blockRows(engine, makePage(engine, strip, 3, 2), screen, 0, 3);
    blockRows(engine, makePage(engine, strip, 4, 2), screen, 4, 7);

    GameObject& dbl = makePage(engine, strip, 5, 3);
    screen.textdoublegame = &text(engine, "textdoublegame", &dbl, Vec3{0, 20, 0}, 500, 600, 40,
                                  TextAlign::MiddleLeft, kPale);
    GameObject& dblLines1 = makePage(engine, strip, 6, 3);
    screen.text_d_doublegame = &text(engine, "text_d_doublegame", &dblLines1, Vec3{0, 150, 0}, 500,
                                     300, 26, TextAlign::UpperLeft, kGold);
    // Starts at band 4 to stay below the figures: their box ends at y 0, and the first row's box
    // reaches up to -62 + 35 = -27. Five rows then end on band 8, the last one.
    lineRows(engine, dblLines1, "lineyakud", screen.lineyakud, 0, 4, 4);
    lineRows(engine, makePage(engine, strip, 7, 3), "lineyakud", screen.lineyakud, 5, 10, 0);

    // Prizes 11-13 of the line tables pay nothing: counted and written, never shown.
    GameObject& unshown = engine.createObject("unshown", &strip);
    // Fills the remaining entries of both arrays, so none is left without a text object.
    for (int k = kShownLinePrizes; k < MydataScreen::kLinePrizes; ++k) {
        const auto i = static_cast<std::size_t>(k);
        screen.lineyaku0[i] = &text(engine, "lineyaku0_" + std::to_string(k), &unshown, Vec3{}, 10,
                                    10, 10, TextAlign::MiddleCenter, kPale);
        screen.lineyakud[i] = &text(engine, "lineyakud" + std::to_string(k), &unshown, Vec3{}, 10,
                                    10, 10, TextAlign::MiddleCenter, kPale);
    }
    // Switching off the parent hides every text under it at once, while the pointers held by the
    // screen stay usable.
    unshown.setActive(false);

    // These names are spelled as in StatisticsHandlers but written out here, so renaming a handler
    // means changing this text as well.
    button(engine, "LeftButton", kButtonPrev, Vec3{-215, kButtonY, 0}, "OnClickLeftButton");
    button(engine, "RetButton", kButtonReturn, Vec3{0, kButtonY, 0}, "OnClickRetButton");
    button(engine, "RightButton", kButtonNext, Vec3{215, kButtonY, 0}, "OnClickRightButton");
}

}  // namespace nf::statistics
