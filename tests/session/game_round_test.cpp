// The round state machine on real reel rules, with the rest of the play screen faked: the money
// paths of a normal game, the count-up, the bet button, the butterfly pieces of one spin, the
// day bonus, the double-up duel and the ends of the feature series.
#include "session/game_round.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "fake_stage.h"
#include "platform/services/fake_clock.h"
#include "platform/services/mt_random.h"
#include "platform/services/scripted_random.h"
#include "reels/reel_consts.h"
#include "reels/reel_rules.h"
#include "session/double_select_obj.h"

namespace nf::session {
namespace {

using kit::AppSound;
using reels::ReelConsts;
using reels::ReelRules;
using S = reels::ReelManager3DState;

services::DateTime at(int year, int month, int day, int hour) {
    return services::DateTime::fromCivil({year, month, day, hour, 0, 0, 0});
}

struct RoundFixture : ::testing::Test {
    record::GameScreenState rec;
    record::SaveDataState save;
    S reelState;
    ReelRules reels{reelState};
    testing::FakeStage stage;
    DoubleSelectObj selector;
    services::ScriptedRandom random{7};
    services::FakeClock clock{at(2027, 1, 2, 13)};
    GameRound round{rec, save, reels, stage, selector, random, clock};

    // One game tick as the play controller's clock runs it.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            rec.waitTime -= 1.0f;
            round.gameControl();
            round.doubleSelectMove();
        }
    }
    // Puts reel i at rest on strip position pos, in the given reel state.
    void rest(int i, int pos, int rs = ReelRules::RS_OFF) {
        reelState.reelTable[i][S::Slot::Pos] = pos;
        reelState.reelTable[i][S::Slot::Step] = pos * 100;
        reelState.reelTable[i][S::Slot::State] = rs;
        reelState.reelTable[i][S::Slot::AimPos] = ReelRules::kNoAim;
    }
    // A strip position of the normal strip that shows the symbol.
    int positionOf(int symbol) const {
        for (int p = 0; p < 32; ++p)
            if (reels.stripSymbolAt(0, p) == symbol)
                return p;
        ADD_FAILURE() << "symbol " << symbol << " not on the strip";
        return 0;
    }
};

TEST_F(RoundFixture, StartCollectsTheWaitingWinThenChargesTheBet) {
    save.credit = 0;
    rec.win = 20;
    rec.bet = 16;
    rec.waitTime = 0;
    tick();
    ASSERT_EQ(rec.state, record::RoundState::Ready);
    round.onClickStartButton();
    EXPECT_EQ(save.credit, 4);
    EXPECT_EQ(rec.win, 0);
    EXPECT_EQ(rec.datasNormal[4], 20);
    EXPECT_EQ(rec.datasNormal[0], 1);
    EXPECT_EQ(rec.datasNormal[1], 16);
    EXPECT_EQ(rec.state, record::RoundState::Lottery);
    EXPECT_EQ(stage.saves, 1);  // saved idle, with the bet charged
    EXPECT_GE(rec.waitTime, 10);
    EXPECT_LE(rec.waitTime, 14);
}

TEST_F(RoundFixture, TheBalanceStopsAtTheLargestCreditInsteadOfWrapping) {
    const int most = std::numeric_limits<int>::max();
    struct Case {
        int credit, win, bet, expected;
    };
    // START collects the waiting win, then charges the bet.
    for (const Case& c : {Case{2147483600, 100, 8, most - 8}, Case{most, most, 80, most - 80},
                          Case{most - 8, 0, 8, most - 16}, Case{most - 100, 100, 16, most - 16}}) {
        rec = {};
        save.credit = c.credit;
        rec.win = c.win;
        rec.bet = c.bet;
        round.nomalGameStart();
        EXPECT_EQ(save.credit, c.expected) << c.credit << " + " << c.win;
        EXPECT_EQ(rec.win, 0);
    }
    // The payout count-up into the balance.
    rec = {};
    save.credit = most - 50;
    rec.win = rec.originalWin = 1530;
    rec.state = record::RoundState::DoubleLottery;
    round.onClickCollectButton();
    while (rec.state == record::RoundState::Payout)
        tick();
    EXPECT_EQ(save.credit, most);
}

