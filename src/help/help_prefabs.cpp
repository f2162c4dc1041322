#include "help/help_prefabs.h"

#include <array>
#include <string>

#include "help/credit_hint.h"
#include "help/help_handlers.h"
#include "help/help_panel.h"
#include "help/move_game_notice.h"
#include "help/move_game_sheet.h"
#include "help/settings_panel.h"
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

// A solid rectangle (an image with no picture draws its colour).
engine::Image& plate(Engine& engine, std::string name, Vec3 at, float w, float h, Color c,
                     int order, GameObject* parent, bool catches = false) {
    GameObject& o = SceneKit::node(engine, std::move(name), at, parent);
    auto& image = o.addComponent<engine::Image>();
    image.width = w;
    image.height = h;
    image.color = c;
    image.sortingOrder = order;
    image.raycastTarget = catches;
    return image;
}

engine::Text& words(Engine& engine, std::string name, Vec3 at, GameObject* parent, float w, float h,
                    float size, Color c, int order, std::string text,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter,
                    engine::FontFace face = engine::FontFace::Display) {
    engine::Text& t = SceneKit::text(engine, std::move(name), at, parent, w, h, size, c, order);
    t.text = std::move(text);
    t.align = align;
    t.font = face;
    return t;
}

// A key of a panel: a rimmed plate that presses `handler`, with its word.
GameObject& key(Engine& engine, std::string name, Vec3 at, GameObject* parent, float w, float h,
                std::string handler, std::string label, int order, engine::Image** face = nullptr) {
    engine::Image& rim = plate(engine, std::move(name), at, w, h, kRim, order, parent);
    GameObject& o = rim.gameObject();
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
    key(engine, "HelpCloseButton", {255, 490, 0}, &root, 76, 64, HelpHandlers::kHelpClose, "X",
        z + 2);
    const float bodyHeight = HelpPanel::kLineHeight * HelpPanel::kVisibleLines;
    panel.body = &words(engine, "Body", {0, HelpPanel::kBodyTop - bodyHeight / 2, 0}, &root,
                        HelpPanel::kBodyWidth, bodyHeight, HelpPanel::kLineHeight, kInk, z + 2, "",
                        engine::TextAlign::UpperLeft, engine::FontFace::Body);
    panel.more = &words(engine, "More", {0, -350, 0}, &root, 560, 34, 26, kDim, z + 2, "");
    key(engine, "HelpPrevButton", {-200, -420, 0}, &root, 170, 84, HelpHandlers::kHelpPrev, "PREV",
        z + 2);
    panel.pageNo = &words(engine, "Page", {0, -420, 0}, &root, 160, 60, 40, kGold, z + 2, "");
    key(engine, "HelpNextButton", {200, -420, 0}, &root, 170, 84, HelpHandlers::kHelpNext, "NEXT",
        z + 2);
    key(engine, "HelpSettingsButton", {-150, -510, 0}, &root, 250, 76, HelpHandlers::kSettings,
        "SETTINGS", z + 2);
    key(engine, "HelpReturnButton", {150, -510, 0}, &root, 250, 76, HelpHandlers::kHelpClose,
        "BACK TO GAME", z + 2);
    root.setActive(false);
    return panel;
}

SettingsPanel& buildSettings(Engine& engine) {
    const int z = HelpPrefabs::kLayerPanel + 5;
    GameObject& root = SceneKit::node(engine, "SettingsPanel", {});
    // Five rows fill the panel as it was first laid out; each more row makes it a row taller,
    // half of it upwards and half downwards.
    constexpr float kRowStep = 95;
    const float grow = kRowStep * static_cast<float>(SettingsPanel::kRows - 5);
    const float top = 215 + grow / 2;
    plate(engine, "Backdrop", {}, kCover, kCover, {0, 0, 0, 0.6f}, z, &root, true);
    plate(engine, "Rim", {0, 20, 0}, 580, 700 + grow, kRim, z, &root);
    plate(engine, "Face", {0, 20, 0}, 572, 692 + grow, kFace, z + 1, &root);
    auto& panel = root.addComponent<SettingsPanel>();
    words(engine, "Title", {0, 320 + grow / 2, 0}, &root, 500, 64, 56, kGold, z + 2, "SETTINGS");
    static constexpr const char* kHandlers[SettingsPanel::kRows] = {
        HelpHandlers::kSettingsMusic,     HelpHandlers::kSettingsEffects,
        HelpHandlers::kSettingsVolume,    HelpHandlers::kSettingsAllSound,
        HelpHandlers::kSettingsFrameTime, HelpHandlers::kSettingsMoveGame};
    for (int r = 0; r < SettingsPanel::kRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const float y = top - kRowStep * static_cast<float>(r);
        engine::Image* face = nullptr;
        GameObject& row = key(engine, "Settings" + std::to_string(r), {0, y, 0}, &root, 520, 84,
                              kHandlers[i], "", z + 2, &face);
        panel.plates[i] = face;
        words(engine, "Label", {-95, -2, 0}, &row, 300, 60, 40, kInk, z + 4,
              std::string(SettingsPanel::kLabels[i]), engine::TextAlign::MiddleLeft);
        panel.values[i] =
            &words(engine, "Value", {r == SettingsPanel::Volume ? 130.0f : 185.0f, -2, 0}, &row,
                   140, 60, 40, kGold, z + 4, "");
    }
    const float volumeY = top - kRowStep * static_cast<float>(SettingsPanel::Volume);
    key(engine, "SettingsVolumeDown", {40, volumeY, 0}, &root, 56, 60,
        HelpHandlers::kSettingsVolumeDown, "-", z + 5);
    key(engine, "SettingsVolumeUp", {225, volumeY, 0}, &root, 56, 60,
        HelpHandlers::kSettingsVolumeUp, "+", z + 5);
    key(engine, "SettingsCloseButton", {0, -275 - grow / 2, 0}, &root, 260, 80,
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

CreditHint& buildHint(Engine& engine) {
    const int z = HelpPrefabs::kLayerHint;
    GameObject& root = SceneKit::node(engine, "CreditHint", {0, -170, 0});
    plate(engine, "Rim", {}, 612, 136, kRim, z, &root);
    plate(engine, "Face", {}, 604, 128, {0.35f, 0.04f, 0.10f, 0.96f}, z, &root);
    auto& hint = root.addComponent<CreditHint>();
    hint.words = &words(engine, "Text", {0, -2, 0}, &root, 590, 124, 36, kGold, z + 1, "");
    root.setActive(false);
    return hint;
}

}  // namespace

HelpParts HelpPrefabs::build(Engine& engine) {
    deckButton(engine, "HelpButton", "Sprites/ui/button_help", kHelpButtonAt, HelpHandlers::kHelp,
               "?");
    HelpParts parts;
    parts.hint = &buildHint(engine);
    parts.help = &buildHelp(engine);
    parts.settings = &buildSettings(engine);
    parts.moveGame = &buildMoveGameSheet(engine);
    buildMoveGameNotice(engine);
    return parts;
}

}  // namespace nf::help
