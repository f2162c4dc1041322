#pragma once
// SettingsPanel: the player's settings over the play screen (the object "SettingsPanel"): music,
// sound effects, volume, all sound, the phone's buzz (a row only where the phone can buzz), the
// frame-time readout, and the row MOVE MY GAME, which opens its sheet (MoveGameSheet) over the
// panel. Each change is taken at once (the sound's gains, the readout) and written to the
// store's settings table; the saved game is never touched. Keys: Up and Down choose a row,
// Left and Right step it, Enter or Space change it (on MOVE MY GAME: open it).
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
    enum Row { Music, Effects, Volume, AllSound, FrameTime, Vibration, MoveGame, kRows };
    static constexpr std::array<std::string_view, kRows> kLabels = {
        "MUSIC", "SOUND EFFECTS", "VOLUME", "ALL SOUND", "FRAME TIME", "VIBRATION", "MOVE MY GAME"};
    // The rows from the top of the panel: the phone's buzz beside the sound. (A row's object is
    // named by its Row, "Settings" + row, wherever it stands.)
    // MOVE MY GAME last, apart from the settings proper.
    static constexpr std::array<Row, kRows> kOrder = {Music,     Effects,   Volume,  AllSound,
                                                      Vibration, FrameTime, MoveGame};

    // Rows whose value steps (by - and +) rather than flips.
    static constexpr bool stepped(int row) { return row == Volume; }

    // Where the panel's parts stand, for any number of rows: every key takes presses over at
    // least a touch's size (85 units, 48 dp on a phone 360 dp wide) and the rows stand apart, so
    // that no press lands on a neighbour.
    struct Layout {
        static constexpr float kWidth = 580;
        static constexpr float kRowWidth = 540, kRowHeight = 90, kRowPitch = 100;
        static constexpr float kKeySize = 86;
        // In a stepped row: -, the value, +.
        static constexpr float kDownX = 35, kSteppedValueX = 130, kUpX = 225;
        static constexpr float kValueX = 190;
        // The middle of the panel on the screen, the title above the rows, CLOSE below.
        static constexpr float kMiddle = 20, kTitleRoom = 110, kCloseRoom = 115, kEdge = 60;
        static constexpr float rowsHeight(int rows) {
            return kRowPitch * static_cast<float>(rows - 1);
        }
        static constexpr float top(int rows) {
            return kMiddle + (rowsHeight(rows) + kTitleRoom + kCloseRoom) / 2 + kEdge;
        }
        static constexpr float bottom(int rows) { return 2 * kMiddle - top(rows); }
        static constexpr float titleY(int rows) { return top(rows) - kEdge; }
        static constexpr float rowY(int place, int rows) {
            return titleY(rows) - kTitleRoom - kRowPitch * static_cast<float>(place);
        }
        static constexpr float closeY(int rows) { return rowY(rows - 1, rows) - kCloseRoom; }
    };

    std::array<engine::Text*, kRows> values{};
    std::array<engine::Image*, kRows> plates{};
    // The rows the panel shows (the builder leaves VIBRATION out where the phone cannot buzz);
    // the keys' cursor passes over the others.
    std::array<bool, kRows> shown = {true, true, true, true, true, true, true};

    void open();
    void close();
    bool isOpen() const;

    // Changes one row: flags flip, a stepped row steps by `dir` within its range (a press of
    // the row itself, `dir` 0, only chooses it).
    void change(int row, int dir);
    void moveCursor(int rows);
    int cursor() const { return cursor_; }
    void refresh();

  private:
    int cursor_ = 0;
};

}  // namespace nf::help
