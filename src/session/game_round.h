#pragma once
// GameRound: the round state machine of the play controller. One call of gameControl() is one
// 32 ms game tick and runs exactly one step of the state found in the record's `state`: the
// normal game (0-9), the double-up duel (10-16), the three feature series (24-34 butterfly bonus,
// 35-42 butterfly bingo, 51-58 complete bonus) and the shared payout and round end (59, 60).
// Every wait is a count of ticks in `waittm` or a poll of the reels or the stage; the buttons
// only check their acceptance rule and change fields that the next tick acts on.
//
// The round owns no scene objects. It reads and writes the session record and the credit
// balance, commands the reel rules, and starts or polls the rest of the play screen through
// RoundStage. Its own fields (lampMusk, coinnum, betInit, atari, atarikind) live with the play
// scene and start afresh with each reload.
#include <array>
#include <string_view>

#include "platform/engine/math.h"
#include "record/game_screen_state.h"
#include "record/save_data_state.h"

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
    // Reel release order: the order in which the reels come to rest.
    static constexpr std::array<int, 9> kReleaseOrder = {3, 4, 5, 2, 8, 7, 6, 0, 1};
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

    GameRound(record::GameScreenState& record, record::SaveDataState& save, reels::ReelRules& reels,
              RoundStage& stage, DoubleSelectObj& selector, services::Random& random,
              services::Clock& clock);

    // One game tick: one step of the state machine.
    void gameControl();
    // After gameControl on every tick: the duel's running light (sound and markers).
    void doubleSelectMove();
    // The 100 ms beat of the play controller's clock: the blink counter, and one coin thrown
    // for every three count-up steps of a large win. True when a coin is to be thrown now.
    bool tick100ms();

    // --- buttons (ignored outside their states) ---
    // START: starts a spin when ready; pressed while the round winds down (Gameend, Gameover)
    // it is kept, once, and taken as soon as the round is ready.
    void OnClickStartButton();
    void OnClickstopButton();
    void OnClickBetButton();
    void OnClickAutoButton();
    void OnClickdoubleButton();
    void OnClickCollectButton();
    void OnClickChallengeButton();
    void OnClickYouButton(int num);

    // A charged normal game: collects the last win, charges the bet, saves idle, starts the reels
    // and fixes the outcome.
    void nomalGameStart();
    // Stakes the waiting win in the double-up duel; reloads the play scene.
    void doubleStart();
    // A random pastel background.
    engine::Color setBackcolorrand();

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
    int lampMusk = 0;
    int coinnum = 0;
    bool betInit = false;
    int atari = 0;
    int atarikind = 0;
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
    void stateDoubleLottery();
    void stateDoubleStopSet();
    void stateDoubleStopwait();
    void stateDoubleHitdisp();
    void stateDoubleWinadd();
    void stateDoubleEnd();
    void statePayout();
    void stateGameend();

    // Feature series (butterfly bonus, butterfly bingo, complete bonus).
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
