#pragma once
// Clock: the local date and time now. The real one reads the system clock in local time; the
// fake one starts at a given local time and moves only when the engine advances game time.
#include "platform/services/date_time.h"

namespace nf::services {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime now() const = 0;
    // Called by the engine once per frame with the frame's game time; only fake clocks use it.
    virtual void advance(double /*seconds*/) {}
};

}  // namespace nf::services
