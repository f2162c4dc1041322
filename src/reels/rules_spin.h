#pragma once
// Rules-only spins: one spin of each kind without frames, for the simulator. Each starts the
// reels the round starts, gives the aims the round's stop control gives and lands every reel
// where the per-frame step would (ReelRules::landAll), in the rest state of gameState. Scoring
// is left to the caller (scoreBlock or scoreDuel), as the round leaves it to its own state.
#include "reels/reel_rules.h"

namespace nf::reels {

// Normal game: all nine reels, the spiral order.
void spinNormal(ReelRules& rules, services::Random& random, int gameState);
// Butterfly bonus: reels showing a butterfly stay; the others land with the rate-steered order.
void spinScatter(ReelRules& rules, services::Random& random, float baseout, int gameState);
// Complete bonus: all nine reels on the second feature strip with the rate-steered order.
void spinFree2(ReelRules& rules, services::Random& random, float baseout, int gameState);
// Butterfly bingo: all nine reels on the butterfly strip in random order.
void spinWild(ReelRules& rules, services::Random& random, int gameState);
// Double-up: the middle row, the player's reel p against the dealer's d.
void spinDouble(ReelRules& rules, services::Random& random, float basedoubleout, int doubleTry,
                int p, int d, int gameState);

}  // namespace nf::reels
