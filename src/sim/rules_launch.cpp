#include "sim/rules_launch.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "bingo/bingo_card.h"
#include "sim/spin_tally.h"

namespace nf::sim {

using namespace session;

namespace {

// States whose every step waits for `waittm` to run out before anything else: the ticks in
// between do nothing and can be passed in one step.
bool countsDownOnly(int s) {
    switch (s) {
        case record::RoundState::Gameover:
        case record::RoundState::Ready:
        case record::RoundState::Lottery:
        case record::RoundState::StopSet:
        case record::RoundState::Hitdisp:
        case record::RoundState::NormalWinadd:
        case record::RoundState::NormalGameend:
        case record::RoundState::DoubleInit:
        case record::RoundState::DoubleHitdisp:
        case record::RoundState::DoubleEnd:
        case record::RoundState::ScatterGameInit:
        case record::RoundState::ScatterGameLottery:
        case record::RoundState::ScatterGameStopSet:
        case record::RoundState::ScatterGameHitdisp:
        case record::RoundState::ScatterGameEnd:
        case record::RoundState::WildGameInit:
        case record::RoundState::WildGameLottery:
        case record::RoundState::WildGameStopSet:
        case record::RoundState::WildGameHitdisp:
        case record::RoundState::WildGameEnd:
        case record::RoundState::FreeGame2Init:
        case record::RoundState::FreeGame2Lottery:
        case record::RoundState::FreeGame2StopSet:
        case record::RoundState::FreeGame2Hitdisp:
        case record::RoundState::FreeGame2End:
        case record::RoundState::Gameend:
            return true;
        default:
            return false;
    }
}

// States in which the round polls the turning reels: on screen the reels come to rest while the
// round sits in these, so that is the state they land in.
bool pollsReels(int s) {
    switch (s) {
        case record::RoundState::StopSet:
        case record::RoundState::Stopwait:
        case record::RoundState::DoubleStopwait:
        case record::RoundState::ScatterGameStopSet:
        case record::RoundState::ScatterGameStopwait:
        case record::RoundState::WildGameStopwait:
        case record::RoundState::FreeGame2Stopwait:
            return true;
        default:
            return false;
    }
}

}  // namespace

RulesLaunch::RulesLaunch(const Setup& setup)
    : setup_(setup),
      random_(setup.seed),
      clock_(setup.clockStart),
      reels_(reelState_),
      stage_(rec_, reels_, bingo_, random_) {
    // A fresh game: reels at random positions, a card dealt, auto play at the chosen bet.
    reels::ReelRules::setRandomPos(reelState_, random_);
    bingo::BingoCard card(bingo_);
    if (!card.chkbingoinit())
        card.setrandamcard(random_);
    rec_.bet = setup.bet;
    rec_.autoFl = true;
    reloadScene();
}

void RulesLaunch::reloadScene() {
    // The round's and the selector's fields live with the play scene and start afresh.
    round_.emplace(rec_, save_, reels_, stage_, selector_, random_, clock_);
    selector_.reset();
    // What the play controller restores for the state it finds: the tapes of the series and the
    // butterflies that a butterfly bonus keeps on the block.
    GameRound::restoreReels(rec_, reels_);
    round_->sceneStart();
}

void RulesLaunch::passTime(double seconds) {
    clock_.advance(seconds);
    beat_ += seconds;
    while (beat_ >= kBeat) {
        if (round_->coinnum <= 0) {
            // With no coins left to throw a beat only advances the blink counter: take the
            // remaining beats at once.
            const int n = static_cast<int>(beat_ / kBeat);
            round_->lampMusk += n;
            beat_ -= n * kBeat;
            break;
        }
        beat_ -= kBeat;
        round_->tick100ms();
    }
}

bool RulesLaunch::turningWithAim() const {
    for (int i = 0; i < reels::ReelRules::CT_REEL; ++i) {
        const int rs = reelState_.flreel[i][reels::ReelManager3DState::Slot::State];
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
                std::max(maxAim, reelState_.flreel[i][reels::ReelManager3DState::Slot::AimPos]);
    const std::int64_t turning =
        std::int64_t{maxAim} * reels::ReelRules::ZH / reels::ReelRules::kSpinSpeed4 +
        kReelSettleTicks;
    const std::int64_t spent = ticks_ - aimTick_;
    if (turning > spent)
        passTime(static_cast<double>(turning - spent) * kTick);
    reels_.landAll(state);
    aimTick_ = -1;
}

void RulesLaunch::tick() {
    ++ticks_;
    const int s = rec_.state;
    if (countsDownOnly(s) && rec_.waittm >= 1) {
        const int n = static_cast<int>(rec_.waittm);
        rec_.waittm -= static_cast<float>(n);
        ticks_ += n;
        passTime(n * kTick);
    }
    rec_.waittm -= 1.0f;
    if (aimTick_ >= 0 && pollsReels(s))
        land(s);
    round_->gameControl();
    round_->doubleSelectMove();
    if (aimTick_ < 0 && turningWithAim())
        aimTick_ = ticks_;
    passTime(kTick + stage_.takeSeconds());
    if (stage_.takeReload())
        reloadScene();
    answerButtons();
}

void RulesLaunch::answerButtons() {
    if (rec_.state == record::RoundState::DoubleLottery) {
        if (setup_.doubleLimit > 0 && rec_.doubleTry < setup_.doubleLimit)
            round_->OnClickChallengeButton();
        else
            round_->OnClickCollectButton();
    } else if (rec_.state == record::RoundState::DoubleStopSet && !selector_.isSelected()) {
        round_->OnClickYouButton(random_.range(0, 2));
    }
}

void RulesLaunch::fillWallet() {
    if (std::int64_t{save_.credit} + rec_.win < rec_.bet) {
        save_.credit += kWalletTopUp;
        ++topUps_;
    }
    if (save_.credit > kWalletCeiling)
        save_.credit -= kWalletCeiling / 2;
}

bool RulesLaunch::atRest() const {
    return rec_.state == record::RoundState::Gameover || rec_.state == record::RoundState::Ready;
}

void RulesLaunch::runWhile(bool (*keepGoing)(const RulesLaunch&, int), int arg) {
    std::int64_t n = 0;
    while (keepGoing(*this, arg)) {
        tick();
        if (++n > kStuckTicks)
            throw std::runtime_error("the round did not come back to rest; stuck in state " +
                                     std::to_string(rec_.state));
    }
}

RecordCounters RulesLaunch::playSpin() {
    fillWallet();
    const RecordCounters before = RecordCounters::of(rec_);
    const int games = rec_.datasNormal[0];
    // Auto play starts the charged game; the round then runs to rest.
    runWhile([](const RulesLaunch& l, int g) { return l.rec_.datasNormal[0] == g; }, games);
    runWhile([](const RulesLaunch& l, int) { return !l.atRest(); }, 0);
    if (setup_.doubleLimit > 0 && rec_.win > 0) {
        round_->OnClickdoubleButton();
        passTime(stage_.takeSeconds());
        if (stage_.takeReload())
            reloadScene();
        runWhile([](const RulesLaunch& l, int) { return !l.atRest(); }, 0);
    }
    return RecordCounters::of(rec_).since(before);
}

void RulesLaunch::addEvents(SpinTally& tally) const {
    tally.bingoDraws += stage_.bingoDraws;
    tally.bingoLines += stage_.bingoLines;
    tally.dayBonuses += stage_.dayBonuses;
    tally.topUps += topUps_;
}

}  // namespace nf::sim
