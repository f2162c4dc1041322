#pragma once
// HelpController: what the "?" button and the help and settings panels' keys do on the play
// screen, with its own handler table (HelpHandlers) that the play screen chains to. The help opens
// only when the play screen says it may (between rounds, auto play off, the bingo card away);
// while a panel is open the play screen passes it the pointer and the keys (Up and Down scroll
// the help or move the settings cursor, Left and Right turn the page or change the setting) and
// answers only the names answersWhileOpen accepts. The settings open over the help as well as
// alone (Esc on the play screen), and MOVE MY GAME's sheet over the settings; a file handed to the
// game (drop) reaches the sheet while it is open. The mute key stays the play screen's: it works
// in every state.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/math.h"

namespace nf::engine {
class Launch;
}

namespace nf::help {

class CreditHint;
class HelpPanel;
class MoveGameSheet;
class SettingsPanel;

class HelpController {
  public:
    // What a press is made against: the launch (the bet shown on the pay table, the sounds), and
    // whether the play screen lets the help open now.
    struct Press {
        engine::Launch& launch;
        bool helpMayOpen = false;
    };

    // Set by the scene builder; any may be missing in a test scene.
    HelpPanel* helpPanel = nullptr;
    SettingsPanel* settingsPanel = nullptr;
    CreditHint* creditHint = nullptr;
    MoveGameSheet* moveGameSheet = nullptr;

    static std::vector<std::string> handlerNames();
    // Runs the handler of that name; false when the name is none of this table's.
    bool invoke(std::string_view handler, const Press& press);
    // The names a press may carry while a panel is open (the panels' own).
    static bool answersWhileOpen(std::string_view handler);

    bool helpOpen() const;
    bool settingsOpen() const;
    bool moveGameOpen() const;
    bool panelOpen() const { return helpOpen() || settingsOpen(); }

    // While a panel is open: the pointer drags the help's page (not under the settings).
    void pointer(engine::InputEvent::Type type, engine::Vec2 world);
    // While a panel is open: a key. Moves the help or the settings itself and returns the handler
    // a key presses instead (to be pressed through the play screen, with its rules), or null.
    const char* key(engine::Key key, engine::Launch& launch);
    // A file handed to the game: MOVE MY GAME's sheet takes it while it waits for one.
    void drop(const std::string& path);
    // True once MOVE MY GAME has put another game in the launch: the play screen must run no
    // more of its round and load its scene again.
    bool gameReplaced() const;

  private:
    struct Handler {
        std::string_view name;
        void (HelpController::*fn)(const Press&);
    };
    static const std::array<Handler, 21> kHandlers;

    void onClickHelpButton(const Press& press);
    void onClickHelpCloseButton(const Press& press);
    void onClickHelpNextButton(const Press& press);
    void onClickHelpPrevButton(const Press& press);
    void onClickSettingsButton(const Press& press);
    void onClickSettingsCloseButton(const Press& press);
    void onClickSettingsMusicButton(const Press& press);
    void onClickSettingsEffectsButton(const Press& press);
    void onClickSettingsVolumeButton(const Press& press);
    void onClickSettingsVolumeDownButton(const Press& press);
    void onClickSettingsVolumeUpButton(const Press& press);
    void onClickSettingsAllSoundButton(const Press& press);
    void onClickSettingsFrameTimeButton(const Press& press);
    void onClickSettingsVibrationButton(const Press& press);
    void onClickSettingsMoveGameButton(const Press& press);
    void onClickSettingsMoveExportButton(const Press& press);
    void onClickSettingsMoveImportButton(const Press& press);
    void onClickSettingsMoveUndoButton(const Press& press);
    void onClickSettingsMoveReplaceButton(const Press& press);
    void onClickSettingsMoveKeepButton(const Press& press);
    void onClickSettingsMoveBackButton(const Press& press);

    void changeSetting(engine::Launch& launch, int row, int dir);
    const char* helpKey(engine::Key key);
    const char* settingsKey(engine::Key key, engine::Launch& launch);
    const char* moveGameKey(engine::Key key);
};

}  // namespace nf::help
