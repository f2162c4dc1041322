#pragma once
// SettingsPanel: the player's settings over the play screen (the object "SettingsPanel"): music,
// sound effects, volume, all sound, the frame-time readout, and the row MOVE MY GAME, which opens
// its sheet (MoveGameSheet) over the panel. Each change is taken at once (the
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
    enum Row { Music, Effects, Volume, AllSound, FrameTime, MoveGame, kRows };
    static constexpr std::array<std::string_view, kRows> kLabels = {
        "MUSIC", "SOUND EFFECTS", "VOLUME", "ALL SOUND", "FRAME TIME", "MOVE MY GAME"};

    std::array<engine::Text*, kRows> values{};
    std::array<engine::Image*, kRows> plates{};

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
