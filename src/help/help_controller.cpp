/*
 * Routes button presses and keys to three layers: the help, the settings that can lie over it, and
 * the move sheet inside the settings. invoke finds a handler by name in one table, and the handler
 * decides from the open layers whether it may act. key sends a key to the topmost open layer,
 * which either acts at once or returns a handler name suited to invoke. The open tests also guard
 * the panel pointers, so they must come before a panel is used.
 */
#include "help/help_controller.h"

#include "help/credit_hint.h"
#include "help/help_handlers.h"
#include "help/help_panel.h"
#include "help/move_game_sheet.h"
#include "help/settings_panel.h"
#include "kit/app_sound.h"
#include "kit/page_news.h"
#include "platform/engine/launch.h"
#include "presentation/sound_cue.h"
#include "record/game_screen_state.h"

namespace nf::help {

using presentation::SoundCue;

// invoke and handlerNames both read this table, so a new button needs a row here and a matching
// array size. A size larger than the rows would leave blank entries that handlerNames also lists.
const std::array<HelpController::Handler, 21> HelpController::kHandlers = {{
    {HelpHandlers::kHelp, &HelpController::onClickHelpButton},
    {HelpHandlers::kHelpClose, &HelpController::onClickHelpCloseButton},
    {HelpHandlers::kHelpNext, &HelpController::onClickHelpNextButton},
    {HelpHandlers::kHelpPrev, &HelpController::onClickHelpPrevButton},
    {HelpHandlers::kSettings, &HelpController::onClickSettingsButton},
    {HelpHandlers::kSettingsClose, &HelpController::onClickSettingsCloseButton},
    {HelpHandlers::kSettingsMusic, &HelpController::onClickSettingsMusicButton},
    {HelpHandlers::kSettingsEffects, &HelpController::onClickSettingsEffectsButton},
    {HelpHandlers::kSettingsVolume, &HelpController::onClickSettingsVolumeButton},
    {HelpHandlers::kSettingsVolumeDown, &HelpController::onClickSettingsVolumeDownButton},
    {HelpHandlers::kSettingsVolumeUp, &HelpController::onClickSettingsVolumeUpButton},
    {HelpHandlers::kSettingsAllSound, &HelpController::onClickSettingsAllSoundButton},
    {HelpHandlers::kSettingsFrameTime, &HelpController::onClickSettingsFrameTimeButton},
    {HelpHandlers::kSettingsVibration, &HelpController::onClickSettingsVibrationButton},
    {HelpHandlers::kSettingsMoveGame, &HelpController::onClickSettingsMoveGameButton},
    {HelpHandlers::kMoveExport, &HelpController::onClickSettingsMoveExportButton},
    {HelpHandlers::kMoveImport, &HelpController::onClickSettingsMoveImportButton},
    {HelpHandlers::kMoveUndo, &HelpController::onClickSettingsMoveUndoButton},
    {HelpHandlers::kMoveReplace, &HelpController::onClickSettingsMoveReplaceButton},
    {HelpHandlers::kMoveKeep, &HelpController::onClickSettingsMoveKeepButton},
    {HelpHandlers::kMoveBack, &HelpController::onClickSettingsMoveBackButton},
}};

std::vector<std::string> HelpController::handlerNames() {
    std::vector<std::string> out;
    out.reserve(kHandlers.size());
    for (const auto& h : kHandlers)
        out.emplace_back(h.name);
    return out;
}

// True means the name was found, not that something happened: a press that the handler's own guard
// turns away still counts as answered.
bool HelpController::invoke(std::string_view handler, const Press& press) {
    for (const auto& h : kHandlers) {
        if (h.name == handler) {
            (this->*h.fn)(press);
            return true;
        }
    }
    return false;
}

// Goes by prefix alone, not by the table, so a name with either prefix passes even if invoke has
// no row for it.
bool HelpController::answersWhileOpen(std::string_view handler) {
    return handler.starts_with(HelpHandlers::kHelpPrefix) ||
           handler.starts_with(HelpHandlers::kSettingsPrefix);
}

// A panel that was not set counts as closed, so code past this test can use helpPanel directly.
bool HelpController::helpOpen() const {
    return helpPanel && helpPanel->isOpen();
}

bool HelpController::settingsOpen() const {
    return settingsPanel && settingsPanel->isOpen();
}

// Asks for open settings too, so a sheet still marked open under closed settings gets no keys,
// files or presses.
bool HelpController::moveGameOpen() const {
    return settingsOpen() && moveGameSheet && moveGameSheet->isOpen();
}

// Unlike moveGameOpen, this does not depend on the settings being open, so the answer can outlast
// the closing of the panels.
bool HelpController::gameReplaced() const {
    return moveGameSheet && moveGameSheet->replaced();
}

void HelpController::drop(const std::string& path) {
    // A file that arrives while the sheet is closed is ignored.
    if (moveGameOpen())
        moveGameSheet->fileArrived(path);
}

void HelpController::pointer(engine::InputEvent::Type type, engine::Vec2 world) {
    // With the settings on top, the help gets no pointer events.
    if (helpOpen() && !settingsOpen())
        helpPanel->pointer(type, world);
}

// ---------------------------------------------------------------- the help

void HelpController::onClickHelpButton(const Press& press) {
    // Like the other menu buttons: only when the play screen allows it.
    if (!helpPanel || helpOpen() || !press.helpMayOpen)
        return;
    SoundCue::play(press.launch, &kit::AppSound::SE_MENU_OK);
    // The hint is put away first, so its banner is not left showing with the help.
    if (creditHint)
        creditHint->hide();
    helpPanel->open(press.launch.state<record::GameScreenState>().bet);
    kit::PageNews::say(press.launch, "HELP");
}

void HelpController::onClickHelpCloseButton(const Press& press) {
    if (!helpOpen() || settingsOpen())
        return;
    SoundCue::play(press.launch, &kit::AppSound::SE_MENU_CANCEL);
    helpPanel->close();
}

void HelpController::onClickHelpNextButton(const Press&) {
    if (helpOpen() && !settingsOpen())
        helpPanel->turn(1);
}

void HelpController::onClickHelpPrevButton(const Press&) {
    if (helpOpen() && !settingsOpen())
        helpPanel->turn(-1);
}

// ---------------------------------------------------------------- the settings

void HelpController::onClickSettingsButton(const Press& press) {
    // Neither the help nor helpMayOpen is asked, so the settings can open over an open help; that
    // is why the help's own buttons test settingsOpen.
    if (!settingsPanel || settingsOpen())
        return;
    SoundCue::play(press.launch, &kit::AppSound::SE_MENU_OK);
    settingsPanel->open();
    kit::PageNews::say(press.launch, "SETTINGS");
}

void HelpController::onClickSettingsCloseButton(const Press& press) {
    // The sheet has to be left first; otherwise the settings would close around it while it was
    // still open.
    if (!settingsOpen() || moveGameOpen())
        return;
    SoundCue::play(press.launch, &kit::AppSound::SE_MENU_CANCEL);
    settingsPanel->close();
}

// The shared way to a setting for buttons and keys. dir is 0 for a plain press, -1 for down or
// left and 1 for up or right; what it does to the row is up to the panel.
void HelpController::changeSetting(engine::Launch& launch, int row, int dir) {
    if (!settingsOpen() || moveGameOpen())
        return;
    settingsPanel->change(row, dir);
    SoundCue::play(launch, &kit::AppSound::SE_MENU_OK);
}

void HelpController::onClickSettingsMusicButton(const Press& press) {
    changeSetting(press.launch, SettingsPanel::Music, 0);
}
void HelpController::onClickSettingsEffectsButton(const Press& press) {
    changeSetting(press.launch, SettingsPanel::Effects, 0);
}
void HelpController::onClickSettingsVolumeButton(const Press& press) {
    changeSetting(press.launch, SettingsPanel::Volume, 0);
}
void HelpController::onClickSettingsVolumeDownButton(const Press& press) {
    changeSetting(press.launch, SettingsPanel::Volume, -1);
}
void HelpController::onClickSettingsVolumeUpButton(const Press& press) {
    changeSetting(press.launch, SettingsPanel::Volume, 1);
}
void HelpController::onClickSettingsAllSoundButton(const Press& press) {
    changeSetting(press.launch, SettingsPanel::AllSound, 0);
}
void HelpController::onClickSettingsFrameTimeButton(const Press& press) {
    changeSetting(press.launch, SettingsPanel::FrameTime, 0);
}
void HelpController::onClickSettingsVibrationButton(const Press& press) {
    changeSetting(press.launch, SettingsPanel::Vibration, 0);
}

// ---------------------------------------------------------------- MOVE MY GAME

void HelpController::onClickSettingsMoveGameButton(const Press& press) {
    // A second press while the sheet is open is dropped silently, whereas a press at the wrong
    // time gets the cancel sound below.
    if (!settingsOpen() || moveGameOpen() || !moveGameSheet)
        return;
    // A game moves between rounds only, as the help opens (the settings open in any state).
    if (!press.helpMayOpen) {
        SoundCue::play(press.launch, &kit::AppSound::SE_MENU_CANCEL);
        return;
    }
    SoundCue::play(press.launch, &kit::AppSound::SE_MENU_OK);
    moveGameSheet->open();
}

// The sheet's own keys answer only while it is open (each checks its step as well).
void HelpController::onClickSettingsMoveExportButton(const Press&) {
    if (moveGameOpen())
        moveGameSheet->exportGame();
}
void HelpController::onClickSettingsMoveImportButton(const Press&) {
    if (moveGameOpen())
        moveGameSheet->importGame();
}
void HelpController::onClickSettingsMoveUndoButton(const Press&) {
    if (moveGameOpen())
        moveGameSheet->undoImport();
}
void HelpController::onClickSettingsMoveReplaceButton(const Press&) {
    if (moveGameOpen())
        moveGameSheet->replace();
}
void HelpController::onClickSettingsMoveKeepButton(const Press&) {
    if (moveGameOpen())
        moveGameSheet->keep();
}
void HelpController::onClickSettingsMoveBackButton(const Press&) {
    if (moveGameOpen())
        moveGameSheet->back();
}

// ---------------------------------------------------------------- keys

const char* HelpController::key(engine::Key key, engine::Launch& launch) {
    // Topmost layer first: the settings can lie over the help, so testing the help first would let
    // keys reach a covered panel. A nullptr result means no handler is to be called, either
    // because the key was dealt with here or because it has no use.
    if (moveGameOpen())
        return moveGameKey(key);
    if (settingsOpen())
        return settingsKey(key, launch);
    if (helpOpen())
        return helpKey(key);
    return nullptr;
}

// Scrolling is done here; page turns and closing go back as names, because their handlers take a
// Press, which this method lacks.
const char* HelpController::helpKey(engine::Key key) {
    using engine::Key;
    switch (key) {
        case Key::Up:
            helpPanel->scroll(-1);
            return nullptr;
        case Key::Down:
            helpPanel->scroll(1);
            return nullptr;
        case Key::Left:
        case Key::PageUp:
            return HelpHandlers::kHelpPrev;
        case Key::Right:
        case Key::PageDown:
            return HelpHandlers::kHelpNext;
        case Key::Escape:
        case Key::F1:
        case Key::I:
            return HelpHandlers::kHelpClose;
        default:
            return nullptr;
    }
}

const char* HelpController::settingsKey(engine::Key key, engine::Launch& launch) {
    using engine::Key;
    switch (key) {
        case Key::Up:
            settingsPanel->moveCursor(-1);
            return nullptr;
        case Key::Down:
            settingsPanel->moveCursor(1);
            return nullptr;
        case Key::Left:
            changeSetting(launch, settingsPanel->cursor(), -1);
            return nullptr;
        case Key::Right:
            changeSetting(launch, settingsPanel->cursor(), 1);
            return nullptr;
        case Key::Enter:
        case Key::Space:
            // This row opens the sheet instead of changing a value. Its name goes back because the
            // handler needs helpMayOpen from a Press.
            if (settingsPanel->cursor() == SettingsPanel::MoveGame)
                return HelpHandlers::kSettingsMoveGame;
            changeSetting(launch, settingsPanel->cursor(), 0);
            return nullptr;
        case Key::Escape:
            return HelpHandlers::kSettingsClose;
        default:
            return nullptr;
    }
}

const char* HelpController::moveGameKey(engine::Key key) {
    using engine::Key;
    switch (key) {
        case Key::Up:
            moveGameSheet->moveCursor(-1);
            return nullptr;
        case Key::Down:
            moveGameSheet->moveCursor(1);
            return nullptr;
        case Key::Enter:
        case Key::Space:
            // The sheet itself knows which choice the cursor stands on, so no name is returned.
            moveGameSheet->pressCursor();
            return nullptr;
        case Key::Escape:
            // Escape takes the path of the sheet's back button, because the settings' close button
            // is refused while the sheet is open.
            return HelpHandlers::kMoveBack;
        default:
            return nullptr;
    }
}

}  // namespace nf::help
