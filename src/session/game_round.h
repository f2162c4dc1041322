#pragma once
// GameRound: the round state machine of the play controller. One call of gameControl() is one
// 32 ms game tick and runs exactly one step of the state found in the record's `state`: the
// normal game (0-9), the double-up duel (10-16), the three feature series (24-34 butterfly bonus,
// 35-42 butterfly bingo, 51-58 complete bonus) and the shared payout and round end (59, 60).
// Every wait is a count of ticks in `waitTime` or a poll of the reels or the stage; the buttons
// only check their acceptance rule and change fields that the next tick acts on.
//
// The round owns no scene objects. It reads and writes the session record and the credit
// balance, commands the reel rules, and starts or polls the rest of the play screen through
// RoundStage. Its own fields (lampBeat, coinCount, betInit, atari, hitKind) live with the play
// scene and start afresh with each reload.
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/engine/math.h"
#include "record/game_screen_state.h"
#include "record/save_data_state.h"
#include "session/round_stage.h"

namespace nf::services {
class Random;
class Clock;
}  // namespace nf::services
namespace nf::reels {
class ReelRules;
}

namespace nf::session {

class RoundStage;
class DoubleSelectObj;

class GameRound {
  public:
    // Where a butterfly piece appears over each main reel, in screen units; depth -200.
    static constexpr std::array<engine::Vec2, 9> kPieceStart = {{{-207, 1},
                                                                 {0, 1},
                                                                 {207, 1},
                                                                 {-207, 152},
                                                                 {0, 152},
                                                                 {207, 152},
                                                                 {-207, -150},
                                                                 {0, -150},
                                                                 {207, -150}}};
    static constexpr float kPieceDepth = -200;
    static constexpr double kTwelveHours = 12 * 3600.0;
    static constexpr int kBonusCredits = 1000;  // day bonus and a completed bingo line
    static constexpr int kDoubleLimitFactor = 1000;
    static constexpr int kDayCountdownStart = 14;
    static constexpr int kScatterBonusKind = 2048;  // flBonusKind of a butterfly bonus
    static constexpr int kWildSpins = 10;
    static constexpr int kFree2Spins = 5;

    // The count-ups of a win into WIN, of a feature's win and of the payout into the balance: on
    // each tick the step of the first band whose `above` the remaining amount exceeds. A win of
    // more than kWinCoinsAbove (payout: kPayoutCoinsAbove) times the bet, and a feature's win of
    // a bet or more, throws a coin a tick instead of the count-up's sound.
    struct CountUpBand {
        int above;
        int step;
    };
    static constexpr std::array<CountUpBand, 4> kWinCountUp = {
        {{1000, 500}, {100, 50}, {10, 5}, {0, 1}}};
    static constexpr std::array<CountUpBand, 3> kFeatureCountUp = {
        {{1000, 100}, {100, 10}, {0, 1}}};
    static constexpr std::array<CountUpBand, 3> kPayoutCountUp = kFeatureCountUp;
    static constexpr int kWinCoinsAbove = 10;
    static constexpr int kPayoutCoinsAbove = 20;
    static constexpr int kFeatureCoinsFrom = 1;
    // However large the amount, a count-up ends in bounded time: once a band's step is less than
    // this share of what remains (1/256), the tick moves that share instead. The largest 32-bit
    // win is then paid out in about 3,300 ticks (under two minutes) instead of 21 million (190
    // hours), and the largest win seen in play (1.3 million) in 46 s instead of 7 minutes; up to
    // 25,600 remaining (128,000 for the count-up into WIN) every step is as before, and the
    // steps still add up to exactly the win.
    static constexpr int kCountUpShare = 256;
    template <std::size_t N>
    static constexpr int countUpStep(const std::array<CountUpBand, N>& bands, int remaining) {
        for (const CountUpBand& b : bands)
            if (remaining > b.above)
                return b.step > remaining / kCountUpShare ? b.step : remaining / kCountUpShare;
        return bands.back().step;
    }

    GameRound(record::GameScreenState& record, record::SaveDataState& save, reels::ReelRules& reels,
              RoundStage& stage, DoubleSelectObj& selector, services::Random& random,
              services::Clock& clock);

