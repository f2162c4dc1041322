#pragma once

#include <string>

#include "sample_buffer.h"

namespace nf::sound {

// The game's synthesised effects, each a recipe of ToneKit voices placed in time and put into
// a small room. Pitches sit in the same keys as the music (mostly C and G major pentatonic),
// so a chime over a loop never clashes. Also the sparkle layer laid over the biggest
// fanfares and the harp. Every recipe is deterministic.
class EffectBook {
  public:
    static SampleBuffer menuConfirm();  // a bright rising two-note blip
    static SampleBuffer menuCancel();   // the same falling, softer
    static SampleBuffer menuWhirl();    // the roulette or the bingo draw sets off
    static SampleBuffer spinStart();    // the lever: a clunk and a whoosh
    static SampleBuffer countTick();  // one tick of the count-up; short: it repeats while counting
    static SampleBuffer payoutSparkle();  // coins glittering into the credit meter
    static SampleBuffer hitPunch();
    static SampleBuffer hitDing();  // a bingo cell is marked
    static SampleBuffer hitStar();  // a jackpot star is counted
    static SampleBuffer hitCashBell();
    static SampleBuffer duelWin();  // double-up won; also the odds selector's step
    static SampleBuffer duelDraw();
    static SampleBuffer duelLose();         // double-up lost; quietly, also every reel stop
    static SampleBuffer lightStep();        // the double-up running light moves
    static SampleBuffer flutter(int kind);  // a butterfly of kind 5..9 takes wing
    static SampleBuffer buildUpExplosion();
    static SampleBuffer jackpotBell();
    // High glitter of `seconds` with `count` tinkles, to lay over a jingle.
    static SampleBuffer sparkleLayer(double seconds, int count, unsigned seed);
    static SampleBuffer riserLayer(double seconds);
    static SampleBuffer gongLayer();
};

}  // namespace nf::sound
