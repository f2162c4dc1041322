#pragma once
// The session record's arithmetic and draws: the two payout rates that the stop rules and the
// butterfly piece draw lean on, and the two draws that give a new butterfly piece its kind and
// decide whether it is caught. Plain functions over the record, so the round, the reels and the
// simulator share one version of each rule.
#include "record/game_screen_state.h"

namespace nf::services {
class Random;
}

namespace nf::record {

// Percentage paid back so far over everything staked (normal bets and double-up stakes); 100
// before any play. Always a whole number: the quotient is taken on integers, formed in 64 bits.
float baseOut(const GameScreenState& s);
// The same for the double-up game alone: returned over staked in double-up tries.
float baseDoubleOut(const GameScreenState& s);

// The kind 1..9 of a new butterfly piece (37, 24, 12, 9, 7, 5, 3, 2 and 1 per cent); the play
// controller keeps it as `hitKind`.
int drawColour(services::Random& random);
// Whether a new butterfly piece is caught. The draw is always made first, so the random sequence
// does not depend on the record.
bool drawButterflyHit(const GameScreenState& s, services::Random& random);

}  // namespace nf::record
