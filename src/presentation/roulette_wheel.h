#pragma once
// RouletteWheel: the spin of the free-game roulette, a wheel of twelve 30-degree sectors.
// `set` spins it at 3 degrees a frame for 501..700 frames; it then slows by 0.01 degree a frame.
// Whenever the speed runs out it is put back to 0.1, and on such a frame the wheel stops if the
// whole degrees of its angle within the sector lie in 2..28, so it never stops within 2 degrees of
// a sector edge. The stopped wheel holds for 250 frames before it reports the spin as finished.
// Counted in frames, not seconds. The angle lives for the whole launch and is saved with the game.
#include <array>

#include "platform/services/random.h"

namespace nf::presentation {

class RouletteWheel {
  public:
    static constexpr int kIdle = 0, kSpinning = 1, kSlowing = 2, kStopped = 3;
    static constexpr float kStartSpeed = 3.0f;
    static constexpr float kIdleSpeed = 7.0f;  // the speed a fresh wheel holds; it does not turn
    static constexpr float kSlowdown = 0.01f;
    static constexpr float kCrawl = 0.1f;
    static constexpr int kSpinFramesMin = 500;
    static constexpr int kSpinFramesSpread = 199;
    static constexpr int kHoldFrames = 250;
    static constexpr float kSectorDegrees = 30.0f;
    static constexpr int kEdgeMargin = 2;  // whole degrees kept clear of each sector edge
    // Free games per sector, clockwise from 0 degrees; the table repeats past the twelfth entry.
    static constexpr std::array<int, 16> kSectorFreeGames = {5, 7, 10, 3, 5, 7, 10, 3,
                                                             5, 7, 10, 3, 5, 7, 10, 3};

    struct Events {
        bool stopped = false;  // stop BGM_ROULETTE, play FAN_02, ctFreeGame = shownNumber
    };

    explicit RouletteWheel(float& step) : step_(step) {}

    // Starts a spin from the current angle.
    void set(services::Random& random);
    // One frame of the wheel.
    Events move();
    // The sector number for an angle in 0..360.
    static int sectorPay(float angle);
    // Whether the wheel may come to rest at this angle.
    static bool mayStopAt(float angle);

    float step() const { return step_; }

    bool displaying = false;
    bool displayEnded = true;
    int shownNumber = 0;
    int st = kIdle;
    int wait = 0;
    float speed = kIdleSpeed;

  private:
    void turn();
    float& step_;
};

}  // namespace nf::presentation
