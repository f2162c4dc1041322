#pragma once
// PieceCatch: what a caught butterfly piece does to the game when it is collected, as a plain
// function shared by the piece component (butterflyPiece) and the rules-only simulator. The
// butterfly bonus gains 5, 7 or 9 spins by kind, the reel's win panel shows the butterfly of that
// kind (which then scores as that symbol), the seven-bingo collection records the kind on the reel
// and the complete collection records the kind as caught.
#include <array>

#include "reels/reel_consts.h"

namespace nf::record {
struct GameScreenState;
}
namespace nf::reels {
class ReelRules;
}

namespace nf::bingo {

class PieceCatch {
  public:
    // Butterfly symbol of each kind 1..9 (index kind - 1).
    static constexpr std::array<int, 9> kButterflySymbols = {
        reels::ReelConsts::Z_BUTTERFLY1, reels::ReelConsts::Z_BUTTERFLY2,
        reels::ReelConsts::Z_BUTTERFLY3, reels::ReelConsts::Z_BUTTERFLY4,
        reels::ReelConsts::Z_BUTTERFLY5, reels::ReelConsts::Z_BUTTERFLY6,
        reels::ReelConsts::Z_BUTTERFLY7, reels::ReelConsts::Z_BUTTERFLY8,
        reels::ReelConsts::Z_BUTTERFLY9,
    };

    // A piece always belongs to a reel 0..8 and has a kind 1..9; for anything else (a piece set
    // by hand in a scene) only the spins are added, so nothing is written outside the tables.
    static void collect(record::GameScreenState& record, reels::ReelRules& reels, int kind,
                        int pos);
};

}  // namespace nf::bingo
