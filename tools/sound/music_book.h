#pragma once

#include "midi_score.h"

namespace nf::sound {

// The game's composed music: the five looping pieces and the jingles played by the soundfont.
// A loop's score holds its piece three times over (see Mastering::finishLoop) and reports one
// pass in `passBeats`; a jingle is played once with room for its last notes to ring out.
// Keys and tempi are chosen per scene: a slow lounge in F for the title, bright D major
// flutter for the butterfly bonus, a brass anthem in B flat for the complete bonus, a bouncy
// G major for the bingo and a tense A minor pulse for the double-up duel.
class MusicBook {
  public:
    static constexpr int kPasses = 3;
    static constexpr int kBarsPerLoop = 16;
    static constexpr double kBeatsPerBar = 4.0;
    static constexpr double kPassBeats = kBarsPerLoop * kBeatsPerBar;

    static MidiScore titleLoop();
    static MidiScore butterflyBonusLoop();
    static MidiScore completeBonusLoop();
    static MidiScore butterflyBingoLoop();
    static MidiScore doubleUpLoop();

    static MidiScore positiveJingle();    // the short win jingle
    static MidiScore biggerJingle();      // the seven-bingo fanfare
    static MidiScore biggestJingle();     // the complete collection and bingo line fanfare
    static MidiScore orchestralChance();  // the free-game selector opens
    static MidiScore jazzWin();
    static MidiScore gardenLanding();  // a reel stops on a garden
    static MidiScore harpCatch();      // a butterfly is caught
    static MidiScore noticeSoft();
    static MidiScore noticeRising();
    static MidiScore noticeStrong();
};

}  // namespace nf::sound
