/*
 * Takes one reading of the system clock and splits it into local calendar fields and milliseconds,
 * so the two parts cannot come from different seconds.
 */
#include "platform/services/system_clock.h"

#include <chrono>
#include <ctime>

namespace nf::services {

DateTime SystemClock::now() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    CivilTime c;
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
    c.year = local.tm_year + 1900;
    c.month = local.tm_mon + 1;
    c.day = local.tm_mday;
    c.hour = local.tm_hour;
    c.minute = local.tm_min;
    // A leap second reads as the last second of its minute.
    c.second = local.tm_sec > 59 ? 59 : local.tm_sec;
    c.millisecond = static_cast<int>(ms % 1000);
    return DateTime::fromCivil(c);
}

}  // namespace nf::services
