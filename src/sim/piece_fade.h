#pragma once
// PieceFade: how many frames a butterfly piece's fade holds the round, worked out without playing
// the fade frame by frame. On screen the opacity is a float that gains its drawn fade-in speed
// each frame (a caught piece is collected once it reaches 0.8; a missed one turns at 0.6 and
// loses 0.002 a frame until it is below 0), so each frame's sum is rounded to float. The count
// here follows that rounding exactly: every value of the fade is a whole number of 2^-32, and
// between two powers of two a float sum moves by the same rounded amount each frame (or by two
// amounts in turn when the speed falls half-way between two floats), so the frames of a whole
// power-of-two band are counted at once and only the frames that cross into the next band are
// rounded one at a time.
#include <optional>

namespace nf::sim {

class PieceFade {
  public:
    // Frames from release to the piece's collection (caught) or removal (missed), counting the
    // frame on which that happens; nothing when the speed is outside what a fade can draw (the
    // caller then plays the fade frame by frame).
    static std::optional<int> frames(bool caught, float fadeIn);
    // The same, played frame by frame on the piece's own fade.
    static int steppedFrames(bool caught, float fadeIn);
};

}  // namespace nf::sim
