#include "reels/reel_rules.h"

#include <cstdint>

#include "platform/services/random.h"
#include "reels/reel_view.h"

namespace nf::reels {

namespace {

using C = ReelConsts;

// The round states in which a reel that comes to rest turns itself off after its pause: the
// double-up, the butterfly bingo and the complete bonus (except their stop-set states, where the
// play controller collects the reels) and the payout.
constexpr std::array<int, 21> kSelfStopStates = {10, 11, 13, 14, 15, 16, 35, 36, 38, 39, 40,
                                                 41, 42, 51, 52, 54, 55, 56, 57, 58, 59};
// The same states as the bits of a word (every state is below 64), asked once per frame.
constexpr std::uint64_t kSelfStopSet = [] {
    std::uint64_t set = 0;
    for (const int state : kSelfStopStates)
        set |= std::uint64_t{1} << state;
    return set;
}();

// Garden nudge bands over a draw in 0..99.
constexpr int kNudgeBack2 = 15, kNudgeForward2 = 30, kNudgeBack1 = 50, kNudgeForward1 = 70;

// rControl: a start offset, then each reel 5..8 symbols after the previous one.
constexpr int kNormalBase = 9, kNormalBaseSpread = 9, kNormalGap = 5, kNormalGapSpread = 3;
// rsControl: gaps that widen along the order.
constexpr int kScatterBase = 5, kScatterBaseSpread = 9, kScatterGap = 3, kScatterGapSpread = 2;
// rwControl and rDControl: a start offset of 5..14, then gaps of 9 - n + 0..2.
constexpr int kRandomBaseSpread = 9, kRandomBase = 5, kRandomGapSpread = 2;

}  // namespace

// ---------------------------------------------------------------- starts

void ReelRules::startReel(int i) {
    auto& r = s_.reelTable[i];
    r[S::Slot::State] = RS_SP_UP;
    r[S::Slot::SpeedCount] = kStartSpeedCont;
    r[S::Slot::AddStep] = kSpinSpeed1;
    r[S::Slot::AimPos] = kNoAim;
    r[S::Slot::AfterHit] = 0;
    r[S::Slot::AfterGase] = 0;
}

void ReelRules::clearEvaluation() {
    clearLines();
    for (auto& l : s_.line)
        l.fill(0);
    ctAny7_.fill(0);
}

void ReelRules::allStart() {
    clearPanels();
    clearSmallSymbols();
    clearEvaluation();
    for (int i = 0; i < CT_REEL; ++i)
        startReel(i);
}

void ReelRules::setReelStart(int i) {
    startReel(i);
    setPanel(i, C::Z_B, 0);
}

void ReelRules::doubleStart() {
    clearPanels();
    clearEvaluation();
    for (int i = 0; i < 3; ++i)
        startReel(i);
}

void ReelRules::scatterStart() {
    for (int i = 0; i < CT_REEL; ++i) {
        if ((stoppedSymbol(i, 1) & C::YAKU_ANYBUT) != 0) {
            if (rs(i) != RS_OFF)
                s_.reelTable[i][S::Slot::State] = RS_OFF;
        } else {
            setReelStart(i);
        }
    }
    clearEvaluation();
}

void ReelRules::returnScatters() {
    for (int i = 0; i < CT_REEL; ++i) {
        const int z = stoppedSymbol(i, 1);
        if ((z & C::YAKU_ANYBUT) != 0)
            setPanel(i, z, 0);
    }
}

// ---------------------------------------------------------------- the per-frame step

bool ReelRules::stopsByItself(int gameState) {
    return gameState >= 0 && gameState < 64 && ((kSelfStopSet >> gameState) & 1) != 0;
}

void ReelRules::addStep(int i, int n, float deltaTime) {
    const int a = static_cast<int>(deltaTime / kReferenceFrame * static_cast<float>(n));
    if (a < n)
        n = a;
    addSteplast(i, n);
}

void ReelRules::addSteplast(int i, int n) {
    auto& r = s_.reelTable[i];
    r[S::Slot::AddStep] = n;
    if (n < 0 && r[S::Slot::Step] + n < 0)
        r[S::Slot::Step] += RE;
    r[S::Slot::Step] = (r[S::Slot::Step] + n) % RE;
    const int old = r[S::Slot::Pos];
    r[S::Slot::Pos] = r[S::Slot::Step] / ZH;
    if (r[S::Slot::Pos] != old && r[S::Slot::AimPos] != kNoAim && r[S::Slot::AimPos] > 0) {
        r[S::Slot::AimPos] -= 1;
    }
}

void ReelRules::controlReels(int gameState, float deltaTime) {
    for (int i = 0; i < CT_REEL; ++i) {
        auto& r = s_.reelTable[i];
        switch (r[S::Slot::State]) {
            case RS_SP_UP: {
                addStep(i, kSpinSpeed1, deltaTime);
                const int c = r[S::Slot::SpeedCount];
                r[S::Slot::SpeedCount] = c - 1;
                if (c < 0) {
                    r[S::Slot::SpeedCount] = 0;
                    r[S::Slot::State] = RS_ROUND;
                }
                break;
            }
            case RS_ROUND:
                addStep(i, kSpinSpeed4, deltaTime);
                if (r[S::Slot::AimPos] <= 3)
                    r[S::Slot::State] = RS_SP_DOWN;
                break;
            case RS_SP_DOWN:
                addStep(i, kSpinSpeed3, deltaTime);
                if (r[S::Slot::AimPos] <= 2)
                    r[S::Slot::State] = RS_SP_DOWN2;
                break;
            case RS_SP_DOWN2:
                addStep(i, kSpinSpeed2, deltaTime);
                if (r[S::Slot::AimPos] <= 1)
                    r[S::Slot::State] = RS_SP_DOWN3;
                break;
            case RS_SP_DOWN3: {
                const int f = r[S::Slot::Step] % ZH;
                if (f == ZH - 1) {
                    addStep(i, 1, deltaTime);
                    r[S::Slot::State] = RS_SP_DOWN4;
                } else if (f >= 92 && f <= 98) {
                    addStep(i, ZH - 1 - f, deltaTime);
                    r[S::Slot::State] = RS_SP_DOWN4;
                } else {
                    addStep(i, kSpinSpeed1, deltaTime);
                }
                break;
            }
            case RS_SP_DOWN4:
                r[S::Slot::State] = RS_STOP;
                addSteplast(i, (ZH - r[S::Slot::Step] % ZH) % ZH);
                r[S::Slot::Pos] = r[S::Slot::Step] / ZH;
                if (view_)
                    view_->reelSnapped(i);
                break;
            case RS_STOP:
                r[S::Slot::SpeedCount] = kStopSpeedCont;
                r[S::Slot::State] = stopsByItself(gameState) ? RS_STOP2 : RS_STOP3;
                break;
            case RS_STOP2: {
                const int c = r[S::Slot::SpeedCount];
                r[S::Slot::SpeedCount] = c - 1;
                if (c < 0)
                    r[S::Slot::State] = RS_OFF;
                break;
            }
            default:  // RS_OFF, RS_STOP3 and the states nothing enters
                break;
        }
    }
}

void ReelRules::landAll(int gameState) {
    // The states of a reel turning towards its aim, as bits: one test per reel.
    constexpr unsigned kMoving = 1u << RS_SP_UP | 1u << RS_ROUND | 1u << RS_SP_DOWN |
                                 1u << RS_SP_DOWN2 | 1u << RS_SP_DOWN3 | 1u << RS_SP_DOWN4;
    const bool off = stopsByItself(gameState);
    for (int i = 0; i < CT_REEL; ++i) {
        auto& r = s_.reelTable[i];
        const int st = r[S::Slot::State];
        const bool moving = st >= 0 && st < 32 && ((kMoving >> st) & 1u) != 0;
        if (st == RS_STOP || st == RS_STOP2) {
            // Already on its symbol: only the hand-over is left.
            const bool selfOff = st == RS_STOP2 || off;
            r[S::Slot::SpeedCount] = selfOff ? -2 : kStopSpeedCont;
            r[S::Slot::State] = selfOff ? RS_OFF : RS_STOP3;
            continue;
        }
        if (!moving || !hasAim(i))
            continue;
        const int pos = C::wrapIndex(r[S::Slot::Pos] + r[S::Slot::AimPos], CTZ);
        r[S::Slot::Pos] = pos;
        r[S::Slot::Step] = pos * ZH;
        r[S::Slot::AimPos] = 0;
        r[S::Slot::AddStep] = 0;
        // RS_STOP sets the pause to 20; RS_STOP2 counts it down to -1 and then leaves it at -2.
        r[S::Slot::SpeedCount] = off ? -2 : kStopSpeedCont;
        r[S::Slot::State] = off ? RS_OFF : RS_STOP3;
    }
}

// ---------------------------------------------------------------- stop controls

int ReelRules::landingSymbol(int n) const {
    return stripSymbolAt(n, position(n) + s_.reelTable[n][S::Slot::AimPos]);
}

void ReelRules::gardenNudge(int n, int r) {
    if (r < kNudgeBack2) {
        aim(n) += 2;
    } else if (r < kNudgeForward2) {
        aim(n) -= 2;
    } else if (r < kNudgeBack1) {
        aim(n) += 1;
    } else if (r < kNudgeForward1) {
        aim(n) -= 1;
    }
}

void ReelRules::rControl(services::Random& random) {
    // Two draws kept only so that the random sequence stays the game's.
    (void)random.range(0, 7);
    (void)random.range(0, 2);
    int acc = kNormalBase + random.range(0, kNormalBaseSpread);
    for (const int n : kStopOrder) {
        if (rs(n) == RS_OFF || hasAim(n))
            continue;
        acc += kNormalGap + random.range(0, kNormalGapSpread);
        aim(n) = acc;
        if (landingSymbol(n) == C::Z_GARDEN)
            gardenNudge(n, random.range(0, 99));
    }
}

void ReelRules::rsControl(services::Random& random, float baseout) {
    int acc = kScatterBase + random.range(0, kScatterBaseSpread);
    for (int i = 0; i < CT_REEL; ++i) {
        const int n = kStopOrder[i];
        if (rs(n) == RS_OFF || hasAim(n))
            continue;
        acc += i + kScatterGap + random.range(0, kScatterGapSpread);
        aim(n) = acc;
        if (landingSymbol(n) == C::Z_GARDEN) {
            int r = random.range(0, 99);
            if (baseout > 95.0f) {
                r = random.range(0, 84);
            } else if (baseout > 85.0f) {
                r = random.range(0, 89);
            } else if (baseout < 70.0f) {
                r = random.range(0, 199);
            }
            gardenNudge(n, r);
        }
    }
}

bool ReelRules::anyWaitsForAim() const {
    for (int i = 0; i < CT_REEL; ++i)
        if (waitsForAim(i))
            return true;
    return false;
}

int ReelRules::turningCount() const {
    int n = 0;
    for (int i = 0; i < CT_REEL; ++i)
        if (rs(i) != RS_OFF)
            ++n;
    return n;
}

template <class Adjust>
void ReelRules::aimInRandomOrder(services::Random& random, Adjust&& adjust) {
    int acc = random.range(0, kRandomBaseSpread);
    int n = turningCount();
    if (n == 0)
        return;
    acc += kRandomBase;
    // A turning reel that already has an aim is counted but never drawn; stop once none is left
    // to draw rather than drawing for ever.
    while (n > 0 && anyWaitsForAim()) {
        int b = random.range(0, CT_REEL - 1);
        while (!waitsForAim(b))
            b = random.range(0, CT_REEL - 1);
        acc += CT_REEL - n + random.range(0, kRandomGapSpread);
        aim(b) = acc;
        adjust(b);
        --n;
    }
}

void ReelRules::rwControl(services::Random& random) {
    aimInRandomOrder(random, [](int) {});
}

void ReelRules::rDControl(services::Random& random, float basedoubleout, int doubleTry, int p,
                          int d) {
    constexpr float kLeanRate = 90.0f;
    constexpr int kLeanTries = 6;
    constexpr int kLeanBelow = 80, kBlankBelow = 70, kThirdBelow = 80;
    const bool lean = basedoubleout > kLeanRate || doubleTry > kLeanTries;
    aimInRandomOrder(random, [&](int b) {
        if (lean) {
            // Lean against the player: his reel on a blank or a fruit up to BAR, the dealer's
            // off the blank.
            if (random.range(0, 99) < kLeanBelow) {
                if (b == p) {
                    while (landingSymbol(b) > C::Z_BAR)
                        aim(b) += 1;
                } else if (b == d) {
                    while (landingSymbol(b) == C::Z_B)
                        aim(b) += 1;
                }
            }
        } else if (b == p || b == d) {
            if (landingSymbol(b) == C::Z_B && random.range(0, 99) < kBlankBelow)
                aim(b) += 1;
        } else {
            if (landingSymbol(b) != C::Z_B && random.range(0, 99) < kThirdBelow)
                aim(b) += 1;
        }
    });
}

void ReelRules::rQuick() {
    constexpr int kKeep = 7;
    for (int i = 0; i < CT_REEL; ++i) {
        auto& r = s_.reelTable[i];
        if (r[S::Slot::AimPos] < kKeep)
            continue;
        // Skipping s symbols and taking s off the aim keeps the landing position.
        const int s = kQuickStopFactor == 0.0f
                          ? 0
                          : static_cast<int>(static_cast<float>(r[S::Slot::AimPos] - kKeep) *
                                             kQuickStopFactor);
        r[S::Slot::AimPos] -= s;
        r[S::Slot::Step] = C::wrapIndex(r[S::Slot::Step] + ZH * s, RE);
        r[S::Slot::Pos] = r[S::Slot::Step] / ZH;
    }
}

// ---------------------------------------------------------------- kinds and positions

void ReelRules::setReelKind(int kind) {
    for (auto& r : s_.reelTable)
        r[S::Slot::ReelKind] = kind;
}

void ReelRules::setRandomPos(ReelManager3DState& state, services::Random& random) {
    // 31 is never drawn, although the strip has 32 positions.
    for (auto& r : state.reelTable) {
        r[S::Slot::Pos] = random.range(0, 30);
        r[S::Slot::Step] = r[S::Slot::Pos] * ZH;
    }
}

// ---------------------------------------------------------------- queries

bool ReelRules::chkReelAllStop() const {
    for (int i = 0; i < CT_REEL; ++i)
        if (rs(i) != RS_OFF)
            return false;
    return true;
}

bool ReelRules::chkReelAllStop3() const {
    for (int i = 0; i < CT_REEL; ++i)
        if (rs(i) != RS_OFF && rs(i) != RS_STOP3)
            return false;
    return true;
}

bool ReelRules::chkAllRound() const {
    for (int i = 0; i < CT_REEL; ++i)
        if (rs(i) <= 3)
            return false;
    return true;
}

bool ReelRules::chkisAllRound() const {
    for (int i = 0; i < CT_REEL; ++i)
        if (rs(i) >= 5)
            return false;
    return true;
}

int ReelRules::stripSymbolAt(int i, int j) const {
    // Positions are taken round the strip, so a position loaded out of range still reads a
    // symbol of the strip instead of memory beside it.
    return C::symbolAt(s_.reelTable[i][S::Slot::ReelKind], i, j);
}

int ReelRules::stoppedSymbol(int reelno, int umd) const {
    const int z = s_.panelSymbols[reelno][umd];
    return z != 0 ? z : getStopPic(reelno, umd);
}

// ---------------------------------------------------------------- panels and overlay

void ReelRules::setPanel(int reelno, int zugara, int status) {
    s_.panelSymbols[reelno][1] = zugara;
    if (view_)
        view_->panelSymbol(reelno, zugara, status);
}

void ReelRules::clearSmallSymbols() {
    for (int i = 0; i < CT_REEL; ++i)
        setPanel(i, C::Z_B, 0);
}

void ReelRules::clearPanels() {
    if (view_)
        view_->panelsOff();
}

void ReelRules::clearLines() {
    if (view_)
        view_->linesClear();
}

void ReelRules::reelClr() {
    for (auto& l : s_.line)
        l.fill(0);
    ctAny7_.fill(0);
    clearLines();
    clearPanels();
}

}  // namespace nf::reels
