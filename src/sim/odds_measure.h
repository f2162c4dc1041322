#pragma once
// OddsMeasure: the figures the help's page "THE ODDS" states, measured from the rules themselves
// with the rules-only launch: for every bet the player can choose, the share of credits paid back
// over many spins (every win collected) and how long a fresh game's 300 credits last at the
// median; over all bets, how often a spin wins anything and how often each feature starts; and
// the double-up's chances to win, draw and lose a duel.
//
// Every figure comes with an interval wide enough to hold the figure of another measurement of
// the same size with a different seed, almost surely (the difference of two such measurements
// stays within kZ of its standard errors, which the spread of kBatches batches gives: a chance of
// about 1 in 16,000 to fall outside): so a test can measure again with a fresh seed and find every
// figure inside what the page states, unless the rules have changed.
#include <cstdint>

#include "record/odds_figures.h"

namespace nf::sim {

class OddsMeasure {
  public:
    static constexpr double kZ = 4.0;
    static constexpr int kBets = record::OddsFigures::kBets;
    // Each measure is played as this many batches of independent launches; their spread gives
    // the interval.
    static constexpr int kBatches = 40;

    using Figure = record::OddsFigures::Figure;
    using Odds = record::OddsFigures;
    struct Setup {
        std::uint32_t seed = 1;
        std::int64_t spinsPerBet = 80'000'000;
        int gamesPerBet = 20'001;
        std::int64_t duelSpins = 20'000'000;
        int threads = 1;
    };

    static Odds measure(const Setup& setup);
};

}  // namespace nf::sim
