/*
 * Animates a drop through falling, bouncing and holding, with g serving in turn as fall speed,
 * swing size and hold counter. set starts it, move advances it on every second call, and the end
 * of the hold or hide puts it back at rest.
 */
#include "bingo/thousand_drop.h"

#include "platform/engine/engine.h"
#include "platform/services/log.h"
#include "presentation/sound_cue.h"

namespace nf::bingo {

// Calling this during a drop restarts it from the top. delay is not reset, so the first step comes
// on the first or second move.
void ThousandDrop::set() {
    g = 0;
    st = kFalling;
    transform().localPosition = initialPosition;
    displaying = true;
    presentation::SoundCue::play(launch(), &kit::AppSound::FAN_10);
}

void ThousandDrop::hide() {
    st = kFalling;
    displaying = false;
    transform().localPosition = initialPosition;
}

void ThousandDrop::move() {
    if (!displaying)
        return;
    auto* log = launch().services().log;
    if (log)
        log->debug("kitemasu0");
    delay = delay + 1 < 2 ? delay + 1 : 0;
    const bool stepping = delay == 0;
    auto& pos = transform().localPosition;
    switch (st) {
        case kFalling:
            if (log)
                log->debug("kitemasu1");
            if (!stepping)
                break;
            if (log)
                log->debug("kitemasu2");
            // Steps fall 52, 54, 56 and so on; from 1000 the 16th step passes 0 and is clamped
            // there, leaving g at 32.
            g += kFallGrowth;
            pos.y -= g + kFallBase;
            if (pos.y < 0) {
                pos.y = 0;
                st = kBouncing;
            }
            break;
        case kBouncing:
            if (!stepping)
                break;
            if (g < 0) {
                st = kHolding;
                break;
            }
            // The swing shrinks by a fifth plus 1: 32, 24.6, 18.68. The extra 1 takes g below 0,
            // which ends the bounce after nine steps.
            g -= g / 5 + 1;
            if (pos.y <= 0)
                pos.y += g;
            else
                pos.y -= g;
            break;
        case kHolding:
            if (!stepping)
                break;
            g += 1;
            if (g > kHoldSteps) {
                pos = initialPosition;
                displaying = false;
                st = kFalling;
            }
            break;
        default:
            break;
    }
}

}  // namespace nf::bingo
