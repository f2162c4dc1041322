#pragma once

#include <cstddef>

#include "sample_buffer.h"

namespace nf::sound {

// The last steps every sound takes before encoding, so that all files sit at one loudness and
// none clips: music is levelled by RMS and caught by a look-ahead limiter, effects are
// peak-normalised, both are cleared of DC. Music loops are folded: the piece is rendered three
// times over, the middle pass is kept, and the start of the pass after it is cross-faded over
// its start, so the last frame flows into the first exactly as it did in the render.
class Mastering {
  public:
    static constexpr double kMusicRmsDb = -17.0;
    static constexpr double kCeilingDb = -1.5;
    static constexpr double kEffectPeakDb = -1.5;
    static constexpr double kLeadInSeconds = 0.003;  // silence before a one-shot's attack
    static constexpr double kLoopCrossfadeSeconds = 0.05;
    static constexpr double kEffectFloorDb = -66.0;  // below this a synthesised tail is silence
    static constexpr double kJingleFloorDb = -48.0;  // the soundfont's long releases end sooner

    static double toLinear(double db);
    static double toDb(double linear);

    // Turns a three-pass render into one seamless loop of `loopFrames`, levelled and limited.
    static SampleBuffer finishLoop(SampleBuffer render, std::size_t loopFrames);
    // Cleans and normalises a one-shot: DC removed, leading silence cut down to a short lead-in
    // (so the encoder's first block is silent and the attack arrives clean), the tail cut where
    // it has fallen `floorDb` below the peak and faded to true zero over `fadeSeconds`.
    static SampleBuffer finishEffect(SampleBuffer sound, double fadeSeconds, double floorDb);
    // Smooth gain riding so no frame exceeds `ceiling` (linear); 3 ms look-ahead, slow release.
    static void limit(SampleBuffer& buffer, float ceiling);
};

}  // namespace nf::sound
