/*
 * Applies one collected piece to the record and the reels, adding its spins before the place and
 * kind are checked.
 */
#include "bingo/piece_catch.h"

#include <cstddef>

#include "bingo/butterfly_flight.h"
#include "record/game_screen_state.h"
#include "record/wrap_int.h"
#include "reels/reel_rules.h"

namespace nf::bingo {

void PieceCatch::collect(record::GameScreenState& record, reels::ReelRules& reels, int kind,
                         int pos) {
    record.ctFreeGame = record::wrapAdd(record.ctFreeGame, ButterflyFlight::spinsForKind(kind));
    const bool onReel = pos >= 0 && pos < 9;
    const bool isKind = kind >= 1 && kind <= 9;
    if (!onReel || !isKind)
        return;
    // Kind 4 on reel 2 uses table index 3, writes 4 into cell 2 and sets mark 3.
    reels.setPanel(pos, kButterflySymbols[static_cast<std::size_t>(kind - 1)], 0);
    record.mydatas7bingoPos[static_cast<std::size_t>(pos)] = kind;
    record.completeMarks[static_cast<std::size_t>(kind - 1)] = 1;
}

}  // namespace nf::bingo
