/*
 * Drives the machine's round as a state machine: each call of gameControl runs one step of the
 * state in rec_.state, and most steps wait until rec_.waitTime has gone negative. A normal game
 * charges the bet, releases and scores the reels, then counts the prize up from rec_.win towards
 * rec_.originalWin. The block's events then lead back to idle or into a feature series, which
 * repeats its spins and ends in the payout or the double-up. A double-up duel replaces rec_.win
 * with its result until the player collects, loses or reaches the limit. The button handlers check
 * the state first and mostly just switch it or set a flag for the next tick, and saves are placed
 * so that a restart resumes from a consistent record.
 */
#include "session/game_round.h"

#include <cstdint>

#include "bingo/collections.h"
#include "kit/app_sound.h"
#include "platform/services/clock.h"
#include "platform/services/random.h"
#include "record/session_record.h"
#include "record/wrap_int.h"
#include "reels/reel_consts.h"
#include "reels/reel_rules.h"
#include "session/double_select_obj.h"
#include "session/round_stage.h"
#include "session/round_statistics.h"

namespace nf::session {

using kit::AppSound;
using reels::ReelConsts;

namespace {
int normalStep(int remaining) {
    return GameRound::countUpStep(GameRound::kWinCountUp, remaining);
}
int featureStep(int remaining) {
    return GameRound::countUpStep(GameRound::kFeatureCountUp, remaining);
}
int payoutStep(int remaining) {
    return GameRound::countUpStep(GameRound::kPayoutCountUp, remaining);
}
}  // namespace

GameRound::GameRound(record::GameScreenState& record, record::SaveDataState& save,
                     reels::ReelRules& reels, RoundStage& stage, DoubleSelectObj& selector,
                     services::Random& random, services::Clock& clock)
    : rec_(record),
      save_(save),
      reels_(reels),
      stage_(stage),
      selector_(selector),
      random_(random),
      clock_(clock) {}

// For win amounts and statistics. The player's credit does not go through here: each change to it
// uses record::balanceAdd.
void GameRound::add(int& field, int amount) {
    field = record::wrapAdd(field, amount);
}

// Notes that the bet stands above the minimum, so the next press of the bet button drops it to the
// minimum instead of raising it. The flag is never cleared here; onClickBetButton does that.
void GameRound::markBetInit() {
    if (rec_.bet != record::GameScreenState::kBetMin)
        betInit = true;
}

bool GameRound::chkComp() const {
    return bingo::Collections::chkComp(rec_.completeMarks);
}
bool GameRound::chkBingo() const {
    return bingo::Collections::chkBingo(rec_.mydatas7bingoPos);
}

void GameRound::sceneStart() {
    markBetInit();
}

// Chooses the strips for a record found in the middle of a series. The kinds must agree with the
// reelKind column of kFeatureSeries; the butterfly bonus runs on kind 0 like a normal game, but
// also needs its scatters put back.
int GameRound::restoreReels(const record::GameScreenState& record, reels::ReelRules& reels) {
    const int s = record.state;
    int kind = 0;
    if (s >= record::RoundState::WildGameInit && s <= record::RoundState::WildGameEnd)
        kind = 1;
    else if (s >= record::RoundState::FreeGame2Init && s <= record::RoundState::FreeGame2End)
        kind = 2;
    reels.setReelKind(kind);
    if (s >= record::RoundState::ScatterGameInit && s <= record::RoundState::ScatterGameEnd)
        reels.returnScatters();
    return kind;
}

// Returns true while coins are due and takes three off per call, so a count of 4 gives true at 4
// and at 1, then stands at -2. The count can therefore pass below zero, and its readers test for 1
// or more, not for exactly zero.
bool GameRound::tick100Ms() {
    ++lampBeat;
    if (coinCount <= 0)
        return false;
    coinCount -= 3;
    return true;
}

// ---------------------------------------------------------------- the tick

void GameRound::gameControl() {
    // One case runs per call, so a state set by a handler is acted on at the next tick. A handler
    // that waits simply returns and is called again.
    switch (rec_.state) {
        case record::RoundState::Gameover:
            stateGameover();
            break;
        case record::RoundState::Ready:
            stateReady();
            break;
        case record::RoundState::Lottery:
            stateLottery();
            break;
        case record::RoundState::StopSet:
            stateStopSet();
            break;
        case record::RoundState::Stopwait:
            stateStopwait();
            break;
        case record::RoundState::Hitdisp:
            stateHitdisp();
            break;
        case record::RoundState::NormalWinadd:
            stateNormalWinadd();
            break;
        case record::RoundState::NormalGameend:
            stateNormalGameend();
            break;

        case record::RoundState::DoubleInit:
            stateDoubleInit();
            break;
        case record::RoundState::DoubleLottery:
            // The timer is pinned at zero on each tick, so it does not run down however long the
            // player takes to decide. Only the collect and challenge buttons leave this state.
            rec_.waitTime = 0;
            break;  // the player collects or challenges
        case record::RoundState::DoubleStopSet:
            stateDoubleStopSet();
            break;
        case record::RoundState::DoubleStopwait:
            stateDoubleStopwait();
            break;
        case record::RoundState::DoubleHitdisp:
            stateDoubleHitdisp();
            break;
        case record::RoundState::DoubleWinadd:
            stateDoubleWinadd();
            break;
        case record::RoundState::DoubleEnd:
            stateDoubleEnd();
            break;

        case record::RoundState::Payout:
            statePayout();
            break;
        case record::RoundState::Gameend:
            stateGameend();
            break;

        // The three feature series, each a course of seven states (runFeatureSeries); 5, 8, 25-27,
        // 33, 41, 49, 57 and the never-entered 17-23 and 43-50 have no behaviour, and a machine
        // found in one of them stays there.
        default:
            if (const FeatureSeries* series = seriesOf(rec_.state))
                runFeatureSeries(*series);
            break;
    }
}

// ---------------------------------------------------------------- normal game

void GameRound::stateGameover() {
    if (rec_.waitTime >= 0 || !stage_.rouletteEnded() || stage_.bingoPanelOpen())
        return;
    // scoreBlock multiplies its pays by this factor, so one left over from a feature would raise
    // the next normal win.
    rec_.ctFreeGameOdds = 1;
    rec_.ctFreeGame = 0;
    stage_.infoFadeout();
    if (!coversBet()) {
        // The state stays Gameover and the test repeats each tick. Dropping the held press keeps a
        // later rise in credit from starting a game the player no longer expects.
        startHeld = false;
        return;  // cannot cover the bet
    }
    rec_.state = record::RoundState::Ready;
    if (startHeld) {
        // START was pressed while the round wound down: it is taken now.
        startHeld = false;
        nomalGameStart();
        return;
    }
    if (rec_.autoPlay)
        rec_.waitTime = 20;
}

void GameRound::stateReady() {
    if (rec_.waitTime < 0 && rec_.autoPlay)
        nomalGameStart();
}

// Does not check the balance itself: stateGameover enters Ready only after coversBet has passed.
// The win has to be collected before the bet is charged, because coversBet counts that win towards
// the bet.
void GameRound::nomalGameStart() {
    // The previous win is collected, then the bet is charged.
    save_.credit = record::balanceAdd(save_.credit, rec_.win);
    // This total also grows with each step of statePayout. A win is not booked twice, because the
    // payout clears rec_.win when it finishes and this method clears it a few lines below.
    add(rec_.datasNormal[4], rec_.win);
    save_.credit = record::balanceAdd(save_.credit, -rec_.bet);
    add(rec_.datasNormal[0], 1);
    add(rec_.datasNormal[1], rec_.bet);
    rec_.win = 0;
    rec_.ctChanceGameDisp = rec_.ctChanceGame >= 1 ? rec_.ctChanceGame - 1 : 0;
    rec_.originalWin = 0;
    rec_.paid = 0;
    // Whole eighths of the bet: a bet of 20 adds 2, and one below 8 adds nothing. The count stops
    // at 9999.
    rec_.jackpotCount = record::wrapAdd(rec_.jackpotCount, rec_.bet / 8);
    if (rec_.jackpotCount > 9999)
        rec_.jackpotCount = 9999;
    stage_.dispwinInit();

    // Saved idle with the bet already charged: a game cut off from here restarts idle.
    rec_.state = record::RoundState::Gameover;
    // By now the credit holds the old win less the bet and rec_.win is zero, so a restart from
    // this save neither pays the win again nor gives the bet back.
    stage_.saveGame();

    stage_.play(&kit::AppSound::SE_START_01);
    rec_.state = record::RoundState::Lottery;
    reels_.allStart();
    rec_.feel = 0;

    // Day countdown: one period less per 12-hour mark; at 0 a minimum-bet spin arms the bonus.
    const services::DateTime now = clock_.now();
    if (now > rec_.nextCountdownTime) {
        // The next mark is set from the present time, not from the old mark, so a long absence
        // costs one period: coming back after three days lowers the countdown by 1, not by 6.
        rec_.nextCountdownTime = now.addSeconds(kTwelveHours);
        if (rec_.dayCountdown > 0)
            --rec_.dayCountdown;
        if (rec_.dayCountdown < 1 && rec_.bet == record::GameScreenState::kBetMin) {
            // Arms the bonus that stateStopwait pays for this game. Since this sits inside the
            // 12-hour test, a game at a higher bet uses up the chance, and the countdown stays at
            // 0 until a later mark is passed at the minimum bet.
            rec_.feel = 1;
            stage_.info2Set("something happen");
            stage_.play(&kit::AppSound::FAN_10);
        }
    }

    // Allows one butterfly hit in this game; releaseReels sets it to 0 once a hit is drawn.
    atari = 1;
    reels_.rControl(random_);
    rec_.waitTime = static_cast<float>(10 + random_.range(0, 4));
}

void GameRound::stateLottery() {
    if (rec_.waitTime >= 0)
        return;
    stage_.closeBingoPanel();
    // Auto play makes the same call that a press of STOP makes, and onClickStopButton ignores
    // presses while auto play is on.
    if (rec_.autoPlay)
        reels_.rQuick();
    rec_.state = record::RoundState::StopSet;
}

// Passing chkReelAllStop3 does not yet allow scoring: the reels still have to be switched off by
// releaseReels, and stateStopwait scores once chkReelAllStop holds.
void GameRound::stateStopSet() {
    if (rec_.waitTime >= 0 || !reels_.chkReelAllStop3())
        return;
    stage_.hideStopButton();
    rec_.state = record::RoundState::Stopwait;
}

// Switches off the ready reels in stop order until one shows the garden symbol, which sends a
// piece off and ends the pass with true. The caller must not call again while that piece is in
// flight; the next call then goes on with the reels still waiting. False means that no piece was
// released in this pass.
bool GameRound::releaseReels(bool panelFirst) {
    for (int reel : reels::ReelRules::kStopOrder) {
        if (!reels_.chkReelStop3(reel))
            continue;
        reels_.switchReelOff(reel);
        const int symbol = panelFirst ? reels_.stoppedSymbol(reel, 1) : reels_.getStopPic3(reel);
        if (symbol != ReelConsts::Z_GARDEN)
            continue;
        reels_.setPanel(reel, ReelConsts::Z_GARDEN, 0);
        stage_.play(&kit::AppSound::SEB_03);
        hitKind = record::drawColour(random_);
        bool hit = false;
        // The hit is drawn only while atari is 1, so after one hit the later pieces of the spin
        // release without a draw and cannot hit.
        if (atari == 1 && record::drawButterflyHit(rec_, random_)) {
            hit = true;
            atari = 0;
        }
        stage_.releasePiece(reel, hit, hitKind);
        return true;  // the other reels wait until this piece has finished
    }
    return false;
}

void GameRound::stateStopwait() {
    // Tested before the reels, so a piece released by the last reel also has to finish before the
    // block is scored.
    if (stage_.pieceInFlight())
        return;
    if (!reels_.chkReelAllStop()) {
        releaseReels(false);
        return;
    }
    rec_.waitTime = 0;
    // Assigned, not added, because a normal game starts with a win of zero. The feature spins add
    // to it instead, in featureEvaluate.
    rec_.originalWin = RoundStatistics::countBlock(rec_, reels_.scoreBlock(rec_));
    // Events of the block, first match wins.
    if (reels_.chkButterflyHit()) {
        stage_.play(&kit::AppSound::BGM_SCATTERGAME);
        rec_.waitTime = 200;
    } else if (chkComp()) {
        stage_.stopAllSound();
        stage_.play(&kit::AppSound::FAN_09);
        stage_.showBigwin(true);
        rec_.waitTime = 400;
    } else if (chkBingo()) {
        stage_.stopAllSound();
        stage_.play(&kit::AppSound::FAN_07);
        stage_.showBigwin(true);
        rec_.waitTime = 400;
    } else if (rec_.dayCountdown < 1 && rec_.feel == 1) {
        // Restarting the countdown and clearing feel makes this bonus pay once. It joins
        // originalWin, so it is counted up and booked together with the block's prize.
        rec_.dayCountdown = kDayCountdownStart;
        rec_.feel = 0;
        add(rec_.originalWin, kBonusCredits);
        stage_.showThousand();
        rec_.waitTime = 0;
    } else {
        const services::DateTime now = clock_.now();
        // Reached only by a block with none of the events above, so a due draw waits for a plain
        // block. stateHitdisp then holds the round until the draw has ended.
        if (now > rec_.nextBingoTime) {
            rec_.nextBingoTime = now.addSeconds(kTwelveHours);
            stage_.openBingoPanel();
            stage_.startBingoDraw();
        }
    }
    rec_.state = record::RoundState::Hitdisp;
}

void GameRound::stateHitdisp() {
    if (rec_.waitTime >= 0 || !stage_.bingoDrawEnded())
        return;
    if (stage_.bingoLineComplete()) {
        stage_.play(&kit::AppSound::FAN_10);
        add(rec_.originalWin, kBonusCredits);
    }
    // Books the whole prize once, bonuses included, before the count-up. The feature series book
    // theirs step by step instead.
    add(rec_.datasNormal[2], rec_.originalWin);
    rec_.state = record::RoundState::NormalWinadd;
}

void GameRound::stateNormalWinadd() {
    if (rec_.waitTime >= 0)
        return;
    // rec_.originalWin is the target and rec_.win the amount shown so far. Each tick adds one step
    // sized by what remains, until the two meet and the hand-over below runs.
    if (rec_.originalWin != 0 && rec_.win < rec_.originalWin) {
        add(rec_.win, normalStep(rec_.originalWin - rec_.win));
        // Whole bets by integer division: a win of 100 at a bet of 16 counts as 6. A win of
        // exactly kWinCoinsAbove bets still plays the sound, whereas featureWinadd starts its
        // coins at its threshold.
        if (rec_.originalWin / rec_.bet > kWinCoinsAbove) {
            ++coinCount;
        } else {
            stage_.playUnlessPlaying(&kit::AppSound::SE_PAY_01);
        }
        return;
    }
    // Hand-over: wait for the coins and the +1000 display.
    if (coinCount >= 1) {
        // The wait is renewed until tick100Ms has brought the count below 1.
        rec_.waitTime = 50;
        return;
    }
    if (stage_.showingThousand())
        return;
    markBetInit();
    rec_.state = record::RoundState::NormalGameend;
    if (chkComp() || chkBingo()) {
        stage_.showBigwin(false);
        stage_.dispwinInit();
        rec_.waitTime = 200;
    } else {
        rec_.waitTime = rec_.win != 0 ? 20 : 10;
    }
    if (stage_.bingoPanelOpen())
        rec_.waitTime = 50;
}

void GameRound::stateNormalGameend() {
    if (rec_.waitTime >= 0 || stage_.countSelectorShowing() || !stage_.rouletteEnded() ||
        stage_.oddsSelectorMoving())
        return;
    if (stage_.bingoPanelOpen()) {
        stage_.closeBingoPanel();
        // A completed card is exchanged here because stateHitdisp tests for a complete line after
        // each block, whether or not a draw took place.
        if (stage_.bingoLineComplete())
            stage_.dealBingoCard();
    }
    // The order of these tests must match stateStopwait, so that the series entered is the one
    // announced there. A complete or a bingo passed over for butterflies is not lost: its marks
    // are cleared at the end of its own series, so it comes up again after a later block.
    if (reels_.chkButterflyHit()) {
        rec_.state = record::RoundState::ScatterGameInit;
        stage_.dispwinInit();
        add(rec_.datasScatterGame[0], 1);
        rec_.flBonusKind = kScatterBonusKind;  // the butterflies stay on the reels
    } else if (chkComp()) {
        rec_.state = record::RoundState::FreeGame2Init;
        stage_.dispwinInit();
        add(rec_.datasFreeGame2[0], 1);
        reels_.reelClr();
    } else if (chkBingo()) {
        rec_.state = record::RoundState::WildGameInit;
        stage_.dispwinInit();
        add(rec_.datasWildGame[0], 1);
        stage_.showBigwin(false);
        reels_.reelClr();
    } else {
        // No feature: the win waits in WIN for the next start or the double-up.
        markBetInit();
        rec_.state = record::RoundState::Gameover;
        rec_.feel = 0;
        stage_.saveGame();
        return;
    }
    rec_.waitTime = 20;
    // Saved with the init state of the series already set, so a restart goes on into the feature.
    stage_.saveGame();
}

// ---------------------------------------------------------------- payout and round end

void GameRound::statePayout() {
    // Moves the win to the credit one step a tick, with no wait in between. rec_.paid records how
    // much has gone over while rec_.win stays whole: with 100 won and 40 paid, the step is sized
    // by 60. It relies on paid being zero at the start, which doubleStart, featureLottery and
    // nomalGameStart see to.
    if (rec_.win != 0 && rec_.paid < rec_.win) {
        const int step = payoutStep(rec_.win - rec_.paid);
        save_.credit = record::balanceAdd(save_.credit, step);
        add(rec_.paid, step);
        add(rec_.datasNormal[4], step);
        if (rec_.originalWin / rec_.bet > kPayoutCoinsAbove) {
            ++coinCount;
        } else {
            stage_.playUnlessPlaying(&kit::AppSound::SE_PAY_02);
        }
        return;
    }
    rec_.win = rec_.paid = rec_.originalWin = 0;
    stage_.dispwinInit();
    rec_.waitTime = 40;
    rec_.state = record::RoundState::Gameend;
}

void GameRound::stateGameend() {
    if (rec_.waitTime >= 0)
        return;
    stage_.showBigwin(false);
    reels_.reelClr();
    stage_.stop(&kit::AppSound::BGM_DOUBLE);
    rec_.waitTime = 10;
    markBetInit();
    rec_.state = record::RoundState::Gameover;
    stage_.saveGame();
    stage_.splashWhite();
}

// ---------------------------------------------------------------- double-up

void GameRound::doubleStart() {
    rec_.state = record::RoundState::DoubleInit;
    // Keeps the win the double-up began with; stateDoubleHitdisp measures the limit against it,
    // however many duels follow.
    rec_.originalWin = rec_.win;
    rec_.doubleTry = 0;
    rec_.paid = 0;
    reels_.reelClr();
    stage_.splash();
}

void GameRound::stateDoubleInit() {
    if (rec_.waitTime < 0)
        rec_.state = record::RoundState::DoubleLottery;
}

void GameRound::stateDoubleStopSet() {
    if (!selector_.isDispEnd())
        return;
    // The reels have been spinning since the challenge, but they can be aimed only now, because
    // the aim needs both the player's reel and the dealer's.
    reels_.rDControl(random_, record::baseDoubleOut(rec_), rec_.doubleTry, selector_.playerChoice(),
                     selector_.duelChoice());
    rec_.state = record::RoundState::DoubleStopwait;
}

void GameRound::stateDoubleStopwait() {
    if (!reels_.chkReelAllStop())
        return;
    rec_.waitTime = 0;
    // The result replaces the win that was staked. From 80, scoreDuel makes 160 when the player's
    // symbol is higher and keeps 80 on a draw, while a lost duel carries none of it over; line
    // pays come on top in each case.
    rec_.win = RoundStatistics::countDuel(
        rec_, reels_.scoreDuel(rec_, selector_.playerChoice(), selector_.duelChoice()));
    add(rec_.datasDouble[8], rec_.win);
    rec_.waitTime = 15;
    const int sp = reels_.getStopPic3(selector_.playerChoice());
    const int sd = reels_.getStopPic3(selector_.duelChoice());
    if (sd < sp) {
        stage_.dispwinSet("WIN");
        add(rec_.datasDouble[2], 1);
        stage_.play(&kit::AppSound::SE_03);
    } else if (sp < sd) {
        stage_.dispwinSet("LOSE");
        add(rec_.datasDouble[3], 1);
        stage_.play(&kit::AppSound::SE_05);
    } else {
        stage_.dispwinSet("DRAW");
        add(rec_.datasDouble[4], 1);
        stage_.play(&kit::AppSound::SE_04);
    }
    rec_.waitTime = 50;
    // A line prize overrides the result text even after a lost duel, since lines pay whatever the
    // duel's outcome.
    if (reels_.firstLinePrize()) {
        stage_.dispwinSet("EXTRA WIN");
        stage_.play(&kit::AppSound::SE_03);
        rec_.waitTime = 50;
    }
    rec_.state = record::RoundState::DoubleHitdisp;
}

void GameRound::stateDoubleHitdisp() {
    if (rec_.waitTime >= 0)
        return;
    // Decided by the win that is left, not by who won the duel: a lost duel with a line pay can go
    // on. The limit is compared in 64 bits because the starting win times the factor may not fit
    // an int.
    if (rec_.win <= 0) {
        rec_.state = record::RoundState::DoubleEnd;
        stage_.saveGame();
    } else if (std::int64_t{rec_.win} < std::int64_t{rec_.originalWin} * kDoubleLimitFactor) {
        rec_.state = record::RoundState::DoubleLottery;
    } else {
        stage_.stop(&kit::AppSound::BGM_DOUBLE);
        stage_.info2Set("LIMIT");
        rec_.state = record::RoundState::DoubleWinadd;
        add(rec_.datasDouble[6], 1);
    }
}

void GameRound::stateDoubleWinadd() {
    rec_.state = record::RoundState::Payout;
    stage_.play(&kit::AppSound::BGM_DOUBLE);
}

void GameRound::stateDoubleEnd() {
    if (rec_.waitTime >= 0)
        return;
    stage_.stop(&kit::AppSound::BGM_DOUBLE);
    // With nothing won, statePayout skips its steps, clears the amounts and moves on to Gameend.
    rec_.state = record::RoundState::Payout;
}

void GameRound::doubleSelectMove() {
    if (selector_.move())
        stage_.play(&kit::AppSound::SEB_12);
}

// ---------------------------------------------------------------- feature series

using record::RoundState;

// After the seven states, a row holds the number of spins, the reel kind, the music, the statistic
// and the wait before the end state. The butterfly row's zero spins leave ctFreeGame as it stands,
// and its null music makes the init state pick a background colour instead.
const std::array<GameRound::FeatureSeries, 3> GameRound::kFeatureSeries = {{
    {FeatureSeries::Kind::Butterfly, RoundState::ScatterGameInit, RoundState::ScatterGameLottery,
     RoundState::ScatterGameStopSet, RoundState::ScatterGameStopwait,
     RoundState::ScatterGameHitdisp, RoundState::ScatterGameWinadd, RoundState::ScatterGameEnd, 0,
     0, nullptr, &record::GameScreenState::datasScatterGame, 300},
    {FeatureSeries::Kind::Bingo, RoundState::WildGameInit, RoundState::WildGameLottery,
     RoundState::WildGameStopSet, RoundState::WildGameStopwait, RoundState::WildGameHitdisp,
     RoundState::WildGameWinadd, RoundState::WildGameEnd, kWildSpins, 1,
     &kit::AppSound::BGM_WILDGAME, &record::GameScreenState::datasWildGame, 100},
    {FeatureSeries::Kind::Complete, RoundState::FreeGame2Init, RoundState::FreeGame2Lottery,
     RoundState::FreeGame2StopSet, RoundState::FreeGame2Stopwait, RoundState::FreeGame2Hitdisp,
     RoundState::FreeGame2Winadd, RoundState::FreeGame2End, kFree2Spins, 2,
     &kit::AppSound::BGM_FREEGAME2, &record::GameScreenState::datasFreeGame2, 300},
}};

// Compares with the seven listed states one by one, not with a range, so unused numbers between
// them give null.
const GameRound::FeatureSeries* GameRound::seriesOf(int state) {
    for (const FeatureSeries& f : kFeatureSeries)
        for (int step : {f.init, f.lottery, f.stopSet, f.stopWait, f.showHits, f.countUp, f.end})
            if (state == step)
                return &f;
    return nullptr;
}

// Runs init once, then repeats lottery, stopSet, stopWait, showHits and countUp for each spin,
// until featureWinadd finds no spins left and sends the series to its end state.
void GameRound::runFeatureSeries(const FeatureSeries& f) {
    using Kind = FeatureSeries::Kind;
    const int state = rec_.state;
    if (state == f.init) {
        if (!featureMayBegin())
            return;
        if (f.spins != 0)
            rec_.ctFreeGame = f.spins;
        rec_.ctFreeGameOdds = 1;
        if (f.music)
            stage_.play(f.music);
        else
            randomPastel();
        rec_.waitTime = 100;
        rec_.state = f.lottery;
    } else if (state == f.lottery) {
        if (rec_.waitTime >= 0)
            return;
        featureLottery(f.stopSet);
        // The butterfly bonus keeps the butterflies on the block; the others spin every reel.
        if (f.kind == Kind::Butterfly)
            reels_.scatterStart();
        else
            reels_.allStart();
        stage_.play(&kit::AppSound::SE_START_01);
        if (f.kind != Kind::Butterfly)
            reels_.setReelKind(f.reelKind);
        if (f.kind == Kind::Bingo)
            reels_.rwControl(random_);
        else
            reels_.rsControl(random_, record::baseOut(rec_));
        // Renewed for each spin, so each spin of the butterfly bonus can give one butterfly hit.
        // The other two series release no pieces.
        if (f.kind == Kind::Butterfly)
            atari = 1;
    } else if (state == f.stopSet) {
        // Bingo and complete spins wait for the timer alone here, as their reels are not handed to
        // releaseReels; the full stop is awaited in the next state.
        if (rec_.waitTime < 0 && (f.kind != Kind::Butterfly || reels_.chkReelAllStop3()))
            rec_.state = f.stopWait;
    } else if (state == f.stopWait) {
        // The butterfly bonus releases its reels one by one, each after its piece has landed.
        if (f.kind == Kind::Butterfly) {
            if (stage_.pieceInFlight())
                return;
            if (!reels_.chkReelAllStop()) {
                releaseReels(true);
                return;
            }
        } else if (!reels_.chkReelAllStop()) {
            return;
        }
        featureEvaluate(f.showHits);
    } else if (state == f.showHits) {
        if (rec_.waitTime < 0)
            rec_.state = f.countUp;
    } else if (state == f.countUp) {
        featureWinadd(rec_.*f.statistic, f.end, f.lottery, f.winaddWait);
    } else if (state == f.end) {
        if (rec_.waitTime >= 0)
            return;
        // The marks are cleared before featureFinish saves. Otherwise a restart, or the next
        // normal block, would find the bingo or the complete still standing and start the series
        // again.
        featureEnd();
        if (f.kind == Kind::Bingo)
            bingo::Collections::clrBingo(rec_.mydatas7bingoPos, rec_.sevenBingoCount);
        if (f.kind == Kind::Complete) {
            rec_.numberMission = 0;
            bingo::Collections::clrComp(rec_.completeMarks, rec_.completeCount);
        }
        stage_.removeDecorativeButterflies();
        featureFinish();
    }
}

bool GameRound::featureMayBegin() {
    return rec_.waitTime < 0 && !stage_.countSelectorShowing() && !stage_.oddsSelectorMoving() &&
           stage_.rouletteEnded();
}

// The spin is taken off the count as it starts, so during the last spin ctFreeGame is already 0,
// and that is what featureWinadd reads to end the series.
void GameRound::featureLottery(int nextState) {
    // The new spin's prize is added on top of the running win of the series.
    add(rec_.ctFreeGame, -1);
    rec_.originalWin = rec_.win;
    rec_.paid = 0;
    rec_.state = nextState;
}

void GameRound::featureEvaluate(int nextState) {
    rec_.waitTime = 0;
    // featureLottery has set originalWin to the running win, so with 120 won so far and a block
    // worth 30 the target becomes 150 and the count-up adds just the 30.
    add(rec_.originalWin, RoundStatistics::countBlock(rec_, reels_.scoreBlock(rec_)));
    rec_.state = nextState;
}

void GameRound::featureWinadd(std::array<int, 5>& statistic, int endState, int lotteryState,
                              int endWait) {
    if (rec_.originalWin != 0 && rec_.win < rec_.originalWin) {
        const int step = featureStep(rec_.originalWin - rec_.win);
        add(rec_.win, step);
        // The series statistic grows with the same steps as the win, so it is complete only when
        // the count-up is.
        add(statistic[1], step);
        if (rec_.originalWin / rec_.bet >= kFeatureCoinsFrom) {
            ++coinCount;
        } else {
            stage_.playUnlessPlaying(&kit::AppSound::SE_PAY_02);
        }
        return;
    }
    if (rec_.ctFreeGame < 1) {
        rec_.state = endState;
        rec_.waitTime = static_cast<float>(endWait);
    } else {
        rec_.state = lotteryState;
        rec_.waitTime = 100;
    }
    // Reached once per spin, after the count-up, with the next state already set; the steps of the
    // count-up themselves are not saved.
    stage_.saveGame();
}

void GameRound::featureEnd() {
    stage_.stopAllSound();
    rec_.nextCtFreegame = 0;
    rec_.ctFreeGameOdds = 1;
    stage_.oddsSelectorOff();
    markBetInit();
}

void GameRound::featureFinish() {
    // Nothing won goes straight to the payout; a win is offered for the double-up.
    if (rec_.win < 1) {
        rec_.state = record::RoundState::Payout;
    } else {
        doubleStart();
    }
    stage_.saveGame();
}

// ---------------------------------------------------------------- buttons

void GameRound::onClickStartButton() {
    if (rec_.state == record::RoundState::Ready) {
        nomalGameStart();
        return;
    }
    // While the round winds down to idle (the bingo panel leaving, the last wait) one press is
    // kept and taken as soon as the round is ready; one the balance cannot cover is not.
    const bool windingDown =
        rec_.state == record::RoundState::Gameover || rec_.state == record::RoundState::Gameend;
    // Auto play starts its next game without a press, so none is kept for it.
    if (windingDown && !rec_.autoPlay && coversBet())
        startHeld = true;
}

// The uncollected win counts too, because nomalGameStart collects it first: a credit of 3 and a
// win of 10 cover a bet of 8 and leave 5. The sum is taken in 64 bits so that it cannot overflow.
bool GameRound::coversBet() const {
    return std::int64_t{save_.credit} + rec_.win >= rec_.bet;
}

void GameRound::onClickStopButton() {
    if (rec_.state != record::RoundState::StopSet || rec_.autoPlay)
        return;
    stage_.play(&kit::AppSound::SE_MENU_OK);
    reels_.rQuick();
    stage_.hideStopButton();
}

// Raises the bet by one minimum per press and returns to the minimum when the next step is not
// covered or passes the maximum. If the minimum were 8 and credit plus win 20, presses would give
// 8, 16 and 8 again. The bet is locked while chance games remain.
void GameRound::onClickBetButton() {
    if (!idle() || rec_.ctChanceGame > 0)
        return;
    const std::int64_t cover = std::int64_t{rec_.win} + save_.credit;
    constexpr int kMin = record::GameScreenState::kBetMin;
    if (betInit) {
        // The first press after a round played above the minimum goes back to the minimum; raising
        // starts with the next press.
        betInit = false;
        if (rec_.bet != kMin) {
            rec_.bet = kMin;
            stage_.play(&kit::AppSound::SE_MENU_OK);
        }
    } else if (rec_.bet <= cover) {
        stage_.play(&kit::AppSound::SE_MENU_OK);
        if (cover < std::int64_t{rec_.bet} + kMin) {
            rec_.bet = kMin;
        } else {
            rec_.bet = rec_.bet < kMin ? kMin : rec_.bet + kMin;
        }
    }
    // The minimum is the floor even when the balance does not cover it.
    if (cover < rec_.bet)
        rec_.bet = kMin;
    if (rec_.bet < kMin || rec_.bet > record::GameScreenState::kBetMax)
        rec_.bet = kMin;
}

void GameRound::onClickAutoButton() {
    // Looks at the credit alone, without a waiting win. When it falls short, auto play is switched
    // off whatever it was before.
    if (save_.credit < rec_.bet) {
        rec_.autoPlay = false;
        return;
    }
    stage_.play(&kit::AppSound::SE_MENU_OK);
    rec_.autoPlay = !rec_.autoPlay;
}

void GameRound::onClickDoubleButton() {
    if (!idle() || rec_.win <= 0)
        return;
    stage_.play(&kit::AppSound::SE_MENU_OK);
    doubleStart();
}

void GameRound::onClickCollectButton() {
    if (rec_.state != record::RoundState::DoubleLottery)
        return;
    rec_.state = record::RoundState::Payout;
    stage_.play(&kit::AppSound::SE_MENU_OK);
}

void GameRound::onClickChallengeButton() {
    if (rec_.state != record::RoundState::DoubleLottery)
        return;
    rec_.state = record::RoundState::DoubleStopSet;
    stage_.play(&kit::AppSound::SE_MENU_OK);
    stage_.dispwinInit();
    reels_.doubleStart();
    selector_.set();
    // Raised before stateDoubleStopSet passes it to the reel control, so the first duel runs with
    // 1. The statistics count each duel and its stake, while entry 0 counts a double-up once, at
    // its first duel.
    add(rec_.doubleTry, 1);
    add(rec_.datasDouble[1], 1);
    add(rec_.datasDouble[7], rec_.win);
    if (rec_.doubleTry == 1)
        add(rec_.datasDouble[0], 1);
    stage_.play(&kit::AppSound::SE_START_01);
    stage_.infoSet("SELECT YOUR REEL");
}

void GameRound::onClickYouButton(int num) {
    // A second press is ignored, since select would draw the dealer's reel anew while the light is
    // already running.
    if (rec_.state != record::RoundState::DoubleStopSet || selector_.isSelected())
        return;
    stage_.play(&kit::AppSound::SE_MENU_OK);
    selector_.select(num, random_);
    stage_.play(&kit::AppSound::SE_MENU_OK);
    stage_.dispwinInit();
    stage_.infoFadeout();
}

// Holds two colour channels at 0.7 and lowers the third to between 0.23 and 0.43. The remainder of
// a by 3 picks the low one: a = 7 leaves 1, so with r = 0.1 the second channel becomes 0.33.
engine::Color GameRound::randomPastel() {
    const int a = random_.range(0, 99);
    const float r = random_.rangeReal(0.0f, 0.2f);
    engine::Color c;
    switch (a % 3) {
        case 0:
            c = {0.23f + r, 0.7f, 0.7f, 1};
            break;
        case 1:
            c = {0.7f, 0.23f + r, 0.7f, 1};
            break;
        default:
            c = {0.7f, 0.7f, 0.23f + r, 1};
            break;
    }
    stage_.setBackcolor(c);
    return c;
}

}  // namespace nf::session
