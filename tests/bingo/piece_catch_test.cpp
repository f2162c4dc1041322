// What a caught piece does to the record, and the draw counter's roll for a new number.
#include "bingo/piece_catch.h"

#include <gtest/gtest.h>

#include "bingo/bingo_card.h"
#include "platform/services/scripted_random.h"
#include "record/game_screen_state.h"
#include "reels/reel_rules.h"

namespace nf::bingo {
namespace {

// Checks what collecting a caught piece changes and how a new number is rolled. Two tests call
// collect on fresh state: spins are added whether or not kind and position are in range, but the
// panel symbol and both collections need both in range. The last test fills the draw history by
// hand and scripts the rolls.
TEST(PieceCatch, CaughtPieceAddsSpinsPanelSymbolAndBothCollections) {
    struct Case {
        int kind, pos, spins;
    };
    // Kinds 3 and 4, and 6 and 7, lie on either side of a step in the spins: 5, then 7, then 9.
    for (const Case c : {Case{1, 0, 5}, Case{3, 8, 5}, Case{4, 3, 7}, Case{6, 5, 7}, Case{7, 1, 9},
                         Case{9, 4, 9}}) {
        record::GameScreenState record;
        record.ctFreeGame = 2;
        reels::ReelManager3DState reels;
        reels::ReelRules rules(reels);
        PieceCatch::collect(record, rules, c.kind, c.pos);
        EXPECT_EQ(record.ctFreeGame, 2 + c.spins) << c.kind;
        EXPECT_EQ(reels.panelSymbols[c.pos][1], PieceCatch::kButterflySymbols[c.kind - 1]);
        EXPECT_EQ(record.mydatas7bingoPos[c.pos], c.kind);
        EXPECT_EQ(record.completeMarks[c.kind - 1], 1);
    }
}

TEST(PieceCatch, PieceOffTheTablesOnlyAddsSpins) {
    record::GameScreenState record;
    reels::ReelManager3DState reels;
    const auto panels = reels.panelSymbols;
    reels::ReelRules rules(reels);
    // Kind 0 lies below the tables, position 9 is one past the nine cells, and the third call
    // misses on both.
    PieceCatch::collect(record, rules, 0, 4);
    PieceCatch::collect(record, rules, 5, 9);
    PieceCatch::collect(record, rules, 10, -1);
    EXPECT_EQ(record.ctFreeGame, 5 + 7 + 9);
    EXPECT_EQ(reels.panelSymbols, panels);
    EXPECT_EQ(record.mydatas7bingoPos, (std::array<int, 9>{}));
    EXPECT_EQ(record.completeMarks, (std::array<int, 9>{}));
}

TEST(BingoCardRoll, RollsPastDrawnNumbersAndStopsWhenNoneIsLeft) {
    BingoState s;
    BingoCard card(s);
    // Every number but 40 drawn: rolls of drawn numbers are passed over.
    for (int n = 1; n <= 74; ++n)
        if (n != 40)
            s.history[static_cast<std::size_t>(s.now++)] = n;
    services::ScriptedRandom random;
    random.push(3);
    random.push(74);
    random.push(40);
    random.push(12);
    EXPECT_EQ(card.rollNewNumber(random), 40);
    // This 74th entry closes the last gap in 1..74.
    s.history[static_cast<std::size_t>(s.now++)] = 40;
    EXPECT_EQ(card.rollNewNumber(random), 0);  // nothing left: no roll at all
}

}  // namespace
}  // namespace nf::bingo
