#pragma once
// SystemClock: the device's local date and time, read from the system clock in the local zone.
#include "platform/services/clock.h"

namespace nf::services {

class SystemClock : public Clock {
  public:
    DateTime now() const override;
};

}  // namespace nf::services
