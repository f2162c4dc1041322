#pragma once
// FakeClock: a local clock for tests and headless runs. It starts at a given local time and moves
// only by advance(), which the engine calls once per frame with the frame's game time, so a
// scripted run sees the same dates on every machine. set() jumps to another time (tests of the
// daily draw and the shop timer).
#include "platform/services/clock.h"

namespace nf::services {

class FakeClock : public Clock {
  public:
    explicit FakeClock(DateTime start) : start_(start) {}
    DateTime now() const override { return start_.addSeconds(elapsed_); }
    void advance(double seconds) override { elapsed_ += seconds; }
    void set(DateTime t) {
        start_ = t;
        elapsed_ = 0;
    }

  private:
    DateTime start_;
    double elapsed_ = 0;  // game seconds since start_, summed as double so no millisecond is lost
};

}  // namespace nf::services
