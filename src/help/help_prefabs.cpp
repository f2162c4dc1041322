#include "help/help_prefabs.h"

#include <array>
#include <string>

#include "help/auto_play_notice.h"
#include "help/credit_hint.h"
#include "help/help_handlers.h"
#include "help/help_panel.h"
#include "help/move_game_notice.h"
#include "help/move_game_sheet.h"
#include "help/settings_panel.h"
#include "kit/page_news.h"
#include "kit/scene_kit.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"

namespace nf::help {

using engine::Color;
using engine::Engine;
using engine::GameObject;
using engine::Vec3;
using kit::SceneKit;

namespace {

const Color kGold{1.0f, 0.85f, 0.35f, 1};
const Color kInk{0.96f, 0.94f, 1.0f, 1};
const Color kDim{0.75f, 0.72f, 0.9f, 1};
const Color kBackdrop{0.02f, 0.01f, 0.07f, 0.94f};
const Color kRim{0.85f, 0.66f, 0.22f, 1};
const Color kFace{0.10f, 0.07f, 0.24f, 1};
const Color kKey{0.30f, 0.20f, 0.58f, 1};
constexpr float kCover = 6000;
// A key's least size, so that a finger finds it on a phone.
constexpr float kTouch = HelpPrefabs::kTouchSize + 1;
// The most pictures a row of the help holds.
constexpr int kPicturesOnARow = 8;

// A solid rectangle (an image with no picture draws its colour).
engine::Image& plate(Engine& engine, std::string name, Vec3 at, float w, float h, Color c,
                     int order, GameObject* parent, bool catches = false) {
    GameObject& o = SceneKit::node(engine, std::move(name), at, parent);
    auto& image = o.addComponent<engine::Image>();
    image.width = w;
    image.height = h;
    image.color = c;
    image.sortingOrder = order;
    // Off unless the caller asks for it; here the panels' backdrops do, being the plates meant to
    // catch the pointer across the whole screen.
    image.raycastTarget = catches;
    return image;
}

engine::Text& words(Engine& engine, std::string name, Vec3 at, GameObject* parent, float w, float h,
                    float size, Color c, int order, std::string text,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter,
                    engine::FontFace face = engine::FontFace::Display) {
    // The shared text helper takes no wording, alignment or font, so these are set afterwards.
    // Callers that pass an empty text leave the wording to the component that receives the
    // pointer.
    engine::Text& t = SceneKit::text(engine, std::move(name), at, parent, w, h, size, c, order);
    t.text = std::move(text);
    t.align = align;
    t.font = face;
    return t;
}

// A key of a panel: a rimmed plate that presses `handler` (none: a plate alone), with its word.
GameObject& key(Engine& engine, std::string name, Vec3 at, GameObject* parent, float w, float h,
                std::string handler, std::string label, int order, engine::Image** face = nullptr) {
    engine::Image& rim = plate(engine, std::move(name), at, w, h, kRim, order, parent);
    GameObject& o = rim.gameObject();
    if (!handler.empty())
        o.addComponent<engine::Button>(std::move(handler));
    engine::Image& inner = plate(engine, "Face", {}, w - 6, h - 6, kKey, order + 1, &o);
    if (face)
        *face = &inner;
    words(engine, "Text", {0, -2, 0}, &o, w - 10, h, h * 0.55f, kInk, order + 2, std::move(label));
    return o;
}

// A round button of the deck: a touch area of kTouchSize (larger than its picture, so that a
// finger finds it on a phone), its picture and mark, its handler.
void deckButton(Engine& engine, std::string name, std::string_view path, Vec3 at,
                std::string handler, std::string mark) {
    const int order = HelpPrefabs::kLayerHint - 37;  // with the deck's buttons
    // Alpha 0 keeps the touch area itself unseen; the smaller picture below is what the player
    // sees.
    engine::Image& touch = plate(engine, std::move(name), at, HelpPrefabs::kTouchSize,
                                 HelpPrefabs::kTouchSize, {1, 1, 1, 0}, order, nullptr);
    GameObject& o = touch.gameObject();
    o.addComponent<engine::Button>(std::move(handler));
    SceneKit::sizedPicture(engine, "Picture", path, {}, order, &o, HelpPrefabs::kButtonSize,
                           HelpPrefabs::kButtonSize);
    if (!mark.empty())
        words(engine, "Text", {0, 0, 0}, &o, 60, 60, 52, kGold, order + 1, std::move(mark));
}

HelpPanel& buildHelp(Engine& engine) {
    const int z = HelpPrefabs::kLayerPanel;
    GameObject& root = SceneKit::node(engine, "HelpPanel", {});
    // Far past the design screen, so that no shape of window shows the game around the help.
    plate(engine, "Backdrop", {}, kCover, kCover, kBackdrop, z, &root, true);
    plate(engine, "Rim", {0, 0, 0}, 620, 1110, kRim, z, &root);
    plate(engine, "Face", {0, 0, 0}, 612, 1102, kFace, z + 1, &root);
    auto& panel = root.addComponent<HelpPanel>();
    panel.title = &words(engine, "Title", {-30, 490, 0}, &root, 520, 60, 46, kGold, z + 2, "");
    key(engine, "HelpCloseButton", {250, 490, 0}, &root, kTouch, kTouch, HelpHandlers::kHelpClose,
        "X", z + 2);
    // The body's lines and the pictures of its rows; the panel places and fills them.
    GameObject& body = SceneKit::node(engine, "Body", {}, &root);
    for (int i = 0; i < HelpPanel::kVisibleLines; ++i) {
        engine::Text& line =
            words(engine, "Line" + std::to_string(i), {}, &body, HelpPanel::kBodyWidth,
                  HelpPanel::kLineHeight, HelpPanel::kLineHeight, kInk, z + 2, "",
                  engine::TextAlign::MiddleLeft, engine::FontFace::Body);
        panel.lineTexts.push_back(&line);
    }
    // As many as the body shows at most: rows of the rank order, each a picture tall.
    const int rows = static_cast<int>(HelpPanel::kLineHeight * HelpPanel::kVisibleLines /
                                      (HelpPanel::kPictureSize + HelpPanel::kRowPadding));
    for (int i = 0; i < rows * kPicturesOnARow; ++i) {
        engine::Image& picture =
            plate(engine, "Picture" + std::to_string(i), {}, HelpPanel::kPictureSize,
                  HelpPanel::kPictureSize, {1, 1, 1, 1}, z + 2, &body);
        picture.preserveAspect = true;
        picture.gameObject().setActive(false);
        panel.pictureImages.push_back(&picture);
    }
    panel.wordsColor = kInk;
    panel.rowColor = kGold;
    panel.more = &words(engine, "More", {0, -350, 0}, &root, 560, 34, 26, kDim, z + 2, "");
    key(engine, "HelpPrevButton", {-200, -414, 0}, &root, 170, kTouch, HelpHandlers::kHelpPrev,
        "PREV", z + 2);
    panel.pageNo = &words(engine, "Page", {0, -414, 0}, &root, 160, 60, 40, kGold, z + 2, "");
    key(engine, "HelpNextButton", {200, -414, 0}, &root, 170, kTouch, HelpHandlers::kHelpNext,
        "NEXT", z + 2);
    key(engine, "HelpSettingsButton", {-150, -506, 0}, &root, 250, kTouch, HelpHandlers::kSettings,
        "SETTINGS", z + 2);
    key(engine, "HelpReturnButton", {150, -506, 0}, &root, 250, kTouch, HelpHandlers::kHelpClose,
        "BACK TO GAME", z + 2);
    root.setActive(false);
    return panel;
}

SettingsPanel& buildSettings(Engine& engine) {
    using L = SettingsPanel::Layout;
    const int z = HelpPrefabs::kLayerPanel + 5;
    GameObject& root = SceneKit::node(engine, "SettingsPanel", {});
    auto& panel = root.addComponent<SettingsPanel>();
    // The phone's buzz is a setting only where the phone can buzz.
    panel.shown[SettingsPanel::Vibration] = kit::PageNews::canBuzz(engine.launch());
    int rows = 0;
    for (bool shown : panel.shown)
        rows += shown ? 1 : 0;
    // The panel is as tall as its rows, about the middle of the screen.
    const float top = L::top(rows), bottom = L::bottom(rows);
    const float middle = (top + bottom) / 2, height = top - bottom;
    plate(engine, "Backdrop", {}, kCover, kCover, {0, 0, 0, 0.6f}, z, &root, true);
    plate(engine, "Rim", {0, middle, 0}, L::kWidth, height, kRim, z, &root);
    plate(engine, "Face", {0, middle, 0}, L::kWidth - 8, height - 8, kFace, z + 1, &root);
    words(engine, "Title", {0, L::titleY(rows), 0}, &root, 500, 64, 56, kGold, z + 2, "SETTINGS");
    static constexpr const char* kHandlers[SettingsPanel::kRows] = {
        HelpHandlers::kSettingsMusic,     HelpHandlers::kSettingsEffects,
        HelpHandlers::kSettingsVolume,    HelpHandlers::kSettingsAllSound,
        HelpHandlers::kSettingsFrameTime, HelpHandlers::kSettingsVibration,
        HelpHandlers::kSettingsMoveGame};
    float volumeY = L::rowY(0, rows);
    int place = 0;
    for (const SettingsPanel::Row r : SettingsPanel::kOrder) {
        const auto i = static_cast<std::size_t>(r);
        if (!panel.shown[i])
            continue;
        const float y = L::rowY(place++, rows);
        const bool stepped = SettingsPanel::stepped(r);
        if (r == SettingsPanel::Volume)
            volumeY = y;
        engine::Image* face = nullptr;
        // A row whose value steps takes no press of its own: only its - and + change it, so a
        // finger that misses them changes nothing.
        GameObject& row =
            key(engine, "Settings" + std::to_string(r), {0, y, 0}, &root, L::kRowWidth,
                L::kRowHeight, stepped ? "" : kHandlers[i], "", z + 2, &face);
        panel.plates[i] = face;
        words(engine, "Label", {-100, -2, 0}, &row, 300, 60, 40, kInk, z + 4,
              std::string(SettingsPanel::kLabels[i]), engine::TextAlign::MiddleLeft);
        panel.values[i] = &words(engine, "Value", {stepped ? L::kSteppedValueX : L::kValueX, -2, 0},
                                 &row, 140, 60, 40, kGold, z + 4, "");
    }
    key(engine, "SettingsVolumeDown", {L::kDownX, volumeY, 0}, &root, L::kKeySize, L::kKeySize,
        HelpHandlers::kSettingsVolumeDown, "-", z + 5);
    key(engine, "SettingsVolumeUp", {L::kUpX, volumeY, 0}, &root, L::kKeySize, L::kKeySize,
        HelpHandlers::kSettingsVolumeUp, "+", z + 5);
    key(engine, "SettingsCloseButton", {0, L::closeY(rows), 0}, &root, 260, L::kKeySize,
        HelpHandlers::kSettingsClose, "CLOSE", z + 2);
    root.setActive(false);
    return panel;
}

// MOVE MY GAME's sheet over the settings: a title, a few lines of words, and its keys, which the
// sheet shows and places for each step.
MoveGameSheet& buildMoveGameSheet(Engine& engine) {
    // Over every part of the settings (their - and + keys reach kLayerPanel + 12).
    const int z = HelpPrefabs::kLayerPanel + 13;
    GameObject& root = SceneKit::node(engine, "MoveGameSheet", {});
    plate(engine, "Backdrop", {}, kCover, kCover, {0, 0, 0, 0.7f}, z, &root, true);
    plate(engine, "Rim", {0, 30, 0}, 580, 870, kRim, z, &root);
    plate(engine, "Face", {0, 30, 0}, 572, 862, kFace, z + 1, &root);
    auto& sheet = root.addComponent<MoveGameSheet>();
    sheet.title = &words(engine, "Title", {0, 405, 0}, &root, 540, 64, 52, kGold, z + 2, "");
    sheet.body = &words(engine, "Body", {0, 220, 0}, &root, 530, 300, 34, kInk, z + 2, "",
                        engine::TextAlign::UpperCenter, engine::FontFace::Body);
    static constexpr std::array<const char*, MoveGameSheet::kKeys> kNames = {
        "MoveGameExportButton",  "MoveGameImportButton", "MoveGameUndoButton",
        "MoveGameReplaceButton", "MoveGameKeepButton",   "MoveGameBackButton"};
    static constexpr std::array<const char*, MoveGameSheet::kKeys> kHandlers = {
        HelpHandlers::kMoveExport,  HelpHandlers::kMoveImport, HelpHandlers::kMoveUndo,
        HelpHandlers::kMoveReplace, HelpHandlers::kMoveKeep,   HelpHandlers::kMoveBack};
    for (std::size_t k = 0; k < kNames.size(); ++k) {
        engine::Image* face = nullptr;
        GameObject& o = key(engine, kNames[k], {}, &root, 440, 90, kHandlers[k], "", z + 2, &face);
        sheet.keys[k] = &o;
        sheet.faces[k] = face;
        sheet.labels[k] = o.findChild("Text")->getComponent<engine::Text>();
        o.setActive(false);
    }
    root.setActive(false);
    return sheet;
}

// The banner that says which game came in, over the top of the reels.
MoveGameNotice& buildMoveGameNotice(Engine& engine) {
    const int z = HelpPrefabs::kLayerHint;
    GameObject& root = SceneKit::node(engine, "MoveGameNotice", {0, 250, 0});
    auto& notice = root.addComponent<MoveGameNotice>();
    GameObject& banner = SceneKit::node(engine, "Banner", {}, &root);
    plate(engine, "Rim", {}, 612, 136, kRim, z, &banner);
    plate(engine, "Face", {}, 604, 128, {0.10f, 0.07f, 0.30f, 0.96f}, z, &banner);
    notice.banner = &banner;
    notice.words = &words(engine, "Text", {0, -2, 0}, &banner, 590, 124, 36, kGold, z + 1, "");
    banner.setActive(false);
    return notice;
}

// A banner over the reels in the hint's style: a rimmed red plate with gold words.
engine::Text& banner(Engine& engine, GameObject& root) {
    const int z = HelpPrefabs::kLayerHint;
    plate(engine, "Rim", {}, 612, 136, kRim, z, &root);
    plate(engine, "Face", {}, 604, 128, {0.35f, 0.04f, 0.10f, 0.96f}, z, &root);
    return words(engine, "Text", {0, -2, 0}, &root, 590, 124, 36, kGold, z + 1, "");
}

CreditHint& buildHint(Engine& engine) {
    GameObject& root = SceneKit::node(engine, "CreditHint", HelpPrefabs::kHintAt);
    auto& hint = root.addComponent<CreditHint>();
    hint.words = &banner(engine, root);
    root.setActive(false);
    return hint;
}

// The watcher stays active; its banner is shown when there is something to say.
AutoPlayNotice& buildAutoPlayNotice(Engine& engine, const CreditHint& hint) {
    GameObject& root = SceneKit::node(engine, "AutoPlayNotice", HelpPrefabs::kHintAt);
    auto& notice = root.addComponent<AutoPlayNotice>();
    GameObject& shown = SceneKit::node(engine, "Banner", {}, &root);
    notice.banner = &shown;
    notice.words = &banner(engine, shown);
    notice.hint = &hint;
    shown.setActive(false);
    return notice;
}

}  // namespace

HelpParts HelpPrefabs::build(Engine& engine) {
    deckButton(engine, "HelpButton", "Sprites/ui/button_help", kHelpButtonAt, HelpHandlers::kHelp,
               "?");
    HelpParts parts;
    parts.hint = &buildHint(engine);
    parts.autoPlay = &buildAutoPlayNotice(engine, *parts.hint);
    parts.help = &buildHelp(engine);
    parts.settings = &buildSettings(engine);
    parts.moveGame = &buildMoveGameSheet(engine);
    buildMoveGameNotice(engine);
    return parts;
}

}  // namespace nf::help
