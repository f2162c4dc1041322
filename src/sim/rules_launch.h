#pragma once
// RulesLaunch: one launch of the game without presentation or frames, for the rules-only
// simulator. It owns everything a launch keeps (session record, balance, reel record, bingo card,
// random source, fake clock) and drives the game's own round state machine (GameRound) one 32 ms
// tick at a time through a RulesStage, in auto play at a fixed bet.
//
// Only the order of the round's outside world is written here: ticks whose only work is to count
// down `waitTime` are passed in one step; turning reels land (ReelRules::landAll) on the tick on
// which the round first polls them, in that tick's state; the double-up offer is answered by the
// policy; a splash reloads the play scene (fresh per-scene fields of the round and the duel
// selector, the tapes and held butterflies for the saved state). The clock runs on the time the
// screen would take: the ticks, the reels' turning, the pieces' fades and the draw's roll.
//
// Waits whose outcome the rules fix in advance are answered in closed form: a count-up's ticks
// (the win into WIN, a feature's win, the payout into the balance) are counted and added at once,
// the 100 ms beats of a stretch of time at once (with the coins they throw), a piece's fade by
// PieceFade. Setup::closedForm false plays each of those tick by tick, beat by beat and frame by
// frame instead, as the screen does; both give the same records and the same clock.
//
// The balance is a bottomless wallet: when it cannot cover the bet it is refilled, and it is
// kept below the 32-bit range, so the simulation never stalls on credit and never wraps it.
// Without it (Setup::bottomless false) a launch plays a fresh game's credits alone, for as long as
// they cover the bet.
#include <cstdint>
#include <optional>

#include "bingo/bingo_state.h"
#include "platform/services/mt_random.h"
#include "record/game_screen_state.h"
#include "record/save_data_state.h"
#include "reels/reel_manager_3d_state.h"
#include "reels/reel_rules.h"
#include "session/double_select_obj.h"
#include "session/game_round.h"
#include "sim/record_counters.h"
#include "sim/rules_stage.h"
#include "sim/sim_clock.h"
#include "sim/sim_launch.h"

namespace nf::sim {

class RulesLaunch : public SimLaunch {
  public:
    static constexpr std::int64_t kTick = SimClock::kPerSecond * 32 / 1000;  // one game tick
    static constexpr std::int64_t kBeat = SimClock::kPerSecond / 10;  // the controller's beat
    static constexpr int kWalletTopUp = 1'000'000;
    static constexpr int kWalletCeiling = 1'000'000'000;
    // Ticks a reel spends starting and braking beyond its turning at full speed.
    static constexpr int kReelSettleTicks = 12;
    // A round still not back at rest after this many ticks is stuck: a fault of the rules.
    static constexpr std::int64_t kStuckTicks = 10'000'000;

    struct Setup {
        std::uint32_t seed = 1;
        int bet = record::GameScreenState::kBetMin;
        int doubleLimit = 0;
        services::DateTime clockStart;
        bool closedForm = true;  // false: every tick, beat and fade frame played one by one
        // false: a fresh game's own credits, never refilled (see coversBet)
        bool bottomless = true;
    };

    explicit RulesLaunch(const Setup& setup);
    RulesLaunch(const RulesLaunch&) = delete;
    RulesLaunch& operator=(const RulesLaunch&) = delete;

    // Plays one charged spin and its whole round (features, double-up by the policy, payout)
    // until the machine is at rest again; returns what the round did to the record.
    // Throws std::runtime_error when the round does not come back to rest.
    RecordCounters playSpin() override;
    // Whether the credits can pay for the next spin (always, with a bottomless wallet).
    bool coversBet() const { return std::int64_t{save_.credit} + rec_.win >= rec_.bet; }
    void addEvents(SpinTally& tally) const override;

    const record::GameScreenState& record() const { return rec_; }
    const record::SaveDataState& balance() const { return save_; }
    const RulesStage& stage() const { return stage_; }
    services::DateTime now() const { return clock_.now(); }
    std::int64_t ticks() const { return ticks_; }
    const session::GameRound& round() const { return *round_; }
    std::int64_t topUps() const { return topUps_; }

  private:
    void tick();
    // A count-up's remaining ticks at once, when the round is in one; false otherwise.
    bool countUpAtOnce();
    // Screen time passes: the clock and the time towards the next beat. While no coin is left to
    // throw, a beat only advances the blink counter, so the beats of that time are left in
    // `beat_` and counted at once by settleBeats (before the coins can change, before a reload
    // and at the end of a spin); with coins left, or played beat by beat, they are counted now.
    void passTime(std::int64_t units) {
        clock_.pass(units);
        beat_ += units;
        if ((round_->coinCount > 0 || !setup_.closedForm) && beat_ >= kBeat)
            passBeats();
    }
    void settleBeats() {
        if (beat_ >= kBeat)
            passBeats();
    }
    void passBeats();
    void reloadScene();
    void answerButtons();
    void fillWallet();
    bool atRest() const;
    bool turningWithAim() const;
    void land(int state);
    // Ticks until the round has charged the game after `games` (when given) and then until it
    // is at rest again; throws once either stretch looks stuck.
    void runToRest(std::optional<int> games);

    Setup setup_;
    record::GameScreenState rec_;
    record::SaveDataState save_;
    reels::ReelManager3DState reelState_;
    bingo::BingoState bingo_;
    services::MtRandom random_;
    SimClock clock_;
    reels::ReelRules reels_;
    RulesStage stage_;
    session::DoubleSelectObj selector_;
    std::optional<session::GameRound> round_;
    std::int64_t beat_ = 0;  // time since the last beat counted
    std::int64_t ticks_ = 0;
    std::int64_t aimTick_ = -1;  // tick on which the turning reels got their aims, -1 none
    std::int64_t topUps_ = 0;
    RecordCounters::Raw counted_{};  // the record's counters when the last spin ended
};

}  // namespace nf::sim
