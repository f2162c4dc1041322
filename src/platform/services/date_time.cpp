/*
 * Converts between civil date fields, milliseconds since 0001-01-01 and text. Parsing moves one
 * shared cursor through readDigits and readChar, then finish refuses leftover text and impossible
 * dates before fromCivil does the arithmetic; formatting goes the other way, through civil(). The
 * day conversions let the year start in March, so that a leap day falls at its end, and work in
 * 400-year eras of 146097 days.
 */
#include "platform/services/date_time.h"

#include <cstdio>

namespace nf::services {

namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerDay = 86400 * kMsPerSecond;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kDaysToUnixEpoch = 719162;

// Days since 1970-01-01 of a civil date (proleptic Gregorian; any year).
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as months 10 and 11 of the year before, so 1970-01-01 is worked
    // out with y = 1969.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is shifted first to round down: y = -1
    // gives era -1 and yoe 399, which keeps yoe within 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // The 153 formula gives the days before a month counted from March as 0: April gives 31, May
    // 61.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the distance from 0000-03-01 to 1970-01-01. For 1970-01-01 era is 4 and doe
    // 135080, and 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct YMD {
    std::int64_t y;
    unsigned m, d;
};

constexpr YMD civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 gives the year of the era:
    // doe 135080 gives (135080 - 92 + 3 - 0) / 365 = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula of daysFromCivil: doy 306 gives mp 10, which is January, and the
    // return then moves the year on by one.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

constexpr bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

constexpr int daysInMonth(int y, int m) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m indexes the table, so it must be 1..12; validCivil tests the month before it calls this.
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

bool validCivil(const CivilTime& c) {
    return c.year >= 1 && c.year <= 9999 && c.month >= 1 && c.month <= 12 && c.day >= 1 &&
           c.day <= daysInMonth(c.year, c.month) && c.hour >= 0 && c.hour < 24 && c.minute >= 0 &&
           c.minute < 60 && c.second >= 0 && c.second < 60 && c.millisecond >= 0 &&
           c.millisecond < 1000;
}

// Reads exactly `width` digits at `pos`; false when any is not a digit.
bool readDigits(std::string_view text, std::size_t& pos, int width, int& out) {
    if (pos + static_cast<std::size_t>(width) > text.size())
        return false;
    int value = 0;
    for (int i = 0; i < width; ++i) {
        const char ch = text[pos + static_cast<std::size_t>(i)];
        if (ch < '0' || ch > '9')
            return false;
        value = value * 10 + (ch - '0');
    }
    // The cursor and out change only on success, so a failed read leaves both as they were.
    pos += static_cast<std::size_t>(width);
    out = value;
    return true;
}

bool readChar(std::string_view text, std::size_t& pos, char expected) {
    if (pos >= text.size() || text[pos] != expected)
        return false;
    ++pos;
    return true;
}

std::optional<DateTime> finish(const CivilTime& c, std::string_view text, std::size_t pos) {
    if (pos != text.size() || !validCivil(c))
        return std::nullopt;
    return DateTime::fromCivil(c);
}

}  // namespace

DateTime DateTime::fromCivil(const CivilTime& c) {
    const std::int64_t days =
        daysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day)) +
        kDaysToUnixEpoch;
    // Fields are not range-checked here: hour 24 would simply run into the next day. The parsers
    // check theirs in finish.
    const std::int64_t ms = days * kMsPerDay +
                            ((c.hour * 60 + c.minute) * 60 + c.second) * kMsPerSecond +
                            c.millisecond;
    return fromMillis(ms);
}

CivilTime DateTime::civil() const {
    std::int64_t days = ms_ / kMsPerDay;
    std::int64_t rest = ms_ % kMsPerDay;
    // Before year 1 the remainder is negative, so a day is borrowed: -1 ms becomes day -1 with
    // 86399999 ms, the last millisecond of that day.
    if (rest < 0) {
        rest += kMsPerDay;
        --days;
    }
    const YMD ymd = civilFromDays(days - kDaysToUnixEpoch);
    CivilTime c;
    c.year = static_cast<int>(ymd.y);
    c.month = static_cast<int>(ymd.m);
    c.day = static_cast<int>(ymd.d);
    c.millisecond = static_cast<int>(rest % kMsPerSecond);
    const auto secs = static_cast<int>(rest / kMsPerSecond);
    c.second = secs % 60;
    c.minute = secs / 60 % 60;
    c.hour = secs / 3600;
    return c;
}

std::string DateTime::formatRecord() const {
    // The record's form has four digits of year: an instant past its range is written as the
    // nearest one it holds, so whatever is written reads back (a shop timer pushed past the year
    // 9999 by a runaway clock must not make the whole record unreadable).
    static const DateTime first = fromCivil({1, 1, 1, 0, 0, 0, 0});
    // Milliseconds are not written, so clamping 23:59:59.500 of this last day to .000 prints the
    // same text.
    static const DateTime last = fromCivil({9999, 12, 31, 23, 59, 59, 0});
    const DateTime held = *this < first ? first : (last < *this ? last : *this);
    const CivilTime c = held.civil();
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, c.hour,
                  c.minute, c.second);
    return buf;
}

std::optional<DateTime> DateTime::parseRecord(std::string_view text) {
    CivilTime c;
    std::size_t pos = 0;
    // Widths are fixed, so "2/3/2024" fails at its first field, while "02/30/2024 10:00:00" reads
    // through and is refused by finish.
    if (readDigits(text, pos, 2, c.month) && readChar(text, pos, '/') &&
        readDigits(text, pos, 2, c.day) && readChar(text, pos, '/') &&
        readDigits(text, pos, 4, c.year) && readChar(text, pos, ' ') &&
        readDigits(text, pos, 2, c.hour) && readChar(text, pos, ':') &&
        readDigits(text, pos, 2, c.minute) && readChar(text, pos, ':') &&
        readDigits(text, pos, 2, c.second)) {
        return finish(c, text, pos);
    }
    return std::nullopt;
}

std::optional<DateTime> DateTime::parseIso(std::string_view text) {
    CivilTime c;
    std::size_t pos = 0;
    // A failed readChar does not move the cursor, so the try for 'T' looks at the same character
    // as the try for a space.
    if (readDigits(text, pos, 4, c.year) && readChar(text, pos, '-') &&
        readDigits(text, pos, 2, c.month) && readChar(text, pos, '-') &&
        readDigits(text, pos, 2, c.day) && (readChar(text, pos, ' ') || readChar(text, pos, 'T')) &&
        readDigits(text, pos, 2, c.hour) && readChar(text, pos, ':') &&
        readDigits(text, pos, 2, c.minute) && readChar(text, pos, ':') &&
        readDigits(text, pos, 2, c.second)) {
        return finish(c, text, pos);
    }
    return std::nullopt;
}

std::string DateTime::formatCompact() const {
    const CivilTime c = civil();
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second);
    return buf;
}

}  // namespace nf::services
