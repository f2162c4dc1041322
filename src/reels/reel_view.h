#pragma once
// ReelView: what the reel rules show while they run. The rules own every number (positions,
// panel symbols, line masks); the view only shows them: a symbol put on or taken off a reel's
// win panel, all win symbols hidden, the line overlay cleared or a line lit, and the stop sound of
// a reel snapping onto its symbol. The scene's reel controller implements it; the simulator and
// the rules tests run without one.

namespace nf::reels {

class ReelView {
  public:
    virtual ~ReelView() = default;
    // Show zugara (0: hide the symbol) on the win panel of the reel; the panel tint follows.
    virtual void panelSymbol(int reelno, int zugara, int status) = 0;
    // Hide the win symbol of every panel; the recorded panel symbols stay.
    virtual void panelsOff() = 0;
    virtual void linesClear() = 0;
    virtual void lineHit(int line) = 0;
    virtual void reelSnapped(int reel) = 0;
};

}  // namespace nf::reels
