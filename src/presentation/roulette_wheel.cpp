/*
 * Runs the wheel as a small state machine: a spin at constant speed for a random number of frames,
 * a slowdown, then a hold. The prize is not chosen in advance but read from the angle where the
 * wheel stops.
 */
#include "presentation/roulette_wheel.h"

#include <cmath>

namespace nf::presentation {

void RouletteWheel::set(services::Random& random) {
    st = kSpinning;
    speed = kStartSpeed;
    wait = kSpinFramesMin + random.range(0, kSpinFramesSpread);
    displaying = true;
    displayEnded = false;
}

void RouletteWheel::turn() {
    step_ += speed;
    if (step_ > 360.0f)
        step_ = std::fmod(step_, 360.0f);
}

int RouletteWheel::sectorPay(float angle) {
    int sector = static_cast<int>(angle / kSectorDegrees);
    if (sector < 0)
        sector = 0;
    // Clamping keeps an angle at or past the end of the table on the last sector.
    if (sector >= static_cast<int>(kSectorFreeGames.size()))
        sector = static_cast<int>(kSectorFreeGames.size()) - 1;
    return kSectorFreeGames[static_cast<std::size_t>(sector)];
}

// Rejects angles close to a sector edge, so the resting place clearly belongs to one prize. The
// angle is cut to whole degrees first.
bool RouletteWheel::mayStopAt(float angle) {
    const int within = static_cast<int>(angle) % static_cast<int>(kSectorDegrees);
    return within >= kEdgeMargin && within <= static_cast<int>(kSectorDegrees) - kEdgeMargin;
}

RouletteWheel::Events RouletteWheel::move() {
    Events ev;
    switch (st) {
        case kSpinning:
            turn();
            --wait;
            // Tested after the decrement, so a wait of n gives n + 1 spinning frames.
            if (wait < 0)
                st = kSlowing;
            break;
        case kSlowing:
            turn();
            speed -= kSlowdown;
            if (!(speed > 0)) {
                // Too near an edge, the wheel creeps on at this speed and tries again, so it never
                // rests on a boundary.
                speed = kCrawl;
                if (mayStopAt(step_)) {
                    speed = 0;
                    st = kStopped;
                    wait = kHoldFrames;
                    shownNumber = sectorPay(step_);
                    ev.stopped = true;
                }
            }
            break;
        case kStopped:
            if (wait > 0) {
                --wait;
                // `wait` then stays at 0, so the end of the display is raised once per spin.
                if (wait == 0)
                    displayEnded = true;
            }
            break;
        default:
            break;
    }
    if (step_ > 360.0f)
        step_ = std::fmod(step_, 360.0f);
    return ev;
}

}  // namespace nf::presentation
