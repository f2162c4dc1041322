/*
 * Shows the player's settings as rows and changes them from presses and keys. The settings
 * themselves live with the launch: a change copies them, alters one field, hands the copy back and
 * redraws, so the panel holds no values of its own, only the cursor.
 */
#include "help/settings_panel.h"

#include <algorithm>
#include <string>

#include "kit/game_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"

namespace nf::help {

namespace {
const engine::Color kPlate{0.16f, 0.12f, 0.34f, 0.95f};
const engine::Color kPlateChosen{0.42f, 0.30f, 0.70f, 1.0f};

std::string onOff(bool on) {
    return on ? "ON" : "OFF";
}
}  // namespace

// Redraws on opening, since the settings may have changed while the panel was closed; the cursor
// stays where it was left.
void SettingsPanel::open() {
    gameObject().setActive(true);
    refresh();
}

void SettingsPanel::close() {
    gameObject().setActive(false);
}

bool SettingsPanel::isOpen() const {
    return gameObject().activeSelf();
}

void SettingsPanel::change(int row, int dir) {
    kit::GameSettings s = kit::SoundSettings::current(launch());
    switch (row) {
        case Music:
            s.music = !s.music;
            break;
        case Effects:
            s.effects = !s.effects;
            break;
        case Volume:
            s.volume = std::clamp(s.volume + dir, 0, kit::GameSettings::kVolumeSteps);
            break;
        case AllSound:
            s.muted = !s.muted;
            break;
        case FrameTime:
            s.frameTime = !s.frameTime;
            break;
        case Vibration:
            s.vibration = !s.vibration;
            break;
        default:
            return;
    }
    // Checked after the switch, whose default has already turned away numbers outside the array. A
    // hidden row leaves here with only the local copy altered, so nothing is stored and the cursor
    // stays.
    if (!shown[static_cast<std::size_t>(row)])
        return;
    cursor_ = row;
    kit::SoundSettings::change(launch(), s);
    refresh();
}

void SettingsPanel::moveCursor(int rows) {
    const int step = rows < 0 ? -1 : 1;
    int place = static_cast<int>(std::find(kOrder.begin(), kOrder.end(), cursor_) - kOrder.begin());
    for (int n = rows < 0 ? -rows : rows; n > 0; --n) {
        // Steps by place on the panel, not by row number, and wraps: up from place 0 gives 6. With
        // VIBRATION hidden, down from ALL SOUND goes past place 4 to FRAME TIME. At least one row
        // must be shown, or this never ends.
        do {
            place = ((place + step) % kRows + kRows) % kRows;
        } while (!shown[static_cast<std::size_t>(kOrder[static_cast<std::size_t>(place)])]);
    }
    cursor_ = kOrder[static_cast<std::size_t>(place)];
    refresh();
}

void SettingsPanel::refresh() {
    const kit::GameSettings& s = kit::SoundSettings::current(launch());
    // In the order of Row, not of kOrder, because values and plates are indexed by Row.
    const std::array<std::string, kRows> words = {
        onOff(s.music),
        onOff(s.effects),
        std::to_string(s.volume * 100 / kit::GameSettings::kVolumeSteps) + "%",
        onOff(!s.muted),
        s.frameTime ? "SHOWN" : "HIDDEN",
        onOff(s.vibration),
        "OPEN"};
    for (int r = 0; r < kRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        if (values[i])
            values[i]->text = words[i];
        if (plates[i])
            plates[i]->color = r == cursor_ ? kPlateChosen : kPlate;
    }
}

}  // namespace nf::help
