// The play screen on the real engine: a whole spin with the reels turning, a saved game resumed in
// every range of the round, the menu buttons' acceptance, the lamps of the button deck, and a long
// auto-play soak that checks the money at every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "bingo/bingo_panel_slide.h"
#include "persistence/save_data.h"
#include "platform/engine/text.h"
#include "play_fixture.h"
#include "presentation/info_bar.h"
#include "presentation/lamp.h"
#include "presentation/lamp_fade.h"
#include "reels/reel_consts.h"
#include "reels/reel_rules.h"
#include "reels/small_symbol.h"

namespace nf::session::testing {
namespace {

namespace fs = std::filesystem;
using presentation::LampFade;
using S = reels::ReelManager3DState;

bool idleState(int state) {
    return state == record::RoundState::Gameover || state == record::RoundState::Ready;
}

// Runs frames until the round is idle again (or the limit passes); the game seconds it took.
std::optional<float> runToIdle(Cabinet& c, float limitSeconds, float dt = Cabinet::kFrame) {
    float t = 0;
    while (t < limitSeconds) {
        c.engine.frame(dt);
        t += dt;
        if (idleState(c.rec().state))
            return t;
    }
    return std::nullopt;
}

TEST(PlayScreen, AWholeSpinChargesTurnsTheReelsCountsTheWinAndSavesIdle) {
    TempStore store;
    int won = 0;
    {
        Cabinet c(3, store.path.string());
        c.boot();
        ASSERT_EQ(c.engine.activeSceneName(), GameScreen::kSceneName);
        c.frames(40);
        ASSERT_EQ(c.rec().state, record::RoundState::Ready);
        ASSERT_EQ(c.save().credit, 300);
        ASSERT_NE(c.engine.find("Reel2D4"), nullptr);
        engine::GameObject* tape = c.engine.find("Reel2D4")->findChild("imageTape");
        ASSERT_NE(tape, nullptr);
        const float restY = tape->transform().localPosition.y;

        ASSERT_TRUE(c.press("OnClickStartButton"));
        EXPECT_EQ(c.save().credit, 292);
        EXPECT_EQ(c.rec().datasNormal[0], 1);
        EXPECT_EQ(c.rec().datasNormal[1], 8);
        c.frames(20);
        EXPECT_NE(c.rec().state, record::RoundState::Gameover);
        EXPECT_NE(tape->transform().localPosition.y, restY) << "the reel did not turn";
        EXPECT_TRUE(c.screen().stopButton->activeSelf());

        const int savesBefore = c.saves();
        ASSERT_TRUE(runToIdle(c, 30)) << "stuck in state " << c.rec().state;
        EXPECT_GT(c.saves(), savesBefore);  // the end of the game is saved
        won = c.rec().win;
        EXPECT_EQ(c.rec().datasNormal[2], won);  // counted as won, waiting in WIN
        EXPECT_EQ(c.save().credit, 292);         // not yet in the balance
        EXPECT_FALSE(c.screen().stopButton->activeSelf());
    }
    // A new launch on the same store finds the game idle with the win waiting.
    Cabinet again(4, store.path.string());
    again.boot();
    EXPECT_EQ(again.rec().state, record::RoundState::Gameover);
    EXPECT_EQ(again.save().credit, 292);
    EXPECT_EQ(again.rec().win, won);
    EXPECT_EQ(again.rec().datasNormal[0], 1);
}

// --- resume ---

struct ResumeCase {
    int state;
    engine::AudioSource* kit::AppSound::*music;  // null: no feature music
    int reelKind;
    bool doublePanel;
    bool butterflies;
};

class Resume : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(Resume, TheSceneStartRestoresMusicTapesPanelsAndButterflies) {
    const ResumeCase& k = GetParam();
    TempStore store;
    {
        Cabinet writer(1, store.path.string());
        writer.boot();
        record::GameScreenState& rec = writer.rec();
        rec.state = k.state;
        rec.ctFreeGame = 4;
        rec.win = rec.originalWin = k.doublePanel ? 40 : 0;
        if (k.butterflies) {
            rec.flBonusKind = 2048;
            writer.reels().panelSymbols[4][1] = reels::ReelConsts::Z_BUTTERFLY1;
            writer.reels().panelSymbols[6][1] = reels::ReelConsts::Z_BUTTERFLY3;
        }
        ASSERT_TRUE(persistence::SaveData(writer.launch).saveGamePlay());
    }
    Cabinet c(2, store.path.string());
    c.boot();
    ASSERT_EQ(c.rec().state, k.state);

