#pragma once
// SimClock: the rules-only launch's clock. It counts screen time in whole 1/3000 s, in which every
// wait the launch passes is a whole number (a 32 ms tick 96, a 1/60 s frame 50, the 100 ms beat
// 300), so a stretch of waits reaches the same instant whether it is passed wait by wait or at
// once. The date it shows is the start plus the whole milliseconds passed.
#include <cstdint>

#include "platform/services/clock.h"

namespace nf::sim {

class SimClock : public services::Clock {
  public:
    static constexpr std::int64_t kPerSecond = 3000;
    static constexpr std::int64_t kPerMilli = kPerSecond / 1000;

    // A wait of the screen (never negative) in the clock's units, to the nearest one.
    static constexpr std::int64_t units(double seconds) {
        const double scaled = seconds * kPerSecond;
        const auto whole = static_cast<std::int64_t>(scaled);
        return scaled - static_cast<double>(whole) >= 0.5 ? whole + 1 : whole;
    }

    explicit SimClock(services::DateTime start) : start_(start) {}
    services::DateTime now() const override {
        return services::DateTime::fromMillis(start_.millis() + elapsed_ / kPerMilli);
    }
    void advance(double seconds) override { elapsed_ += units(seconds); }
    void pass(std::int64_t units) { elapsed_ += units; }
    std::int64_t elapsed() const { return elapsed_; }

  private:
    services::DateTime start_;
    std::int64_t elapsed_ = 0;
};

}  // namespace nf::sim
