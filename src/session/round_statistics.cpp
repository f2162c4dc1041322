/*
 * Adds the prizes of a scored block or double-up to the counters in the session record and hands
 * the amount won back to the caller. Counting depends on the state of the game, but the amount
 * returned does not, so a win that goes uncounted is still paid.
 */
#include "session/round_statistics.h"

#include <cstddef>

#include "record/wrap_int.h"

namespace nf::session {

int RoundStatistics::countBlock(record::GameScreenState& game,
                                const reels::ReelRules::BlockScore& score) {
    if (game.state < record::RoundState::NormalGameend) {
        for (int i = 0; i < score.lineCount; ++i) {
            // Only the first lineCount entries of lineRows are read, and a row listed twice is
            // counted twice.
            int& counter = game.datasLineYaku[0][static_cast<std::size_t>(
                score.lineRows[static_cast<std::size_t>(i)])];
            counter = record::wrapAdd(counter, 1);
        }
        for (int i = 0; i < score.blockCount; ++i) {
            // Each entry is a pair of indexes into datasAllYaku, group first and then the row
            // within it.
            const auto& row = score.blockRows[static_cast<std::size_t>(i)];
            int& counter = game.datasAllYaku[static_cast<std::size_t>(row[0])]
                                            [static_cast<std::size_t>(row[1])];
            counter = record::wrapAdd(counter, 1);
        }
    }
    return score.total;
}

int RoundStatistics::countDuel(record::GameScreenState& game,
                               const reels::ReelRules::DuelScore& score) {
    // A negative lineRow means that no line was won, so it must be ruled out before it serves as
    // an index.
    if (score.lineRow >= 0 && game.ctFreeGame == 0) {
        int& row = game.datasExtraYaku[0][static_cast<std::size_t>(score.lineRow)];
        row = record::wrapAdd(row, 1);
        game.datasDouble[5] = record::wrapAdd(game.datasDouble[5], 1);
    }
    return score.win;
}

}  // namespace nf::session
