#pragma once
// SettingsPanel: the player's settings over the play screen (the object "SettingsPanel"): music,
// sound effects, volume, all sound, the phone's buzz (a row only where the phone can buzz), the
// frame-time readout. Each change is taken at once (the
// sound's gains, the readout) and written to the store's settings table; the saved game is never
// touched. Keys: Up and Down choose a row, Left and Right step it, Enter or Space change it.
#include <array>
#include <string_view>

#include "platform/engine/component.h"

namespace nf::engine {
class Text;
class Image;
}  // namespace nf::engine

namespace nf::help {

class SettingsPanel : public engine::ComponentOf<SettingsPanel> {
  public:
    enum Row { Music, Effects, Volume, AllSound, FrameTime, Vibration, kRows };
    static constexpr std::array<std::string_view, kRows> kLabels = {
        "MUSIC", "SOUND EFFECTS", "VOLUME", "ALL SOUND", "FRAME TIME", "VIBRATION"};
    // The rows from the top of the panel: the phone's buzz beside the sound. (A row's object is
    // named by its Row, "Settings" + row, wherever it stands.)
    static constexpr std::array<Row, kRows> kOrder = {Music,    Effects,   Volume,
                                                      AllSound, Vibration, FrameTime};

    std::array<engine::Text*, kRows> values{};
    std::array<engine::Image*, kRows> plates{};
    // The rows the panel shows (the builder leaves VIBRATION out where the phone cannot buzz);
    // the keys' cursor passes over the others.
    std::array<bool, kRows> shown = {true, true, true, true, true, true};

    void open();
    void close();
    bool isOpen() const;

    // Changes one row: flags flip, the volume steps by `dir` (a flip steps up, wrapping).
    void change(int row, int dir);
    void moveCursor(int rows);
    int cursor() const { return cursor_; }
    void refresh();

  private:
    int cursor_ = 0;
};

}  // namespace nf::help
