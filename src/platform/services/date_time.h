#pragma once
// DateTime: a local wall-clock instant (no time zone attached), counted in milliseconds since
// 0001-01-01 00:00:00 of the proleptic Gregorian calendar. The game compares, subtracts and
// formats local times (daily draw, shop timer, save date); it never needs a zone.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nf::services {

struct CivilTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};

class DateTime {
  public:
    constexpr DateTime() = default;
    static constexpr DateTime fromMillis(std::int64_t ms) {
        DateTime t;
        t.ms_ = ms;
        return t;
    }
    static DateTime fromCivil(const CivilTime& c);
    CivilTime civil() const;

    constexpr std::int64_t millis() const { return ms_; }
    constexpr DateTime addSeconds(double s) const {
        return fromMillis(ms_ + static_cast<std::int64_t>(s * 1000.0));
    }
    // Whole and fractional seconds from `earlier` to this instant (negative when earlier is later).
    constexpr double secondsSince(DateTime earlier) const {
        return double(ms_ - earlier.ms_) / 1000.0;
    }
    constexpr auto operator<=>(const DateTime&) const = default;

    // "MM/dd/yyyy HH:mm:ss", the form stored in saved records; an instant outside the years
    // 0001..9999 is written as the nearest one inside them.
    std::string formatRecord() const;
    static std::optional<DateTime> parseRecord(std::string_view text);
    // "YYYY-MM-DD HH:MM:SS", the form of the command line's --clock.
    static std::optional<DateTime> parseIso(std::string_view text);
    // "YYYYMMDD-HHMMSS", used to name files set aside.
    std::string formatCompact() const;

  private:
    std::int64_t ms_ = 0;
};

}  // namespace nf::services