    for (auto slot : {&kit::AppSound::BGM_DOUBLE, &kit::AppSound::BGM_SCATTERGAME,
                      &kit::AppSound::BGM_WILDGAME, &kit::AppSound::BGM_FREEGAME2}) {
        EXPECT_EQ((c.sound().*slot)->isPlaying(), slot == k.music) << (c.sound().*slot)->clip->name;
    }
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(c.reels().reelTable[i][S::Slot::ReelKind], k.reelKind) << "reel " << i;
    EXPECT_EQ(c.screen().doubleUpPanel->activeSelf(), k.doublePanel);

    auto shows = [&](int reel) {
        engine::GameObject* panel = c.engine.find("PanelReel" + std::to_string(reel));
        auto* symbol = panel->findChild("Image")->getComponent<reels::SmallSymbol>();
        return symbol->isDisplaying();
    };
    EXPECT_EQ(shows(4), k.butterflies);
    EXPECT_EQ(shows(6), k.butterflies);
    EXPECT_FALSE(shows(0));
}

INSTANTIATE_TEST_SUITE_P(
    EveryRange, Resume,
    ::testing::Values(
        ResumeCase{record::RoundState::Gameover, nullptr, 0, false, false},
        ResumeCase{record::RoundState::DoubleLottery, &kit::AppSound::BGM_DOUBLE, 0, true, false},
        ResumeCase{record::RoundState::DoubleEnd, &kit::AppSound::BGM_DOUBLE, 0, true, false},
        ResumeCase{record::RoundState::ScatterGameInit, &kit::AppSound::BGM_SCATTERGAME, 0, false,
                   true},
        ResumeCase{record::RoundState::ScatterGameEnd, &kit::AppSound::BGM_SCATTERGAME, 0, false,
                   true},
        ResumeCase{record::RoundState::WildGameLottery, &kit::AppSound::BGM_WILDGAME, 1, false,
                   false},
        ResumeCase{record::RoundState::FreeGame2Init, &kit::AppSound::BGM_FREEGAME2, 2, false,
                   false},
        ResumeCase{record::RoundState::FreeGame2End, &kit::AppSound::BGM_FREEGAME2, 2, false,
                   false}));

// --- menu buttons ---

// The frame-time readout in the corner: steady frames show exactly their time; frames a little
// uneven leave it alone (so an idle screen stays unchanged); a real change shows within a
// quarter second or so.
TEST(PlayScreen, TheFrameTimeReadoutChangesOnlyWhenTheFrameRateDoes) {
    Cabinet c(3);
    c.boot();
    ASSERT_NE(c.screen().speedText, nullptr);
    const auto readout = [&] { return c.screen().speedText->text; };
    EXPECT_EQ(readout(), "delta:0.0166667");
    c.frames(100);
    EXPECT_EQ(readout(), "delta:0.0166667");
    for (int i = 0; i < 120; ++i)
        c.frames(1, i % 3 ? 0.0162f : 0.0179f);
    EXPECT_EQ(readout(), "delta:0.0166667");
    c.frames(20, 1.0f / 30);
    EXPECT_EQ(readout(), "delta:0.0333333");
}

TEST(PlayScreen, MenuButtonsDoNothingDuringASpinAndWorkWhenIdle) {
    Cabinet c(5);
    c.boot();
    c.frames(40);
    ASSERT_TRUE(c.press("OnClickStartButton"));
    c.frames(2);
    ASSERT_FALSE(idleState(c.rec().state));
    for (const char* handler : {"OnClickShopButton", "OnClickMydataButton", "OnClickOtherAppButton",
                                "OnClickBingoButton", "OnClickFreeCreditsButton"})
        c.press(handler);
    c.frames(60);
    EXPECT_EQ(c.engine.activeSceneName(), GameScreen::kSceneName);
    EXPECT_FALSE(c.screen().stage.bingoPanelOpen());
    for (const auto& line : c.log.lines())
        EXPECT_EQ(line.text.find("Scene not registered"), std::string::npos) << line.text;

    ASSERT_TRUE(runToIdle(c, 30));
    c.frames(10);
    // A screen that does not exist yet is refused with an error line; the shop is entered.
    c.press("OnClickMydataButton");
    c.frames(5);
    EXPECT_EQ(c.engine.activeSceneName(), GameScreen::kSceneName);
    c.press("OnClickShopButton");
    c.frames(120);
    EXPECT_EQ(c.engine.activeSceneName(), GameScreen::kShopScene);
}

// After the daily draw the bingo panel slides away while the round waits idle; a START pressed
// then is kept and starts the next spin as soon as the panel has left (and only one spin).
TEST(PlayScreen, StartPressedWhileTheBingoPanelLeavesStartsTheNextSpin) {
    Cabinet c(5);
    c.boot();
    c.frames(40);
    ASSERT_EQ(c.rec().state, record::RoundState::Ready);
    c.rec().nextBingoTime = c.clock.now().addSeconds(-60);  // the draw is due this spin
    ASSERT_TRUE(c.press("OnClickStartButton"));
    bingo::BingoPanelSlide* panel = c.screen().stage.bingoPanel;
    ASSERT_NE(panel, nullptr);
    int frames = 0;
    while (!(c.rec().state == record::RoundState::Gameover && panel->isDisplaying() &&
             panel->fadingOut) &&
           frames < 60 * 60) {
        c.frames(1);
        ++frames;
    }
    ASSERT_EQ(c.rec().state, record::RoundState::Gameover) << "the draw never ended";
    ASSERT_TRUE(panel->isDisplaying());
    const int spins = c.rec().datasNormal[0];
    ASSERT_TRUE(c.press("OnClickStartButton"));
    ASSERT_TRUE(c.press("OnClickStartButton"));
    EXPECT_EQ(c.rec().datasNormal[0], spins);  // not yet: the panel is on its way out
    frames = 0;
    while (c.rec().state != record::RoundState::Lottery && frames < 10 * 60) {
        c.frames(1);
        ++frames;
    }
    EXPECT_EQ(c.rec().state, record::RoundState::Lottery);
    EXPECT_FALSE(panel->isDisplaying());
    EXPECT_EQ(c.rec().datasNormal[0], spins + 1);
    EXPECT_LT(frames, 3 * 60);
}

// The duel is offered through a black splash that reloads the scene; a press in the splash would
// pick a reel on a panel that is not there yet (and lost with the reload), so it is ignored.
// Boots, lets the round come to rest with a win of 40 and presses DOUBLE.
void offerDuel(Cabinet& c) {
    c.boot();
    c.frames(40);
    ASSERT_EQ(c.rec().state, record::RoundState::Ready);
    c.rec().win = 40;
    ASSERT_TRUE(c.press("OnClickdoubleButton"));
}

TEST(PlayScreen, DuelPressesWaitForTheDuelsOwnScene) {
    Cabinet c(5);
    offerDuel(c);
    EXPECT_EQ(c.rec().state, record::RoundState::DoubleInit);
    c.frames(4);  // the old scene's ticks reach the offer while the screen is black
    ASSERT_EQ(c.rec().state, record::RoundState::DoubleLottery);
    EXPECT_TRUE(c.press("OnClickChallengeButton"));  // a known handler, taken and ignored
    EXPECT_EQ(c.rec().state, record::RoundState::DoubleLottery);
    EXPECT_EQ(c.rec().doubleTry, 0);

    c.frames(60);  // the splash ends and the duel's scene starts
    ASSERT_NE(c.screenOrNull(), nullptr);
    ASSERT_TRUE(c.press("OnClickChallengeButton"));
    EXPECT_EQ(c.rec().state, record::RoundState::DoubleStopSet);
    EXPECT_EQ(c.rec().doubleTry, 1);
    ASSERT_TRUE(c.press("OnClickYouButton1"));
    EXPECT_TRUE(c.screen().round().idle() == false);
}

bool barShows(presentation::InfoBar& bar) {
    return bar.gameObject().activeInHierarchy() && bar.picture()->enabled();
}

// After CHALLENGE the "SELECT YOUR REEL" bar shows and slides in from the left to rest at x 0;
// once a reel is chosen it slides out to the right and stops showing.
TEST(PlayScreen, TheSelectYourReelBarShowsAfterChallengeAndLeavesAfterTheChoice) {
    Cabinet c(5);
    offerDuel(c);
    c.frames(64);  // the black splash, then the duel's own scene
    engine::GameObject* bar = c.engine.find("info");
    ASSERT_NE(bar, nullptr);
    auto* infoBar = bar->getComponent<presentation::InfoBar>();
    ASSERT_NE(infoBar, nullptr);
    ASSERT_NE(infoBar->picture(), nullptr);
    EXPECT_FALSE(barShows(*infoBar));

    ASSERT_TRUE(c.press("OnClickChallengeButton"));
    ASSERT_EQ(c.rec().state, record::RoundState::DoubleStopSet);
    EXPECT_TRUE(barShows(*infoBar));
    EXPECT_EQ(bar->transform().position().x, presentation::InfoBar::kStartX);
    std::vector<float> xs;
    for (int i = 0; i < 10; ++i) {
        c.frames(1);
        const float x = bar->transform().position().x;
        if (xs.empty() || xs.back() != x)
            xs.push_back(x);
    }
    EXPECT_EQ(xs, (std::vector<float>{-700, -560, -420, -280, -140, 0}));
    EXPECT_TRUE(barShows(*infoBar));

    ASSERT_TRUE(c.press("OnClickYouButton1"));
    c.frames(20);  // eight steps of 140, one every second frame, take it past x 1000
    EXPECT_GT(bar->transform().position().x, presentation::InfoBar::kGoneX);
    EXPECT_FALSE(barShows(*infoBar));
}

// --- the deck lamps ---

struct LampCase {
    const char* what;
    int state;
    bool betInit;
    int bet, win, credit, chance;
    int lampBeat;
    bool betLit, doubleLit, startLit;
};

class DeckLamps : public ::testing::TestWithParam<LampCase> {};

TEST_P(DeckLamps, BetDoubleAndStartLightByTheRules) {
    const LampCase& k = GetParam();
    Cabinet c(6);
    c.boot();
    c.frames(40);
    GameScreen& screen = c.screen();
    record::GameScreenState& rec = c.rec();
    rec.state = k.state;
    rec.waitTime = 1000;  // hold the state through the tick
    rec.bet = k.bet;
    rec.win = k.win;
    rec.ctChanceGame = k.chance;
    c.save().credit = k.credit;
    screen.round().betInit = k.betInit;
    screen.round().lampBeat = k.lampBeat;
    screen.gameTick();
    auto lit = [](presentation::Lamp* l) { return l && l->st == LampFade::kOn; };
    EXPECT_EQ(lit(screen.cabinet.betLamp), k.betLit) << k.what;
    EXPECT_EQ(lit(screen.cabinet.doubleLamp), k.doubleLit) << k.what;
    EXPECT_EQ(lit(screen.cabinet.startLamp), k.startLit) << k.what;
    EXPECT_EQ(lit(screen.cabinet.shopLamp), idleState(k.state)) << k.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeckLamps,
    ::testing::Values(LampCase{"ready, the balance covers more than the bet",
                               record::RoundState::Ready, false, 8, 0, 300, 0, 0, true, false,
                               true},
                      LampCase{"ready on the dark beat", record::RoundState::Ready, false, 8, 0,
                               300, 0, 4, true, false, false},
                      LampCase{"game over: START waits", record::RoundState::Gameover, false, 8, 0,
                               300, 0, 0, true, false, false},
                      LampCase{"balance and win exactly the bet", record::RoundState::Gameover,
                               false, 8, 4, 4, 0, 0, false, true, false},
                      LampCase{"raised bet: BET lit to go back", record::RoundState::Ready, true,
                               16, 0, 0, 0, 0, true, false, true},
                      LampCase{"raised then back at the minimum", record::RoundState::Ready, true,
                               8, 0, 300, 0, 0, false, false, true},
                      LampCase{"chance game: the bet is fixed", record::RoundState::Ready, false, 8,
                               0, 300, 2, 0, false, false, true},
                      LampCase{"a win waits: DOUBLE lit", record::RoundState::Gameover, false, 8,
                               20, 300, 0, 0, true, true, false},
                      LampCase{"spinning: all dark", record::RoundState::Lottery, false, 8, 20, 300,
                               0, 0, false, false, false}));

// --- soak ---

// A soak run: its seed and how its collections start (empty, complete, or a full seven-bingo of
// kind 3), so that the complete bonus and the butterfly bingo are played too.
enum class Collected { Empty, Complete, SevenBingo };
struct SoakCase {
    std::uint32_t seed;
    Collected collected;
};

class Soak : public ::testing::TestWithParam<SoakCase> {};

// Auto play for many spins, COLLECT pressed whenever the double-up offer waits, with a daily draw
// and a day mark every 100 spins. The money law holds at every frame, every save stores it, and
// no state other than idle lasts more than two minutes of game time. The runs together make
// 5,120 spins.
TEST_P(Soak, AutoPlayNeverSticksAndNeverLosesACredit) {
    constexpr int kSpins = 320;
    constexpr int kStartCredit = 50000;  // enough never to run dry, so auto play never stops
    constexpr float kFastDt = 0.25f;
    constexpr float kLongestStay = 120;
    TempStore store;
    {
        Cabinet writer(GetParam().seed, store.path.string());
        writer.boot();
        writer.save().credit = kStartCredit;
        if (GetParam().collected == Collected::Complete)
            writer.rec().completeMarks.fill(1);
        if (GetParam().collected == Collected::SevenBingo)
            writer.rec().mydatas7bingoPos.fill(3);
        ASSERT_TRUE(persistence::SaveData(writer.launch).saveGamePlay());
    }
    Cabinet c(GetParam().seed, store.path.string());
    c.boot();
    ASSERT_EQ(c.save().credit, kStartCredit);
    c.frames(40);
    ASSERT_TRUE(c.press("OnClickAutoButton"));
    ASSERT_TRUE(c.rec().autoPlay);

    int lastState = c.rec().state;
    float stay = 0, longest = 0;
    int longestState = lastState;
    int lastSaves = c.saves();
    int nextDay = 100;
    std::map<int, int> reached;
    const double limit = kSpins * 120.0;
    double t = 0;
    while (c.rec().datasNormal[0] < kSpins && t < limit) {
        if (c.rec().state == record::RoundState::DoubleLottery)
            c.press("OnClickCollectButton");
        if (c.rec().datasNormal[0] >= nextDay) {
            c.clock.advance(12 * 3600.0 + 1);
            nextDay += 100;
        }
        // The round's waits count game ticks and keep their timing at any frame time; the reels
        // (which turn at most one reference frame's way per frame), the butterfly pieces, the
        // bingo panel's slide and the 1000 drop move by the frame, so they are played at the
        // display's own rate and the game time stays true.
        GameScreen* screen = c.screenOrNull();
        const bool turning = std::any_of(
            c.reels().reelTable.begin(), c.reels().reelTable.end(),
            [](const auto& r) { return r[S::Slot::State] != reels::ReelRules::RS_OFF; });
        const bool moving = !screen || turning || c.engine.find(PlayStage::kPieceName) != nullptr ||
                            screen->stage.bingoPanelOpen() || screen->stage.showingThousand();
        const float dt = moving ? Cabinet::kFrame : kFastDt;
        c.engine.frame(dt);
        t += dt;
        const record::GameScreenState& rec = c.rec();
        ASSERT_EQ(c.save().credit,
                  static_cast<long long>(kStartCredit) - rec.datasNormal[1] + rec.datasNormal[4])
            << "state " << rec.state << " after " << rec.datasNormal[0] << " spins";
        if (c.saves() != lastSaves) {
            lastSaves = c.saves();
            // The stored record tells the same balance.
            record::SaveDataState stored;
            record::GameScreenState storedRec;
            ASSERT_TRUE(Cabinet::probeStore(c, stored, storedRec));
            ASSERT_EQ(stored.credit, static_cast<long long>(kStartCredit) -
                                         storedRec.datasNormal[1] + storedRec.datasNormal[4]);
        }
        ++reached[rec.state];
        if (rec.state == lastState) {
            stay += dt;
        } else {
            lastState = rec.state;
            stay = 0;
        }
        if (!idleState(rec.state) && stay > longest) {
            longest = stay;
            longestState = rec.state;
        }
        ASSERT_LE(stay, idleState(rec.state) ? 30 : kLongestStay)
            << "state " << rec.state << " held too long";
        ASSERT_TRUE(c.rec().autoPlay) << "auto play stopped";
    }
    EXPECT_GE(c.rec().datasNormal[0], kSpins) << "only " << c.rec().datasNormal[0] << " spins";
    EXPECT_GT(c.rec().datasNormal[4], 0);
    ::testing::Test::RecordProperty("longest_non_idle_stay", std::to_string(longest));
    ::testing::Test::RecordProperty("longest_state", std::to_string(longestState));
    std::string ranges;
    for (const auto& [state, n] : reached)
        ranges += std::to_string(state) + " ";
    ::testing::Test::RecordProperty("states", ranges);
}

std::vector<SoakCase> soakCases() {
    std::vector<SoakCase> cases;
    for (std::uint32_t seed = 1; seed <= 16; ++seed)
        cases.push_back({seed * 7919u, seed % 4 == 1   ? Collected::Complete
                                       : seed % 4 == 2 ? Collected::SevenBingo
                                                       : Collected::Empty});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::ValuesIn(soakCases()));

}  // namespace
}  // namespace nf::session::testing
