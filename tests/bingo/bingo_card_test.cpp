// The bingo card rules: dealing, marking, the line order and the history.
#include "bingo/bingo_card.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/services/scripted_random.h"

namespace nf::bingo {
namespace {

using services::ScriptedRandom;

// A card whose numbers are 1..25 in row-major order (centre 13).
void dealOneToTwentyFive(BingoCard& card, ScriptedRandom& random) {
    for (int n = 1; n <= 25; ++n)
        random.push(n);
    card.dealRandomCard(random);
}

TEST(BingoCard, FreshCardHasTheCentreDrawnAndMarked) {
    BingoState s;
    BingoCard card(s);
    EXPECT_FALSE(card.cardIsFresh());
    EXPECT_EQ(card.latestHistoryNumber(), 0);
    ScriptedRandom random;
    dealOneToTwentyFive(card, random);
    EXPECT_TRUE(card.cardIsFresh());
    EXPECT_EQ(s.now, 1);
    EXPECT_EQ(s.history[0], 13);
    EXPECT_EQ(card.latestHistoryNumber(), 13);
    EXPECT_EQ(s.hitCells[2][2], BingoCard::kMarkJustDrawn);
    int marked = 0;
    for (auto& row : s.hitCells)
        for (int m : row)
            marked += m != 0;
    EXPECT_EQ(marked, 1);
}

TEST(BingoCard, DealingRejectsRepeatsAndTheOldCardsNumbersNotYetRedealt) {
    BingoState s;
    BingoCard card(s);
    ScriptedRandom random;
    dealOneToTwentyFive(card, random);
    // Cell 0 may not take 2..25 (still on the old card) nor repeat; 1 is its own old number and
    // is gone once the cell is redealt... but the cell still holds 1 while it is drawn, so 1 is
    // refused too. 30 is accepted; cell 1 then may take 1 (freed) but not 30.
    random.push({1, 2, 25, 30, 30, 1});
    for (int n = 26; n <= 48; ++n)
        random.push(n);  // cells 2..24
    card.dealRandomCard(random);
    EXPECT_EQ(s.cardNumbers[0][0], 30);
    EXPECT_EQ(s.cardNumbers[0][1], 1);
    EXPECT_EQ(s.cardNumbers[0][2], 26);
    EXPECT_EQ(random.clampedDraws(), 0);
    std::set<int> seen;
    for (auto& row : s.cardNumbers)
        for (int n : row) {
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 74);
            EXPECT_TRUE(seen.insert(n).second) << n;
        }
    EXPECT_EQ(s.now, 1);
    EXPECT_EQ(s.history[0], s.cardNumbers[2][2]);
    EXPECT_EQ(s.history[1], 0);
}

TEST(BingoCard, SeededDealsNeverRepeatAndStayInRange) {
    ScriptedRandom random(7);
    BingoState s;
    BingoCard card(s);
    for (int deal = 0; deal < 50; ++deal) {
        card.dealRandomCard(random);
        std::set<int> seen;
        for (auto& row : s.cardNumbers)
            for (int n : row) {
                ASSERT_TRUE(n >= 1 && n <= 74);
                ASSERT_TRUE(seen.insert(n).second);
            }
    }
}

TEST(BingoCard, AddNumberReportsWhatItDid) {
    BingoState s;
    BingoCard card(s);
    ScriptedRandom random;
    dealOneToTwentyFive(card, random);
    EXPECT_EQ(card.addNumber(60), BingoCard::Mark::NotOnCard);
    EXPECT_EQ(s.now, 2);
    EXPECT_EQ(card.addNumber(13), BingoCard::Mark::Remarked);  // the centre never sounds
    // Row 2 is 11 12 13 14 15: the fourth number completes it through the centre.
    EXPECT_EQ(card.addNumber(11), BingoCard::Mark::NewMark);
    EXPECT_EQ(card.addNumber(12), BingoCard::Mark::NewMark);
    EXPECT_EQ(card.addNumber(14), BingoCard::Mark::NewMark);
    EXPECT_EQ(card.addNumber(15), BingoCard::Mark::Bingo);
    EXPECT_EQ(card.addNumber(12), BingoCard::Mark::Remarked);
    EXPECT_EQ(s.hitCells[2][1], BingoCard::kMarkJustDrawn);
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(s.lineMarks[2][j], 1);
    EXPECT_EQ(s.lineMarks[1][2], 0);
}

TEST(BingoCard, OnlyTheFirstCompleteLineInCheckOrderIsMarked) {
    struct Case {
        const char* name;
        std::vector<int> numbers;  // drawn after the centre (13)
        int line;                  // countBingoLines's line number
        std::vector<std::pair<int, int>> cells;
    };
    const std::vector<Case> cases = {
        // Row 2 and column 2 complete on the same number: the row wins.
        {"row before column", {11, 12, 14, 15, 3, 8, 18, 23}, 3, {{2, 0}, {2, 4}}},
        // Column 0 and the main diagonal share cell [0,0]: the column wins.
        {"column before diagonal", {6, 11, 16, 21, 7, 19, 25, 1}, 6, {{1, 0}, {3, 0}}},
        // Both diagonals through the centre: the main one wins.
        {"main before anti diagonal", {1, 7, 19, 25, 5, 9, 17, 21}, 11, {{0, 0}, {4, 4}}},
        {"anti diagonal alone", {5, 9, 17, 21}, 12, {{0, 4}, {4, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BingoState s;
        BingoCard card(s);
        ScriptedRandom random;
        dealOneToTwentyFive(card, random);
        for (int n : c.numbers)
            card.addNumber(n);
        EXPECT_EQ(card.countBingoLines(), c.line);
        int lineCells = 0;
        for (auto& row : s.lineMarks)
            for (int v : row)
                lineCells += v;
        EXPECT_EQ(lineCells, 5);
        for (auto [i, j] : c.cells)
            EXPECT_EQ(s.lineMarks[i][j], 1);
    }
}

TEST(BingoCard, HistoryStopsAtNinetyNineButMarksStillCount) {
    BingoState s;
    BingoCard card(s);
    ScriptedRandom random;
    dealOneToTwentyFive(card, random);
    for (int k = 0; k < 98; ++k)
        card.addNumber(100 + k);  // off-card numbers
    EXPECT_EQ(s.now, 99);
    EXPECT_EQ(card.latestHistoryNumber(), 197);
    EXPECT_EQ(card.addNumber(1), BingoCard::Mark::NewMark);
    EXPECT_EQ(s.now, 99);
    EXPECT_EQ(s.history[99], 0);
    EXPECT_EQ(card.latestHistoryNumber(), 197);
    EXPECT_EQ(s.hitCells[0][0], BingoCard::kMarkJustDrawn);
}

TEST(BingoCard, SameNumberChecksRejectZero) {
    BingoState s;
    BingoCard card(s);
    EXPECT_FALSE(card.isOnCard(0));
    EXPECT_FALSE(card.isInHistory(0));
    EXPECT_TRUE(card.isOnCard(5));
    EXPECT_TRUE(card.isInHistory(5));
    s.history[99] = 5;  // every entry counts, even one past `now`
    EXPECT_FALSE(card.isInHistory(5));
}

TEST(BingoCard, DamagedHistoryLengthNeverIndexesOutside) {
    BingoState s;
    BingoCard card(s);
    s.now = 500;
    s.history[99] = 42;
    EXPECT_EQ(card.latestHistoryNumber(), 42);
    card.addNumber(7);  // ignored: the history is full
    EXPECT_EQ(s.now, 500);
    s.now = -3;
    EXPECT_EQ(card.latestHistoryNumber(), 0);
}

}  // namespace
}  // namespace nf::bingo
