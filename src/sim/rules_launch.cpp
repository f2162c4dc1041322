#include "sim/rules_launch.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "bingo/bingo_card.h"
#include "record/wrap_int.h"
#include "sim/spin_tally.h"

namespace nf::sim {

using namespace session;

namespace {

// A set of round states as the bits of a word, so that asking whether a state is in it is one
// bit test instead of a chain of compares.
constexpr std::uint64_t stateSet(std::initializer_list<int> states) {
    std::uint64_t set = 0;
    for (const int s : states)
        set |= 1ULL << s;
    return set;
}

constexpr bool inSet(std::uint64_t set, int state) {
    return state >= 0 && state < 64 && ((set >> state) & 1) != 0;
}

// States whose every step waits for `waitTime` to run out before anything else: the ticks in
// between do nothing and can be passed in one step.
constexpr std::uint64_t kCountsDownOnly = stateSet({
    record::RoundState::Gameover,
    record::RoundState::Ready,
    record::RoundState::Lottery,
    record::RoundState::StopSet,
    record::RoundState::Hitdisp,
    record::RoundState::NormalWinadd,
    record::RoundState::NormalGameend,
    record::RoundState::DoubleInit,
    record::RoundState::DoubleHitdisp,
    record::RoundState::DoubleEnd,
    record::RoundState::ScatterGameInit,
    record::RoundState::ScatterGameLottery,
    record::RoundState::ScatterGameStopSet,
    record::RoundState::ScatterGameHitdisp,
    record::RoundState::ScatterGameEnd,
    record::RoundState::WildGameInit,
    record::RoundState::WildGameLottery,
    record::RoundState::WildGameStopSet,
    record::RoundState::WildGameHitdisp,
    record::RoundState::WildGameEnd,
    record::RoundState::FreeGame2Init,
    record::RoundState::FreeGame2Lottery,
    record::RoundState::FreeGame2StopSet,
    record::RoundState::FreeGame2Hitdisp,
    record::RoundState::FreeGame2End,
    record::RoundState::Gameend,
});

// States in which the round polls the turning reels: on screen the reels come to rest while the
// round sits in these, so that is the state they land in.
constexpr std::uint64_t kPollsReels = stateSet({
    record::RoundState::StopSet,
    record::RoundState::Stopwait,
    record::RoundState::DoubleStopwait,
    record::RoundState::ScatterGameStopSet,
    record::RoundState::ScatterGameStopwait,
    record::RoundState::WildGameStopwait,
    record::RoundState::FreeGame2Stopwait,
});

// States with a count-up: the win into WIN, a feature spin's win, the payout into the balance.
constexpr std::uint64_t kCountUpStates =
    1ULL << record::RoundState::NormalWinadd | 1ULL << record::RoundState::ScatterGameWinadd |
    1ULL << record::RoundState::WildGameWinadd | 1ULL << record::RoundState::FreeGame2Winadd |
    1ULL << record::RoundState::Payout;
// States a step that gives the reels their aims moves to: the normal game's lottery, the feature
// spins' and the duel's wait for the reels.
constexpr std::uint64_t kAimedStates =
    1ULL << record::RoundState::Lottery | 1ULL << record::RoundState::ScatterGameStopSet |
    1ULL << record::RoundState::WildGameStopSet | 1ULL << record::RoundState::FreeGame2StopSet |
    1ULL << record::RoundState::DoubleStopwait;

bool countsUp(int s) {
    return inSet(kCountUpStates, s);
}

// What a tick asks of a state, one bit for each set above, so that a tick looks a state up once.
constexpr unsigned kCountsUp = 1, kCountsDown = 2, kPolls = 4, kAimed = 8;
constexpr std::array<std::uint8_t, 64> kStateTraits = [] {
    std::array<std::uint8_t, 64> traits{};
    for (int s = 0; s < 64; ++s)
        traits[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(
            (inSet(kCountUpStates, s) ? kCountsUp : 0U) |
            (inSet(kCountsDownOnly, s) ? kCountsDown : 0U) | (inSet(kPollsReels, s) ? kPolls : 0U) |
            (inSet(kAimedStates, s) ? kAimed : 0U));
    return traits;
}();

unsigned traitsOf(int state) {
    return static_cast<unsigned>(state) < kStateTraits.size()
               ? kStateTraits[static_cast<std::size_t>(state)]
               : 0;
}

}  // namespace

RulesLaunch::RulesLaunch(const Setup& setup)
    : setup_(setup),
      random_(setup.seed),
      clock_(setup.clockStart),
      reels_(reelState_),
      stage_(rec_, reels_, bingo_, random_, setup.closedForm) {
    // A fresh game: reels at random positions, a card dealt, auto play at the chosen bet.
    reels::ReelRules::setRandomPos(reelState_, random_);
    bingo::BingoCard card(bingo_);
    if (!card.cardIsFresh())
        card.dealRandomCard(random_);
    rec_.bet = setup.bet;
    rec_.autoPlay = true;
    reloadScene();
    counted_ = RecordCounters::raw(rec_);
}

void RulesLaunch::reloadScene() {
    // The round's and the selector's fields live with the play scene and start afresh; the time
    // towards the next beat runs on.
    if (round_)
        settleBeats();
    round_.emplace(rec_, save_, reels_, stage_, selector_, random_, clock_);
    selector_.reset();
    // What the play controller restores for the state it finds: the tapes of the series and the
    // butterflies that a butterfly bonus keeps on the block.
    GameRound::restoreReels(rec_, reels_);
    round_->sceneStart();
}

void RulesLaunch::passBeats() {
    const std::int64_t beats = beat_ / kBeat;
    beat_ -= beats * kBeat;
    if (!setup_.closedForm) {
        for (std::int64_t i = 0; i < beats; ++i)
            round_->tick100Ms();
        return;
    }
    // Each beat advances the blink counter and, while coins are left, throws three.
    if (round_->coinCount > 0) {
        const std::int64_t throwing = std::min<std::int64_t>(beats, (round_->coinCount + 2) / 3);
        round_->coinCount -= static_cast<int>(3 * throwing);
    }
    round_->lampBeat = record::wrapAdd(round_->lampBeat, static_cast<int>(beats));
}

bool RulesLaunch::countUpAtOnce() {
    // The count-up's tick adds the step its table gives for what remains and throws a coin or
    // plays a sound; nothing else on the screen moves meanwhile (no reel turning, no duel light).
    const int s = rec_.state;
    if (!countsUp(s) || aimTick_ >= 0 || selector_.isDisplaying())
        return false;
    std::int64_t remaining = 0;
    bool coins = false;
    const bool feature = s == record::RoundState::ScatterGameWinadd ||
                         s == record::RoundState::WildGameWinadd ||
                         s == record::RoundState::FreeGame2Winadd;
    if (s == record::RoundState::NormalWinadd || feature) {
        // The normal count-up waits for waitTime to run out first.
        if ((s == record::RoundState::NormalWinadd && rec_.waitTime >= 1) ||
            rec_.originalWin == 0 || rec_.win >= rec_.originalWin || rec_.win < 0)
            return false;
        remaining = std::int64_t{rec_.originalWin} - rec_.win;
        coins = feature ? rec_.originalWin / rec_.bet >= GameRound::kFeatureCoinsFrom
                        : rec_.originalWin / rec_.bet > GameRound::kWinCoinsAbove;
    } else if (s == record::RoundState::Payout) {
        if (rec_.win == 0 || rec_.paid >= rec_.win || rec_.paid < 0)
            return false;
        remaining = std::int64_t{rec_.win} - rec_.paid;
        coins = rec_.originalWin / rec_.bet > GameRound::kPayoutCoinsAbove;
    } else {
        return false;
    }
    if (turningWithAim())
        return false;

    // Ticks of the count-up: whole steps of each band until what remains is down to its `above`.
    const auto ticksFor = [remaining](const auto& bands) {
        std::int64_t left = remaining, n = 0;
        for (const GameRound::CountUpBand& b : bands) {
            if (left <= b.above)
                continue;
            const std::int64_t k = (left - b.above + b.step - 1) / b.step;
            n += k;
            left -= k * b.step;
        }
        return n;
    };
    const std::int64_t n = s == record::RoundState::NormalWinadd ? ticksFor(GameRound::kWinCountUp)
                           : s == record::RoundState::Payout ? ticksFor(GameRound::kPayoutCountUp)
                                                             : ticksFor(GameRound::kFeatureCountUp);
    const int amount = static_cast<int>(remaining);
    switch (s) {
        case record::RoundState::NormalWinadd:
            rec_.win = record::wrapAdd(rec_.win, amount);
            break;
        case record::RoundState::Payout:
            save_.credit = record::wrapAdd(save_.credit, amount);
            rec_.paid = record::wrapAdd(rec_.paid, amount);
            rec_.datasNormal[4] = record::wrapAdd(rec_.datasNormal[4], amount);
            break;
        case record::RoundState::ScatterGameWinadd:
            rec_.datasScatterGame[1] = record::wrapAdd(rec_.datasScatterGame[1], amount);
            rec_.win = record::wrapAdd(rec_.win, amount);
            break;
        case record::RoundState::WildGameWinadd:
            rec_.datasWildGame[1] = record::wrapAdd(rec_.datasWildGame[1], amount);
            rec_.win = record::wrapAdd(rec_.win, amount);
            break;
        default:
            rec_.datasFreeGame2[1] = record::wrapAdd(rec_.datasFreeGame2[1], amount);
            rec_.win = record::wrapAdd(rec_.win, amount);
            break;
    }
    ticks_ += n;
    rec_.waitTime -= static_cast<float>(n);
    if (!coins) {
        passTime(n * kTick);
        return true;
    }
    // A coin each tick, before the tick's time passes; the beat that falls in tick i (the first
    // tick whose end reaches it) throws three while any are left.
    const std::int64_t end = beat_ + n * kTick;
    std::int64_t thrown = 0;
    for (std::int64_t at = kBeat; at <= end; at += kBeat) {
        const std::int64_t i = (at - beat_ + kTick - 1) / kTick;
        if (round_->coinCount + i - thrown > 0)
            thrown += 3;
    }
    const int coinsAfter = static_cast<int>(round_->coinCount + n - thrown);
    round_->coinCount = 0;  // the beats below only advance the blink counter: coins are counted
    passTime(n * kTick);
    settleBeats();
    round_->coinCount = coinsAfter;
    return true;
}

bool RulesLaunch::turningWithAim() const {
    for (int i = 0; i < reels::ReelRules::CT_REEL; ++i) {
        const int rs = reelState_.reelTable[i][reels::ReelManager3DState::Slot::State];
        if (rs != reels::ReelRules::RS_OFF && rs != reels::ReelRules::RS_STOP3 && reels_.hasAim(i))
            return true;
    }
    return false;
}

void RulesLaunch::land(int state) {
    // The reels' turning takes screen time: the longest aim at full speed, plus start and brake,
    // less the ticks that have passed since the aims were given.
    int maxAim = 0;
    for (int i = 0; i < reels::ReelRules::CT_REEL; ++i)
        if (reels_.hasAim(i))
            maxAim =
                std::max(maxAim, reelState_.reelTable[i][reels::ReelManager3DState::Slot::AimPos]);
    const std::int64_t turning =
        std::int64_t{maxAim} * reels::ReelRules::ZH / reels::ReelRules::kSpinSpeed4 +
        kReelSettleTicks;
    const std::int64_t spent = ticks_ - aimTick_;
    if (turning > spent)
        passTime((turning - spent) * kTick);
    reels_.landAll(state);
    aimTick_ = -1;
}

void RulesLaunch::tick() {
    // Only a count-up throws coins: the beats so far are counted before one can, at once or
    // by the round's step.
    const int s = rec_.state;
    const unsigned traits = traitsOf(s);
    const bool countingUp = (traits & kCountsUp) != 0;
    if (countingUp) {
        settleBeats();
        if (setup_.closedForm && countUpAtOnce())
            return;
    }
    ++ticks_;
    if ((traits & kCountsDown) != 0 && rec_.waitTime >= 1) {
        const int n = static_cast<int>(rec_.waitTime);
        rec_.waitTime -= static_cast<float>(n);
        ticks_ += n;
        passTime(n * kTick);
    }
    rec_.waitTime -= 1.0f;
    if (aimTick_ >= 0 && (traits & kPolls) != 0)
        land(s);
    if (countingUp)
        settleBeats();
    round_->gameControl();
    round_->doubleSelectMove();
    // Reels get their aims only from a step into one of kAimedStates; the stepped launch looks
    // at them after every tick.
    if (aimTick_ < 0 &&
        (((traitsOf(rec_.state) & kAimed) != 0 && rec_.state != s) || !setup_.closedForm) &&
        turningWithAim())
        aimTick_ = ticks_;
    passTime(kTick + stage_.takeTime());
    if (stage_.takeReload())
        reloadScene();
    answerButtons();
}

void RulesLaunch::answerButtons() {
    if (rec_.state == record::RoundState::DoubleLottery) {
        if (setup_.doubleLimit > 0 && rec_.doubleTry < setup_.doubleLimit)
            round_->onClickChallengeButton();
        else
            round_->onClickCollectButton();
    } else if (rec_.state == record::RoundState::DoubleStopSet && !selector_.isSelected()) {
        round_->onClickYouButton(random_.range(0, 2));
    }
}

void RulesLaunch::fillWallet() {
    if (!setup_.bottomless)
        return;
    if (!coversBet()) {
        save_.credit += kWalletTopUp;
        ++topUps_;
    }
    if (save_.credit > kWalletCeiling)
        save_.credit -= kWalletCeiling / 2;
}

bool RulesLaunch::atRest() const {
    return rec_.state == record::RoundState::Gameover || rec_.state == record::RoundState::Ready;
}

void RulesLaunch::runToRest(std::optional<int> games) {
    // One loop for both stretches, so that the tick is played from one place.
    bool charging = games.has_value();
    std::int64_t n = 0;
    for (;;) {
        if (charging && rec_.datasNormal[0] != *games) {
            charging = false;
            n = 0;
        }
        if (!charging && atRest())
            return;
        tick();
        if (++n > kStuckTicks)
            throw std::runtime_error("the round did not come back to rest; stuck in state " +
                                     std::to_string(rec_.state));
    }
}

RecordCounters RulesLaunch::playSpin() {
    fillWallet();
    const int games = rec_.datasNormal[0];
    // Auto play starts the charged game; the round then runs to rest.
    runToRest(games);
    if (setup_.doubleLimit > 0 && rec_.win > 0) {
        round_->onClickDoubleButton();
        passTime(stage_.takeTime());
        if (stage_.takeReload())
            reloadScene();
        runToRest(std::nullopt);
    }
    settleBeats();
    // Nothing touches the record between spins: this spin's end is the next one's start.
    const RecordCounters::Raw after = RecordCounters::raw(rec_);
    const RecordCounters done = RecordCounters::between(counted_, after);
    counted_ = after;
    return done;
}

void RulesLaunch::addEvents(SpinTally& tally) const {
    tally.bingoDraws += stage_.bingoDraws;
    tally.bingoLines += stage_.bingoLines;
    tally.dayBonuses += stage_.dayBonuses;
    tally.topUps += topUps_;
}

}  // namespace nf::sim
