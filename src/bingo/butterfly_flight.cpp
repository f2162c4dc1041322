/*
 * Computes butterfly motion as plain state and numbers, without touching a scene object.
 * startPiece resets a piece, pieceFrame then advances it once per frame and reports an event, and
 * wingBeat and drift supply the movement of a butterfly in flight.
 */
#include "bingo/butterfly_flight.h"

namespace nf::bingo {

int ButterflyFlight::spinsForKind(int kind) {
    if (kind >= 7)
        return 9;
    if (kind >= 4)
        return 7;
    return 5;
}

void ButterflyFlight::startPiece(int state, services::Random& random) {
    fade = 0;
    st = state;
    fadeStep = kFadeInMin + random.rangeReal(0.0f, kFadeInSpread);
    waitTime = 0;
    missState = 0;
}

ButterflyFlight::Event ButterflyFlight::pieceFrame(float dt) {
    switch (st) {
        case kMissed:
            if (missState == 0) {
                fade += fadeStep;
                if (fade >= kMissedPeak)
                    missState = 1;
            } else {
                fade -= kFadeOutPerFrame;
                // fade stays below 0 and st stays kMissed, so Destroy is returned again on each
                // later frame; the receiver must tolerate repeats.
                if (fade < 0)
                    return Event::Destroy;
            }
            return Event::None;
        case kCaught:
            if (fade < kCaughtPeak)
                fade += fadeStep;
            if (fade >= kCaughtPeak) {
                fade = 1;
                st = kCollected;
                return Event::Collect;
            }
            return Event::None;
        case kCollected:
            return Event::None;  // the wing beat and rise are applied by the caller
        default:
            return waitFrame(dt);
    }
}

ButterflyFlight::Event ButterflyFlight::waitFrame(float dt) {
    // Comparing before and after the addition reports Destroy once, on the frame that crosses the
    // limit.
    const bool wasDue = waitTime > kStrayLifetime;
    waitTime += dt;
    return !wasDue && waitTime > kStrayLifetime ? Event::Destroy : Event::None;
}

// The first beat grows from 15 (sc 0.1) to about 150 and falls back to about 75. From then on sc
// wraps to 0.5, so the width swings between 75 and 150 without a jump.
float ButterflyFlight::wingBeat() {
    sc += 0.1f;
    if (sc > 1.5f) {
        sc = 0.5f;
        return kWingScale / 2;
    }
    if (sc > 1.0f)
        return (2.0f - sc) * kWingScale;
    if (sc < 1.0f)
        return sc * kWingScale;
    return kWingScale;
}

void ButterflyFlight::drift(services::Random& random, float& dx, float& dy) {
    dx = static_cast<float>(7 - random.range(0, 14));
    dy = static_cast<float>(random.range(0, 3));
}

bool ButterflyFlight::releasesInState(int state) {
    if (state < 17 || state > 57)
        return false;
    switch (state) {
        case 23:
        case 25:
        case 26:
        case 27:
        case 34:
        case 35:
        case 42:
        case 50:
            return false;
        default:
            return true;
    }
}

}  // namespace nf::bingo