TEST_F(RoundFixture, IdleStateRefusesABetTheBalanceCannotCover) {
    save.credit = 7;
    rec.bet = 8;
    tick(5);
    EXPECT_EQ(rec.state, record::RoundState::Gameover);
    round.onClickStartButton();  // START is ignored outside the ready state
    EXPECT_EQ(save.credit, 7);
}

// START pressed while the bingo panel is still leaving (or in the last wait of a round) is kept
// and taken as soon as the round is ready, once; a press mid-spin, one in auto play and one the
// balance cannot cover are not kept.
TEST_F(RoundFixture, StartPressedWhileTheRoundWindsDownIsTakenWhenReady) {
    struct Case {
        const char* what;
        int state;
        bool autoPlay;
        int credit;
        bool taken;
    };
    const Case cases[] = {
        {"panel leaving", record::RoundState::Gameover, false, 100, true},
        {"last wait", record::RoundState::Gameend, false, 100, true},
        {"mid-spin", record::RoundState::Stopwait, false, 100, false},
        {"auto play", record::RoundState::Gameover, true, 100, false},
        {"balance too low", record::RoundState::Gameover, false, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rec = {};
        round.startHeld = false;
        save.credit = c.credit;
        rec.bet = 8;
        rec.state = c.state;
        rec.autoPlay = c.autoPlay;
        rec.waitTime = 3;
        stage.panelOpen = true;
        round.onClickStartButton();
        round.onClickStartButton();  // a second press is not a second spin
        EXPECT_EQ(save.credit, c.credit);
        if (c.state == record::RoundState::Stopwait) {
            rec.state = record::RoundState::Gameover;  // the spin ends without a win
        } else if (c.state == record::RoundState::Gameend) {
            tick(4);  // the last wait runs out
            EXPECT_EQ(rec.state, record::RoundState::Gameover);
        }
        tick(20);  // the panel is still on its way out: nothing starts
        EXPECT_EQ(rec.state, record::RoundState::Gameover);
        stage.panelOpen = false;
        rec.autoPlay = false;  // (auto play would start by itself)
        tick();
        EXPECT_EQ(save.credit, c.taken ? c.credit - 8 : c.credit);
        EXPECT_EQ(rec.state, c.taken         ? record::RoundState::Lottery
                             : c.credit >= 8 ? record::RoundState::Ready
                                             : record::RoundState::Gameover);
        EXPECT_FALSE(round.startHeld);
        EXPECT_EQ(rec.datasNormal[0], c.taken ? 1 : 0);
    }
}

TEST_F(RoundFixture, CountUpStepsAndCoinsFollowTheWin) {
    struct Case {
        int originalWin, bet;
        std::vector<int> firstWins;
        bool coins;
    };
    const Case cases[] = {
        {1234, 8, {500, 550, 600}, true},  // 1234 / 8 > 10: coins
        {80, 8, {5, 10, 15}, false},       // exactly 10 x bet: the pay sound, no coins
        {11, 8, {5, 6, 7}, false},         // 11 remain: a step of 5, then steps of 1
    };
    for (const Case& c : cases) {
        rec = {};
        round.coinCount = 0;
        stage.played.clear();
        rec.state = record::RoundState::NormalWinadd;
        rec.originalWin = c.originalWin;
        rec.bet = c.bet;
        rec.waitTime = -1;
        for (int expected : c.firstWins) {
            tick();
            EXPECT_EQ(rec.win, expected) << c.originalWin;
        }
        EXPECT_EQ(round.coinCount > 0, c.coins) << c.originalWin;
        EXPECT_EQ(stage.count(&kit::AppSound::SE_PAY_01) > 0, !c.coins) << c.originalWin;
    }
}

TEST_F(RoundFixture, CountUpOf1234ReachesTheWinByShrinkingSteps) {
    rec.state = record::RoundState::NormalWinadd;
    rec.originalWin = 1234;
    rec.waitTime = -1;
    std::vector<int> steps;
    int last = 0;
    while (rec.win < rec.originalWin) {
        tick();
        steps.push_back(rec.win - last);
        last = rec.win;
    }
    // 500 once, 50 until 84 remain, 5 until 9 remain, then 1.
    std::vector<int> expected{500};
    for (int i = 0; i < 13; ++i)
        expected.push_back(50);
    for (int i = 0; i < 15; ++i)
        expected.push_back(5);
    for (int i = 0; i < 9; ++i)
        expected.push_back(1);
    EXPECT_EQ(steps, expected);
    // The hand-over waits for the coins to be thrown.
    tick();
    EXPECT_EQ(rec.state, record::RoundState::NormalWinadd);
    EXPECT_EQ(rec.waitTime, 50);
    while (round.coinCount > 0)
        round.tick100Ms();
    rec.waitTime = -1;
    tick();
    EXPECT_EQ(rec.state, record::RoundState::NormalGameend);
    EXPECT_EQ(rec.waitTime, 20);
}

TEST_F(RoundFixture, TheLargestWinIsCountedUpInBoundedTimeAndExactly) {
    const int most = std::numeric_limits<int>::max();
    constexpr int kTicksAtMost = 3500;  // under two minutes of 32 ms ticks (was 21 million)
    struct Case {
        const char* what;
        int state;
    };
    for (const Case& c : {Case{"into WIN", record::RoundState::NormalWinadd},
                          Case{"a feature's win", record::RoundState::ScatterGameWinadd}}) {
        rec = {};
        rec.state = c.state;
        rec.originalWin = most;
        rec.waitTime = -1;
        int ticks = 0;
        while (rec.win < rec.originalWin && ticks <= kTicksAtMost) {
            tick();
            ++ticks;
        }
        EXPECT_LE(ticks, kTicksAtMost) << c.what;
        EXPECT_EQ(rec.win, most) << c.what;
    }
    // The payout into the balance: every credit of the win arrives, none twice.
    rec = {};
    save.credit = 0;
    rec.state = record::RoundState::Payout;
    rec.win = rec.originalWin = most;
    int ticks = 0;
    while (rec.state == record::RoundState::Payout && ticks <= kTicksAtMost) {
        tick();
        ++ticks;
    }
    EXPECT_LE(ticks, kTicksAtMost);
    EXPECT_EQ(save.credit, most);
    EXPECT_EQ(rec.datasNormal[4], most);
    // A win of a spin's size is counted as it always was: 100 a tick, then 10, then 1.
    rec = {};
    rec.state = record::RoundState::Payout;
    rec.win = rec.originalWin = 1234;
    rec.bet = 8;
    save.credit = 0;
    std::vector<int> steps;
    int last = 0;
    while (rec.state == record::RoundState::Payout) {
        tick();
        if (save.credit != last)
            steps.push_back(save.credit - last);
        last = save.credit;
    }
    std::vector<int> expected(3, 100);
    expected.insert(expected.end(), 84, 10);
    expected.insert(expected.end(), 94, 1);
    EXPECT_EQ(steps, expected);
}

TEST_F(RoundFixture, BetButtonStepsWrapsAndNeverOffersAnUncoveredBet) {
    struct Case {
        int bet, credit, win;
        bool betInit;
        int expected;
        bool sound;
    };
    const Case cases[] = {
        {8, 300, 0, false, 16, true}, {72, 300, 0, false, 80, true}, {80, 300, 0, false, 8, true},
        {16, 20, 0, false, 8, true},  {16, 10, 10, false, 8, true},  {40, 300, 0, true, 8, true},
        {8, 300, 0, true, 8, false},  {88, 300, 0, false, 8, true},  {0, 300, 0, false, 8, true},
        {16, 12, 0, false, 8, false},
    };
    for (const Case& c : cases) {
        rec.bet = c.bet;
        save.credit = c.credit;
        rec.win = c.win;
        round.betInit = c.betInit;
        stage.played.clear();
        round.onClickBetButton();
        EXPECT_EQ(rec.bet, c.expected) << c.bet << " " << c.credit;
        EXPECT_EQ(stage.count(&kit::AppSound::SE_MENU_OK), c.sound ? 1 : 0)
            << c.bet << " " << c.credit;
        EXPECT_FALSE(round.betInit);
    }
    rec.state = record::RoundState::Lottery;
    rec.bet = 8;
    round.onClickBetButton();
    EXPECT_EQ(rec.bet, 8);  // ignored during a spin
}

TEST_F(RoundFixture, TwoGardensReleaseTwoPiecesInOrderWithAtMostOneHit) {
    const int garden = positionOf(ReelConsts::Z_GARDEN);
    const int cherry = positionOf(ReelConsts::Z_CHERRY);
    for (int i = 0; i < 9; ++i)
        rest(i, cherry, ReelRules::RS_STOP3);
    rest(5, garden, ReelRules::RS_STOP3);
    rest(6, garden, ReelRules::RS_STOP3);
    rec.state = record::RoundState::Stopwait;
    rec.datasNormal[0] = 25;  // past the first 20 games; no butterfly bonus yet: hit below 220
    round.atari = 1;
    random.push({0, 0});  // kind 1, caught
    random.push({99});    // second piece: kind 9, no hit draw since the spin already hit
    tick();
    ASSERT_EQ(stage.pieces.size(), 1u);
    EXPECT_EQ(stage.pieces[0].reel, 5);  // 3, 4, 5 in release order
    EXPECT_TRUE(stage.pieces[0].hit);
    EXPECT_EQ(reelState.panelSymbols[5][1], ReelConsts::Z_GARDEN);
    stage.inFlight = true;
    tick(3);
    EXPECT_EQ(stage.pieces.size(), 1u);  // waits while a piece is in flight
    stage.inFlight = false;
    tick();
    ASSERT_EQ(stage.pieces.size(), 2u);
    EXPECT_EQ(stage.pieces[1].reel, 6);
    EXPECT_FALSE(stage.pieces[1].hit);
    EXPECT_EQ(stage.pieces[1].kind, 9);
    EXPECT_EQ(stage.count(&kit::AppSound::SEB_03), 2);
    tick(2);  // releases the rest, then evaluates
    EXPECT_EQ(rec.state, record::RoundState::Hitdisp);
}

TEST_F(RoundFixture, DayBonusPaysOnAPlainSpinButNotWithAButterfly) {
    for (bool butterfly : {false, true}) {
        rec = {};
        reelState = {};
        stage = {};
        rec.dayCountdown = 1;
        rec.nextCountdownTime = at(2027, 1, 1, 0);
        rec.bet = 8;
        rec.state = record::RoundState::Ready;
        round.onClickStartButton();
        EXPECT_EQ(rec.feel, 1);
        EXPECT_EQ(rec.dayCountdown, 0);
        EXPECT_EQ(stage.messages.back(), "something happen");
        EXPECT_EQ(rec.nextCountdownTime, clock.now().addSeconds(GameRound::kTwelveHours));
        // The block comes to rest on blanks (with a butterfly on a panel in the second case).
        const int blank = positionOf(ReelConsts::Z_B);
        for (int i = 0; i < 9; ++i)
            rest(i, blank);
        if (butterfly)
            reelState.panelSymbols[4][1] = ReelConsts::Z_BUTTERFLY3;
        rec.state = record::RoundState::Stopwait;
        tick();
        EXPECT_EQ(rec.state, record::RoundState::Hitdisp);
        EXPECT_EQ(stage.shown1000, butterfly ? 0 : 1);
        EXPECT_EQ(rec.dayCountdown, butterfly ? 0 : 14);
        EXPECT_EQ(rec.originalWin >= 1000, !butterfly);
    }
}

TEST_F(RoundFixture, DailyDrawOpensTheBingoPanelEveryTwelveHours) {
    const int blank = positionOf(ReelConsts::Z_B);
    for (int i = 0; i < 9; ++i)
        rest(i, blank);
    rec.state = record::RoundState::Stopwait;
    tick();
    EXPECT_EQ(stage.panelOpens, 1);
    EXPECT_EQ(stage.draws, 1);
    EXPECT_EQ(rec.nextBingoTime, clock.now().addSeconds(GameRound::kTwelveHours));
    rec.state = record::RoundState::Stopwait;
    tick();
    EXPECT_EQ(stage.draws, 1);  // not again within 12 hours
    // A completed line on the card adds 1000 once the draw has ended.
    stage.drawEnded = false;
    rec.state = record::RoundState::Hitdisp;
    rec.originalWin = 0;
    rec.waitTime = -1;
    tick();
    EXPECT_EQ(rec.state, record::RoundState::Hitdisp);
    stage.drawEnded = true;
    stage.lineComplete = true;
    tick();
    EXPECT_EQ(rec.originalWin, 1000);
    EXPECT_EQ(rec.datasNormal[2], 1000);
}

// The duel: reel 0 for the player, reel 1 for the dealer, resting where the test puts them.
struct DuelFixture : RoundFixture {
    void SetUp() override {
        rec.state = record::RoundState::DoubleLottery;
        selector.set();
        selector.selected = true;
        selector.displayEnded = true;
        selector.p = 0;
        selector.d = 1;
    }
    void duel(int playerSymbol, int dealerSymbol, int thirdSymbol) {
        rest(0, positionOf(playerSymbol));
        rest(1, positionOf(dealerSymbol));
        rest(2, positionOf(thirdSymbol));
        rec.state = record::RoundState::DoubleStopwait;
        tick();
        ASSERT_EQ(rec.state, record::RoundState::DoubleHitdisp);
        rec.waitTime = -1;
        tick();
    }
};

TEST_F(DuelFixture, TenWonDuelsReachTheLimitOfAThousandTimesTheStake) {
    rec.win = rec.originalWin = 5;
    for (int n = 1; n <= 10; ++n) {
        duel(ReelConsts::Z_B7, ReelConsts::Z_B, ReelConsts::Z_CHERRY);
        EXPECT_EQ(rec.win, 5 << n);
        EXPECT_EQ(rec.state,
                  n < 10 ? record::RoundState::DoubleLottery : record::RoundState::DoubleWinadd)
            << n;
    }
    EXPECT_EQ(rec.datasDouble[6], 1);
    EXPECT_EQ(stage.messages.back(), "LIMIT");
    tick();
    EXPECT_EQ(rec.state, record::RoundState::Payout);
}

TEST_F(DuelFixture, DrawKeepsTheWinAndLossEndsTheGame) {
    rec.win = rec.originalWin = 40;
    duel(ReelConsts::Z_CHERRY, ReelConsts::Z_CHERRY, ReelConsts::Z_B);
    EXPECT_EQ(rec.win, 40);
    EXPECT_EQ(rec.state, record::RoundState::DoubleLottery);
    EXPECT_EQ(rec.datasDouble[4], 1);
    EXPECT_EQ(stage.banners.back(), "DRAW");
    duel(ReelConsts::Z_B, ReelConsts::Z_B7, ReelConsts::Z_CHERRY);
    EXPECT_EQ(rec.win, 0);
    EXPECT_EQ(rec.state, record::RoundState::DoubleEnd);
    EXPECT_EQ(rec.datasDouble[3], 1);
    EXPECT_EQ(stage.banners.back(), "LOSE");
}

TEST_F(RoundFixture, ChallengeCountsTheGameOnceAndTakesOnePickPerTry) {
    rec.win = 30;
    rec.state = record::RoundState::Ready;
    round.onClickDoubleButton();
    EXPECT_EQ(rec.state, record::RoundState::DoubleInit);
    EXPECT_EQ(rec.originalWin, 30);
    EXPECT_EQ(stage.openSplashes, 1);
    tick();
    ASSERT_EQ(rec.state, record::RoundState::DoubleLottery);
    for (int t = 0; t < 2; ++t) {
        rec.state = record::RoundState::DoubleLottery;
        round.onClickChallengeButton();
        ASSERT_EQ(rec.state, record::RoundState::DoubleStopSet);
        random.push(1);
        round.onClickYouButton(0);
        round.onClickYouButton(2);  // a second press in the same try is ignored
        EXPECT_EQ(selector.playerChoice(), 0);
        EXPECT_EQ(selector.duelChoice(), 2);
    }
    EXPECT_EQ(rec.datasDouble[0], 1);
    EXPECT_EQ(rec.datasDouble[1], 2);
    EXPECT_EQ(rec.datasDouble[7], 60);
    EXPECT_EQ(rec.doubleTry, 2);
}

TEST_F(RoundFixture, CollectPaysTheWinIntoTheBalanceAndEndsWithTheSplash) {
    save.credit = 100;
    rec.win = rec.originalWin = 1530;
    rec.bet = 8;
    rec.state = record::RoundState::DoubleLottery;
    round.onClickCollectButton();
    EXPECT_EQ(rec.state, record::RoundState::Payout);
    while (rec.state == record::RoundState::Payout)
        tick();
    EXPECT_EQ(save.credit, 1630);
    EXPECT_EQ(rec.datasNormal[4], 1530);
    EXPECT_EQ(rec.win, 0);
    EXPECT_EQ(rec.waitTime, 40);
    tick(41);
    EXPECT_EQ(rec.state, record::RoundState::Gameover);
    EXPECT_EQ(stage.closeSplashes, 1);
    EXPECT_EQ(stage.saves, 1);
}

TEST_F(RoundFixture, SelectorDealerIsNeverThePlayersReel) {
    for (int p = 0; p < 3; ++p)
        for (int r = 0; r < 2; ++r) {
            selector.set();
            random.push(r);
            selector.select(p, random);
            EXPECT_NE(selector.duelChoice(), p);
            int steps = 0;
            while (!selector.isDispEnd() && steps < 1000) {
                selector.move();
                ++steps;
                if (selector.delay == 0) {
                    EXPECT_NE(selector.pt, p);  // the light skips the pick
                }
            }
            EXPECT_EQ(selector.pt, selector.duelChoice());
            EXPECT_GE(steps, 9 * DoubleSelectObj::kTicksPerStep);
        }
}

TEST_F(RoundFixture, FeatureSeriesEndWaitsAndCleanUps) {
    struct Case {
        int countUp, end, endWait;
    };
    const Case cases[] = {
        {record::RoundState::ScatterGameWinadd, record::RoundState::ScatterGameEnd, 300},
        {record::RoundState::WildGameWinadd, record::RoundState::WildGameEnd, 100},
        {record::RoundState::FreeGame2Winadd, record::RoundState::FreeGame2End, 300}};
    for (const Case& c : cases) {
        rec = {};
        stage = {};
        rec.mydatas7bingoPos.fill(4);
        rec.completeMarks.fill(1);
        rec.numberMission = 3;
        rec.state = c.countUp;
        rec.ctFreeGame = 0;
        tick();  // nothing to count: the series is over
        EXPECT_EQ(rec.state, c.end);
        EXPECT_EQ(rec.waitTime, c.endWait);
        tick(c.endWait + 1);
        EXPECT_EQ(rec.state, record::RoundState::Payout);  // no win: straight to the payout
        EXPECT_EQ(stage.decorativeRemovals, 1);
        const bool wild = c.end == record::RoundState::WildGameEnd,
                   free2 = c.end == record::RoundState::FreeGame2End;
        EXPECT_EQ(rec.mydatas7bingoPos[0], wild ? 0 : 4);
        EXPECT_EQ(rec.sevenBingoCount, wild ? 1 : 0);
        EXPECT_EQ(rec.completeMarks[0], free2 ? 0 : 1);
        EXPECT_EQ(rec.numberMission, free2 ? 0 : 3);
        tick();
        EXPECT_EQ(rec.state, record::RoundState::Gameend);
    }
}

TEST_F(RoundFixture, FeatureWinIsCountedIntoItsStatisticAndOfferedForTheDoubleUp) {
    rec.state = record::RoundState::FreeGame2Winadd;
    rec.bet = 8;
    rec.win = 100;
    rec.originalWin = 1600;
    rec.ctFreeGame = 2;
    tick();
    EXPECT_EQ(rec.win, 200);  // 100 a step while more than 1000 remain
    EXPECT_EQ(round.coinCount, 1);
    while (rec.win < rec.originalWin)
        tick();
    EXPECT_EQ(rec.datasFreeGame2[1], 1500);
    tick();
    EXPECT_EQ(rec.state, record::RoundState::FreeGame2Lottery);
    EXPECT_EQ(rec.waitTime, 100);
    rec.state = record::RoundState::FreeGame2End;
    rec.waitTime = 0;
    tick();
    EXPECT_EQ(rec.state, record::RoundState::DoubleInit);
    EXPECT_EQ(rec.originalWin, 1600);
}

// Auto play on real reels: every spin ends idle again, and at every save the balance is the
// fresh 300 less what was bet plus what was paid in.
TEST(GameRoundSoak, AutoPlayKeepsTheBalanceEquationAtEverySave) {
    for (unsigned seed : {1u, 2u, 3u}) {
        record::GameScreenState rec;
        record::SaveDataState save;
        S reelState;
        ReelRules reels{reelState};
        struct CheckingStage : testing::FakeStage {
            record::GameScreenState* rec;
            record::SaveDataState* save;
            int violations = 0;
            void saveGame() override {
                ++saves;
                if (save->credit != 300 - rec->datasNormal[1] + rec->datasNormal[4])
                    ++violations;
            }
            void splash() override {}
        } stage;
        stage.rec = &rec;
        stage.save = &save;
        DoubleSelectObj selector;
        services::MtRandom random(seed);
        services::FakeClock clock(at(2027, 1, 2, 13));
        GameRound round(rec, save, reels, stage, selector, random, clock);
        rec.autoPlay = true;
        int spins = 0, framesInSpin = 0;
        float acc = 0, acc100 = 0;
        while (spins < 150 && std::int64_t{save.credit} + rec.win >= rec.bet) {
            reels.controlReels(rec.state, 1.0f / 60);
            clock.advance(1.0 / 60);
            acc += 1.0f / 60;
            while (acc > 0.032f) {
                acc -= 0.032f;
                rec.waitTime -= 1;
                const int before = rec.datasNormal[0];
                round.gameControl();
                round.doubleSelectMove();
                if (rec.datasNormal[0] != before) {
                    ++spins;
                    framesInSpin = 0;
                }
            }
            acc100 += 1.0f / 60;
            while (acc100 > 0.1f) {
                acc100 -= 0.1f;
                round.tick100Ms();
            }
            stage.panelOpen = false;  // the fake panel closes at once
            ASSERT_LT(++framesInSpin, 60 * 180) << "stuck in state " << rec.state;
        }
        EXPECT_EQ(stage.violations, 0);
        EXPECT_GT(stage.saves, spins);
    }
}

}  // namespace
}  // namespace nf::session
