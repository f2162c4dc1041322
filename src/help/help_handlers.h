#pragma once
// HelpHandlers: the handler names of the "?" button and of the help and settings panels' keys, in
// one place. The panels' builders give their keys these names and HelpController answers them
// (the play screen chains to its table). They are data (scripts and tests press them as they
// stand). While a panel is open the play screen answers only names that begin with kHelpPrefix
// or kSettingsPrefix (and the mute key).
#include <array>

namespace nf::help {

struct HelpHandlers {
    static constexpr const char* kHelpPrefix = "OnClickHelp";
    static constexpr const char* kSettingsPrefix = "OnClickSettings";

    static constexpr const char* kHelp = "OnClickHelpButton";
    static constexpr const char* kHelpClose = "OnClickHelpCloseButton";
    static constexpr const char* kHelpNext = "OnClickHelpNextButton";
    static constexpr const char* kHelpPrev = "OnClickHelpPrevButton";
    static constexpr const char* kSettings = "OnClickSettingsButton";
    static constexpr const char* kSettingsClose = "OnClickSettingsCloseButton";
    static constexpr const char* kSettingsMusic = "OnClickSettingsMusicButton";
    static constexpr const char* kSettingsEffects = "OnClickSettingsEffectsButton";
    static constexpr const char* kSettingsVolume = "OnClickSettingsVolumeButton";
    static constexpr const char* kSettingsVolumeDown = "OnClickSettingsVolumeDownButton";
    static constexpr const char* kSettingsVolumeUp = "OnClickSettingsVolumeUpButton";
    static constexpr const char* kSettingsAllSound = "OnClickSettingsAllSoundButton";
    static constexpr const char* kSettingsFrameTime = "OnClickSettingsFrameTimeButton";
    static constexpr const char* kSettingsVibration = "OnClickSettingsVibrationButton";
    // MOVE MY GAME: the settings' row that opens its sheet, and the sheet's keys.
    static constexpr const char* kSettingsMoveGame = "OnClickSettingsMoveGameButton";
    static constexpr const char* kMoveExport = "OnClickSettingsMoveExportButton";
    static constexpr const char* kMoveImport = "OnClickSettingsMoveImportButton";
    static constexpr const char* kMoveUndo = "OnClickSettingsMoveUndoButton";
    static constexpr const char* kMoveReplace = "OnClickSettingsMoveReplaceButton";
    static constexpr const char* kMoveKeep = "OnClickSettingsMoveKeepButton";
    static constexpr const char* kMoveBack = "OnClickSettingsMoveBackButton";
};

}  // namespace nf::help
