// Scoring of whole blocks: line and whole-block prizes, the prize rows they report for the
// statistics, the lines and panels they light, and the double-up duel.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "record/game_screen_state.h"
#include "reels/reel_rules.h"
#include "reels/reel_view.h"

namespace nf::reels {
namespace {

using R = ReelRules;
using S = ReelManager3DState;
using C = ReelConsts;
using record::GameScreenState;

class RecordingView : public ReelView {
  public:
    void panelSymbol(int reelno, int zugara, int) override { panels[reelno] = zugara; }
    void panelsOff() override { ++offs; }
    void linesClear() override { lit.clear(); }
    void lineHit(int line) override { lit.insert(line); }
    void reelSnapped(int) override {}
    std::array<int, 9> panels{};
    std::set<int> lit;
    int offs = 0;
};

// Puts symbol z in reel i's window: the normal strip for fruits, sevens, the garden and the
// blank, the wild strip for butterflies.
void show(S& s, int i, int z) {
    const int kind = (z & C::YAKU_ANYBUT) != 0 ? 1 : 0;
    const auto& strip = C::stripSet(kind)[i];
    for (int c = 0; c < C::kStripLength; ++c) {
        if (strip[c] == z) {
            s.reelTable[i][S::Slot::ReelKind] = kind;
            s.reelTable[i][S::Slot::Pos] = 31 - c;
            s.reelTable[i][S::Slot::Step] = (31 - c) * 100;
            return;
        }
    }
    FAIL() << "no strip shows " << z;
}

struct Block {
    const char* what;
    std::array<int, 9> window;  // by reel number 0..8
    int bet;
    int win;
    std::set<int> lit;
};

TEST(HitCheck, WholeBlocks) {
    const int b = C::Z_B, ch = C::Z_CHERRY, r7 = C::Z_R7, b7 = C::Z_B7, bf = C::Z_BUTTERFLY1,
              g = C::Z_GARDEN;
    const Block blocks[] = {
        {"nine cherries", {ch, ch, ch, ch, ch, ch, ch, ch, ch}, 8, 808, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"nine butterflies of kind 1",
         {bf, bf, bf, bf, bf, bf, bf, bf, bf},
         8,
         15480,
         {0, 1, 2, 3, 4, 5, 6, 7}},
        {"three cherries on the middle row at bet 16", {ch, ch, ch, b, b, b, b, b, b}, 16, 2, {0}},
        {"R7 B7 R7 pays any seven and three sevens on the block",
         {r7, b7, r7, b, b, b, b, b, b},
         8,
         10 + 16,
         {0}},
        {"two sevens and a butterfly anywhere, no line",
         {b, b, bf, r7, b, b, b, b7, b},
         8,
         (2 + 0) * 8,
         {}},
        {"three gardens agree but pay nothing", {g, g, g, b, b, b, b, b, b}, 8, 0, {0}},
        {"nothing", {b, b, b, b, b, b, b, b, b}, 80, 0, {}},
    };
    for (const Block& k : blocks) {
        S s;
        RecordingView view;
        R rules(s, &view);
        for (int i = 0; i < 9; ++i)
            show(s, i, k.window[i]);
        record::GameScreenState game;
        game.bet = k.bet;
        game.state = record::RoundState::Stopwait;
        EXPECT_EQ(rules.scoreBlock(game).total, k.win) << k.what;
        EXPECT_EQ(view.lit, k.lit) << k.what;
    }
}

TEST(HitCheck, NineCherriesReportTheirRowsAndShowTheirPanels) {
    S s;
    RecordingView view;
    R rules(s, &view);
    for (int i = 0; i < 9; ++i)
        show(s, i, C::Z_CHERRY);
    const record::GameScreenState game;
    const R::BlockScore score = rules.scoreBlock(game);
    ASSERT_EQ(score.total, 808);
    // Eight cherry lines (row 10) and one whole-block prize: row 7, nine reels.
    ASSERT_EQ(score.lineCount, 8);
    for (int i = 0; i < score.lineCount; ++i)
        EXPECT_EQ(score.lineRows[static_cast<std::size_t>(i)], 10);
    ASSERT_EQ(score.blockCount, 1);
    EXPECT_EQ(score.blockRows[0], (std::array<int, 2>{7, 9}));
    EXPECT_EQ(rules.ctAny7()[7], 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(view.panels[i], C::Z_CHERRY);
        EXPECT_EQ(s.panelSymbols[i][1], C::Z_CHERRY);
    }

    // The panels keep the symbols after they are hidden, so scoring again finds them.
    rules.clearPanels();
    for (int i = 0; i < 9; ++i)
        show(s, i, C::Z_B);
    EXPECT_EQ(rules.scoreBlock(game).total, 808);
}

TEST(HitCheck, AnySevenLineReportsItsOwnRow) {
    S s;
    R rules(s);
    const std::array<int, 9> w = {C::Z_R7, C::Z_B7, C::Z_R7, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 9; ++i)
        show(s, i, w[i]);
    const R::BlockScore score = rules.scoreBlock(record::GameScreenState{});
    ASSERT_EQ(score.lineCount, 1);
    EXPECT_EQ(score.lineRows[0], 3);  // YAKU_ANY7, not YAKU_R7 (row 2)
    ASSERT_EQ(score.blockCount, 1);
    EXPECT_EQ(score.blockRows[0], (std::array<int, 2>{0, 3}));
}

TEST(HitCheck, PanelButterflyOverABlank) {
    S s;
    R rules(s);
    show(s, 0, C::Z_BUTTERFLY1);
    show(s, 1, C::Z_BUTTERFLY1);
    for (int i = 2; i < 9; ++i)
        show(s, i, C::Z_B);
    s.panelSymbols[2][1] = C::Z_BUTTERFLY1;
    record::GameScreenState game;
    // Middle row of three butterflies 1: 30 + 30; three butterflies on the block: ANY7 2, BAR,
    // DIA and COIN 1 each, per credit bet.
    EXPECT_EQ(rules.scoreBlock(game).total, 60 + (2 + 1 + 1 + 1) * 8);
    EXPECT_EQ(rules.chkButterflyHit(), C::YAKU_ANYBUT);

    // The double-up reads the strips only: reel 2 is a blank, so no middle-row line.
    game.win = 50;
    EXPECT_EQ(rules.scoreDuel(game, 2, 0).win, 0);
    EXPECT_EQ(rules.firstLinePrize(), 0);
    EXPECT_EQ(game.datasDouble[5], 0);
}

TEST(DoubleHitCheck, DuelAgainstTheRankOrder) {
    struct Case {
        const char* what;
        std::array<int, 3> row;
        int p, d, ctFreeGame;
        int result;
        int extraCounted;
    };
    const int b = C::Z_B, ch = C::Z_CHERRY, bar = C::Z_BAR, r7 = C::Z_R7, b7 = C::Z_B7;
    const Case cases[] = {
        {"higher symbol doubles", {bar, ch, b}, 0, 1, 0, 200, 0},
        {"two blanks draw", {b, b, ch}, 0, 1, 0, 100, 0},
        {"blank against a symbol loses", {b, ch, ch}, 0, 2, 0, 0, 0},
        {"B7 beats R7", {r7, ch, b7}, 2, 0, 0, 200, 0},
        {"three cherries draw plus the line", {ch, ch, ch}, 0, 1, 0, 101, 1},
        {"the line in a feature is not counted", {ch, ch, ch}, 1, 2, 3, 101, 0},
        {"R7 B7 R7: lower loses, any-seven line pays", {r7, b7, r7}, 0, 1, 0, 0 + 10, 1},
    };
    for (const Case& c : cases) {
        S s;
        RecordingView view;
        R rules(s, &view);
        for (int i = 0; i < 3; ++i)
            show(s, i, c.row[i]);
        s.panelSymbols[c.p][1] = C::Z_BUTTERFLY9;  // panels are not consulted
        record::GameScreenState game;
        game.win = 100;
        game.ctFreeGame = c.ctFreeGame;
        const R::DuelScore score = rules.scoreDuel(game, c.p, c.d);
        EXPECT_EQ(score.win, c.result) << c.what;
        // The line's row is reported whether or not a free-game series is on; the round counts
        // it only outside one (tests/session/round_statistics_test.cpp).
        EXPECT_EQ(score.lineRow >= 0, c.extraCounted == 1 || c.ctFreeGame != 0) << c.what;
        EXPECT_EQ(view.lit.count(0), rules.firstLinePrize() != 0 ? 1u : 0u) << c.what;
    }
}

TEST(StopPic, WindowAndNeighboursAcrossTheWrap) {
    S s;
    R rules(s);
    for (int p = 0; p < 32; ++p) {
        s.reelTable[4][S::Slot::Pos] = p;
        EXPECT_EQ(rules.getStopPic3(4), C::reel[4][31 - p]);
        EXPECT_EQ(rules.getStopPic(4, 1), C::reel[4][31 - p]);
        EXPECT_EQ(rules.getStopPic4(4), C::reel[4][31 - (p + 1) % 32]);
        EXPECT_EQ(rules.getStopPic(4, 2), C::reel[4][31 - (p + 1) % 32]);
        EXPECT_EQ(rules.getStopPic(4, 0), C::reel[4][31 - (p + 31) % 32]);
        EXPECT_EQ(rules.getStopPic2(4), C::reel[4][31 - (p + 31) % 32]);
        EXPECT_EQ(rules.stopSymbolBelow2(4), C::reel[4][31 - (p + 27) % 32]);
    }
    // A position loaded out of range still reads the strip, round the turn.
    s.reelTable[4][S::Slot::Pos] = -1;
    EXPECT_EQ(rules.getStopPic3(4), C::reel[4][0]);
    s.reelTable[4][S::Slot::Pos] = 40;
    EXPECT_EQ(rules.getStopPic3(4), C::reel[4][31 - 8]);
}

}  // namespace
}  // namespace nf::reels
