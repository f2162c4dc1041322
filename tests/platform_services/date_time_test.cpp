/*
 * Checks the conversions between an instant, its calendar fields and its text forms. Most tests go
 * there and back, so an error in either direction shows up, and fixed strings pin the exact
 * layout. Malformed text must give an empty result.
 */
#include "platform/services/date_time.h"

#include <gtest/gtest.h>

namespace nf::services {
namespace {

TEST(DateTime, CivilRoundTripsAcrossCalendarEdges) {
    // The dates sit where calendar rules change: the first and last years, both sides of 1970, the
    // leap day of 2000, and 1 March 2100, which follows 28 February because 2100 is not a leap
    // year.
    const CivilTime cases[] = {
        {1, 1, 1, 0, 0, 0, 0},      {1969, 12, 31, 23, 59, 59, 999}, {1970, 1, 1, 0, 0, 0, 0},
        {2000, 2, 29, 12, 0, 0, 0}, {2024, 2, 29, 23, 59, 59, 0},    {2027, 1, 2, 13, 5, 9, 250},
        {2100, 3, 1, 0, 0, 1, 0},   {9999, 12, 31, 23, 59, 59, 999},
    };
    for (const CivilTime& c : cases) {
        const CivilTime back = DateTime::fromCivil(c).civil();
        EXPECT_EQ(back.year, c.year);
        EXPECT_EQ(back.month, c.month);
        EXPECT_EQ(back.day, c.day);
        EXPECT_EQ(back.hour, c.hour);
        EXPECT_EQ(back.minute, c.minute);
        EXPECT_EQ(back.second, c.second);
        EXPECT_EQ(back.millisecond, c.millisecond);
    }
}

TEST(DateTime, DayArithmeticCrossesMonthsAndLeapDays) {
    const DateTime feb28 = DateTime::fromCivil({2024, 2, 28, 18, 0, 0, 0});
    // 18:00 plus 12 hours is 06:00 on the leap day; plus 36 hours it is 06:00 on 1 March.
    EXPECT_EQ(feb28.addSeconds(12 * 3600).formatRecord(), "02/29/2024 06:00:00");
    EXPECT_EQ(feb28.addSeconds(36 * 3600).formatRecord(), "03/01/2024 06:00:00");
    EXPECT_DOUBLE_EQ(feb28.addSeconds(43200).secondsSince(feb28), 43200.0);
    // One millisecond is enough to order two instants.
    EXPECT_LT(feb28, feb28.addSeconds(0.001));
}

TEST(DateTime, RecordFormRoundTripsAndRejectsMalformedText) {
    const auto t = DateTime::parseRecord("01/02/2027 13:05:09");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->formatRecord(), "01/02/2027 13:05:09");
    EXPECT_EQ(t->formatCompact(), "20270102-130509");
    // Rejected are missing leading zeros, month 13, days the month lacks (2027 has no 29
    // February), hour 24, trailing text and wrong separators.
    for (const char* bad : {"", "1/2/2027 13:05:09", "13/02/2027 13:05:09", "02/30/2027 00:00:00",
                            "02/29/2027 00:00:00", "01/02/2027 24:00:00", "01/02/2027 13:05:09x",
                            "01-02-2027 13:05:09"}) {
        EXPECT_FALSE(DateTime::parseRecord(bad).has_value()) << bad;
    }
}

TEST(DateTime, WhatTheRecordFormWritesItReadsBack) {
    // Four digits of year: past 9999 (or before year 1) the nearest instant the form holds.
    const DateTime last = DateTime::fromCivil({9999, 12, 31, 23, 59, 59, 0});
    const DateTime past = last.addSeconds(1.0);
    const DateTime farPast = last.addSeconds(400.0 * 366 * 24 * 3600);
    // A negative count lies before year 1, so the milliseconds do not start from 1970.
    const DateTime beforeFirst = DateTime::fromMillis(-1000);
    for (const DateTime t : {last, past, farPast, beforeFirst}) {
        const auto again = DateTime::parseRecord(t.formatRecord());
        ASSERT_TRUE(again.has_value()) << t.formatRecord();
        // Texts are compared, not instants, because an instant outside the range is not recovered
        // from its clamped text.
        EXPECT_EQ(again->formatRecord(), t.formatRecord());
    }
    EXPECT_EQ(past.formatRecord(), "12/31/9999 23:59:59");
    EXPECT_EQ(beforeFirst.formatRecord(), "01/01/0001 00:00:00");
}

TEST(DateTime, IsoFormOfTheCommandLine) {
    const auto t = DateTime::parseIso("2027-01-02 13:05:09");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->formatRecord(), "01/02/2027 13:05:09");
    // A space or a T may separate date and time, but the time itself is required.
    EXPECT_EQ(DateTime::parseIso("2027-01-02T13:05:09"), t);
    EXPECT_FALSE(DateTime::parseIso("2027-1-2 13:05:09").has_value());
    EXPECT_FALSE(DateTime::parseIso("2027-01-02").has_value());
}

}  // namespace
}  // namespace nf::services
