// What the round counts of an evaluation: line and whole-block prizes in the normal game only,
// the double-up's line outside a free-game series only, every counter wrapping at 32 bits.
#include <gtest/gtest.h>

#include <climits>

#include "record/game_screen_state.h"
#include "session/round_statistics.h"

namespace nf::session {
namespace {

using record::RoundState;
using reels::ReelRules;

// An evaluation result with eight prize lines and one whole block. Filling lineRows with 10 sends
// all eight lines to the same row, so datasLineYaku[0][10] must rise by 8, while the pair {7, 9}
// picks the single cell datasAllYaku[7][9].
ReelRules::BlockScore nineCherries() {
    ReelRules::BlockScore score;
    score.total = 808;
    score.lineCount = 8;
    score.lineRows.fill(10);
    score.blockCount = 1;
    score.blockRows[0] = {7, 9};
    return score;
}

TEST(RoundStatistics, BlockPrizesAreCountedInTheNormalGameOnly) {
    struct Case {
        const char* what;
        int state;
        int lines, block;
    };
    const Case cases[] = {
        {"normal game", RoundState::Stopwait, 8, 1},
        {"last state before the end of a normal game", RoundState::NormalWinadd, 8, 1},
        {"a feature pays uncounted", RoundState::ScatterGameStopwait, 0, 0},
        {"the end of a normal game counts nothing", RoundState::NormalGameend, 0, 0},
    };
    for (const Case& c : cases) {
        record::GameScreenState game;
        game.state = c.state;
        // The total comes back as 808 in every case: the state decides only whether the prize is
        // counted, not what is paid.
        EXPECT_EQ(RoundStatistics::countBlock(game, nineCherries()), 808) << c.what;
        EXPECT_EQ(game.datasLineYaku[0][10], c.lines) << c.what;
        EXPECT_EQ(game.datasAllYaku[7][9], c.block) << c.what;
        // Summing the whole table catches a count that lands in a wrong cell, which the check of
        // [7][9] alone would miss.
        int others = 0;
        for (const auto& row : game.datasAllYaku)
            for (int v : row)
                others += v;
        EXPECT_EQ(others, c.block) << c.what;
    }
}

TEST(RoundStatistics, CountersWrapLikeTheirStoredIntegers) {
    record::GameScreenState game;
    // A counting state is needed here; in an uncounted one the cell would simply stay at INT_MAX.
    game.state = RoundState::Stopwait;
    game.datasAllYaku[7][9] = INT_MAX;
    RoundStatistics::countBlock(game, nineCherries());
    EXPECT_EQ(game.datasAllYaku[7][9], INT_MIN);
}

TEST(RoundStatistics, TheDuelsLineIsCountedOutsideAFreeGameSeries) {
    struct Case {
        const char* what;
        // A lineRow of -1 stands for no line: it must not be used as an index, and both counters
        // stay at 0.
        int lineRow, ctFreeGame;
        int counted;
    };
    const Case cases[] = {
        {"no line", -1, 0, 0},
        {"a cherry line", 10, 0, 1},
        {"a line during a free-game series", 10, 3, 0},
    };
    for (const Case& c : cases) {
        record::GameScreenState game;
        game.ctFreeGame = c.ctFreeGame;
        EXPECT_EQ(RoundStatistics::countDuel(game, {101, c.lineRow}), 101) << c.what;
        // The two counters move together: one line adds 1 to datasDouble[5] and 1 to its row's
        // cell in datasExtraYaku.
        EXPECT_EQ(game.datasDouble[5], c.counted) << c.what;
        EXPECT_EQ(game.datasExtraYaku[0][10], c.counted) << c.what;
    }
}

}  // namespace
}  // namespace nf::session
