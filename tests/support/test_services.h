#pragma once
// What the tests' launches share: the local time their fake clocks start at, well inside a day so
// no midnight passes during a test. A fixture owns its fakes and wires them into one
// services::Services with designated fields: services::Services{.clock = &clock, .log = &log}.
#include "platform/services/date_time.h"

namespace nf::test {

inline constexpr const char* kStartTimeText = "2027-01-02 13:05:09";

inline services::DateTime startTime() {
    return *services::DateTime::parseIso(kStartTimeText);
}

}  // namespace nf::test
