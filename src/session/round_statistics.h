#pragma once
// RoundStatistics: what the round counts of an evaluation of the block in the session record's
// statistics. The reels' scoring reports the prize rows it found and writes nothing; the round
// counts them here, at the moment it takes the win.
#include "record/game_screen_state.h"
#include "reels/reel_rules.h"

namespace nf::session {

struct RoundStatistics {
    // Counts the line and whole-block prizes of `score` during the normal game (states below
    // NormalGameend; a feature pays them uncounted) and returns the credits they pay.
    static int countBlock(record::GameScreenState& game, const reels::ReelRules::BlockScore& score);
    // Counts a middle-row line won in the double-up outside a free-game series (its row and the
    // double-up's line count) and returns the new win.
    static int countDuel(record::GameScreenState& game, const reels::ReelRules::DuelScore& score);
};

}  // namespace nf::session
