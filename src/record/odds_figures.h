#pragma once
// OddsFigures: what the game pays back and how often, as the rules simulator measured it and the
// help's page "THE ODDS" states it (the table the build's simulator run wrote:
// help/odds_table.h). For every bet the player can choose: the share of credits paid back over
// many spins, every win collected, and how many spins a fresh game's credits last at the median;
// over all bets: how often a spin wins anything and how often each feature starts; the double-up's
// chances to win, draw and lose a duel.
//
// Each figure carries an interval that holds, almost surely, the figure another measurement of the
// same size with another seed would find (see sim::OddsMeasure), so the table is checked by
// measuring again.
#include <array>
#include <cstdint>

namespace nf::record {

struct OddsFigures {
    static constexpr int kBets = 10;  // the bets 8 to 80 in steps of 8

    struct Figure {
        double value = 0, low = 0, high = 0;
    };
    struct AtBet {
        int bet = 0;
        Figure paidBackPercent;
        Figure medianSpins;  // spins a fresh game's credits last, at the median
    };
    enum Feature { kButterflyBonus = 0, kButterflyBingo = 1, kCompleteBonus = 2 };

    std::uint32_t seed = 0;
    std::int64_t spinsPerBet = 0;
    int gamesPerBet = 0;         // fresh games played to their end, per bet
    std::int64_t duelSpins = 0;  // spins at the lowest bet whose wins were challenged once
    std::array<AtBet, kBets> bets{};
    Figure hitPercent;
    std::array<Figure, 3> featurePerMillion{};  // series started per million spins
    Figure duelWinPercent, duelDrawPercent, duelLosePercent;
};

}  // namespace nf::record