    // One game tick: one step of the state machine.
    void gameControl();
    // After gameControl on every tick: the duel's running light (sound and markers).
    void doubleSelectMove();
    // The 100 ms beat of the play controller's clock: the blink counter, and one coin thrown
    // for every three count-up steps of a large win. True when a coin is to be thrown now.
    bool tick100Ms();

    // --- buttons (ignored outside their states) ---
    // START: starts a spin when ready; pressed while the round winds down (Gameend, Gameover)
    // it is kept, once, and taken as soon as the round is ready.
    void onClickStartButton();
    void onClickStopButton();
    void onClickBetButton();
    void onClickAutoButton();
    void onClickDoubleButton();
    void onClickCollectButton();
    void onClickChallengeButton();
    void onClickYouButton(int num);

    // A charged normal game: collects the last win, charges the bet, saves idle, starts the reels
    // and fixes the outcome.
    void nomalGameStart();
    // Stakes the waiting win in the double-up duel; reloads the play scene.
    void doubleStart();
    // A random pastel background.
    engine::Color randomPastel();

    // The idle states in which the menu buttons work.
    bool idle() const {
        return rec_.state == record::RoundState::Gameover ||
               rec_.state == record::RoundState::Ready;
    }
    // Scene start: betInit from the bet.
    void sceneStart();
    // Scene start, the reels: the tapes of the series the record's state is in (butterfly bingo
    // and complete bonus have their own) and, in a butterfly bonus, the butterflies that started
    // it back on their reels for the rest of the series. Returns the tape kind set.
    static int restoreReels(const record::GameScreenState& record, reels::ReelRules& reels);

    // Per-scene fields of the play controller.
    int lampBeat = 0;
    int coinCount = 0;
    bool betInit = false;
    int atari = 0;
    int hitKind = 0;
    // A START pressed while the round wound down, taken when it becomes ready.
    bool startHeld = false;

  private:
    // The balance and the waiting win cover the bet.
    bool coversBet() const;
    void stateGameover();
    void stateReady();
    void stateLottery();
    void stateStopSet();
    void stateStopwait();
    void stateHitdisp();
    void stateNormalWinadd();
    void stateNormalGameend();
    void stateDoubleInit();
    void stateDoubleStopSet();
    void stateDoubleStopwait();
    void stateDoubleHitdisp();
    void stateDoubleWinadd();
    void stateDoubleEnd();
    void statePayout();
    void stateGameend();

    // Feature series (butterfly bonus, butterfly bingo, complete bonus).
    // The three feature series: the butterfly bonus (its butterflies stay on the block for every
    // spin), the butterfly bingo (ten spins on the butterfly-rich strip) and the complete bonus
    // (five spins on the second strip). They run one course of seven states; the table says
    // where they differ.
    struct FeatureSeries {
        enum class Kind { Butterfly, Bingo, Complete };
        Kind kind;
        int init, lottery, stopSet, stopWait, showHits, countUp, end;
        int spins;        // free games the series sets at its start (0: those already won)
        int reelKind;     // the strip set its reels spin on (the butterfly bonus keeps its own)
        SoundSlot music;  // its music (none: the butterfly bonus tints the backdrop instead)
        std::array<int, 5> record::GameScreenState::*statistic;
        int winaddWait;  // ticks between the count-up and the next spin or the end
    };
    static const std::array<FeatureSeries, 3> kFeatureSeries;
    static const FeatureSeries* seriesOf(int state);
    void runFeatureSeries(const FeatureSeries& series);
    void featureLottery(int nextState);
    void featureEvaluate(int nextState);
    void featureWinadd(std::array<int, 5>& statistic, int endState, int lotteryState, int endWait);
    void featureEnd();
    void featureFinish();
    bool featureMayBegin();

    // Releases reels waiting in their final stop phase, in release order; a garden landing sends
    // out a butterfly piece and ends the tick. `panelFirst` reads the panel symbol first (the
    // butterfly bonus). True when a piece was sent out.
    bool releaseReels(bool panelFirst);
    void markBetInit();
    bool chkComp() const;
    bool chkBingo() const;
    void add(int& field, int amount);

    record::GameScreenState& rec_;
    record::SaveDataState& save_;
    reels::ReelRules& reels_;
    RoundStage& stage_;
    DoubleSelectObj& selector_;
    services::Random& random_;
    services::Clock& clock_;
};

}  // namespace nf::session
