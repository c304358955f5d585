/*
 * Checks the calendar, arithmetic, time zone, formatting and parsing behaviour of DateTime, a
 * count of 100-nanosecond ticks since 0001-01-01 tagged with a kind. Equality compares the ticks
 * and ignores the kind, so tests that care about the kind check it separately. Two pieces of state
 * lie outside the values: the TZ variable, set through ScopedEnv before any local conversion, and
 * the DeviceClock provider, which the clock test replaces and then resets. Out-of-range
 * construction and arithmetic throw, whereas failed parsing gives an empty optional.
 */
#include "engine/util/DateTime.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/util/DeviceClock.h"
#include "tests/engine/util/ScopedEnv.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::DeviceClock;

namespace {
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return DateTime(y, mo, d, h, mi, s, ms, DateTimeKind::Utc);
}
// Holds a clock reading without an offset. The zone in force and the date decide the offset when
// the value is converted.
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Local);
}
}  // namespace

TEST(DateTime, TickScaleAndTimeStamps) {
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 621355968000000000);
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // The constructor goes down to milliseconds, and one millisecond is 10000 ticks, so the last
    // 9999 ticks of the range are added by hand.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
    EXPECT_EQ(DateTime::FromUnixMs(0).Ticks(), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromUnixMs(0).Kind(), DateTimeKind::Utc);
    // Conversion to a time stamp truncates toward zero on both sides of 1970.
    EXPECT_EQ(DateTime(DateTime::UnixEpochTicks + 9000).ToUnixMs(), 0);
    // -9000 ticks is -0.9 ms. Rounding down would give -1 here, so this side shows the truncation.
    EXPECT_EQ(DateTime(DateTime::UnixEpochTicks - 9000).ToUnixMs(), 0);
    EXPECT_EQ(Utc(2024, 1, 1).ToUnixMs(), 1704067200000);
    // Midnight of 0001-01-01 is tick 0 and the lowest value allowed; one millisecond earlier
    // throws.
    EXPECT_EQ(DateTime::FromUnixMs(-62135596800000).Ticks(), 0);
    EXPECT_THROW(DateTime::FromUnixMs(-62135596800001), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    // 1900 divides by 100 but not by 400, so it is no leap year, while 2000 is.
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    EXPECT_THROW(DateTime(2024, 1, 1, 24), std::out_of_range);
}

// Steps a simple day counter through all 3652059 days of years 1 to 9999 and compares it with the
// parts computed from ticks. The counter takes month lengths from DaysInMonth, so that function is
// checked along with the parts.
TEST(DateTime, CalendarPartsFollowEveryDayOfTheCalendar) {
    int y = 1, m = 1, d = 1, weekday = 1;  // 0001-01-01 was a Monday
    for (int64_t day = 0; day < 3652059; ++day) {
        // Noon, so the parts must come out right with a time of day in the ticks.
        DateTime t(day * DateTime::TicksPerDay + 12 * DateTime::TicksPerHour);
        // ASSERT ends the test at the first wrong day; EXPECT could report millions of failures
        // after one slip.
        ASSERT_EQ(t.Year(), y) << day;
        ASSERT_EQ(t.Month(), m) << day;
        ASSERT_EQ(t.Day(), d) << day;
        ASSERT_EQ(t.DayOfWeek(), weekday) << day;
        // Sunday is 0, so Monday is 1 and Saturday wraps round.
        weekday = (weekday + 1) % 7;
        if (++d > DateTime::DaysInMonth(y, m)) {
            d = 1;
            if (++m > 12) m = 1, ++y;
        }
    }
    // The step after 9999-12-31 carries the counter into year 10000, which proves that the day
    // count ends exactly on the last date.
    EXPECT_EQ(y, 10000);
    EXPECT_EQ(DateTime(2000, 12, 31).DayOfYear(), 366);
    // 31 + 28 + 1 in a common year.
    EXPECT_EQ(DateTime(2023, 3, 1).DayOfYear(), 60);
    DateTime t(2024, 5, 3, 14, 5, 9, 250);
    EXPECT_EQ(t.Hour(), 14);
    EXPECT_EQ(t.Minute(), 5);
    EXPECT_EQ(t.Second(), 9);
    EXPECT_EQ(t.Millisecond(), 250);
    EXPECT_EQ(t.Date(), DateTime(2024, 5, 3));
}

TEST(DateTime, ArithmeticRoundsToMillisecondsAndStaysInRange) {
    DateTime t(2024, 1, 31, 23, 59, 59);
    EXPECT_EQ(t.AddSeconds(1), DateTime(2024, 2, 1));
    EXPECT_EQ(t.AddDays(29).Month(), 2);  // 2024-02-29
    EXPECT_EQ(t.AddDays(29).Day(), 29);
    EXPECT_EQ(t.AddMilliseconds(0.5).Ticks() - t.Ticks(), 10000);  // half away from zero
    EXPECT_EQ(t.AddMilliseconds(0.4999).Ticks(), t.Ticks());
    // -1000.4 ms rounds to -1000 ms, which is -10000000 ticks.
    EXPECT_EQ(t.AddSeconds(-1.0004).Ticks() - t.Ticks(), -10000000);
    EXPECT_EQ(t.AddHours(-24).Day(), 30);
    EXPECT_DOUBLE_EQ(t.AddMinutes(1.5).SecondsSince(t), 90.0);
    EXPECT_THROW(DateTime::MinValue().AddMilliseconds(-1), std::out_of_range);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    // Far beyond any tick count. The range has to be tested while the value is a double, since
    // converting such a number to an integer is undefined in C++.
    EXPECT_THROW(t.AddDays(1e300), std::out_of_range);
    // Arithmetic keeps the kind of the value it starts from.
    EXPECT_EQ(t.AddDays(1).Kind(), DateTimeKind::Unspecified);
}

TEST(DateTime, ShanghaiConversionUsesPlusEightAndItsOldSummerTime) {
    // ctest runs every test with TZ=Asia/Shanghai; set it here too for direct runs.
    testutil::ScopedEnv tz("TZ", "Asia/Shanghai");
    DateTime epochLocal = DateTime::FromUnixMs(0).ToLocalTime();
    EXPECT_EQ(epochLocal.Kind(), DateTimeKind::Local);
    EXPECT_EQ(epochLocal.Hour(), 8);
    EXPECT_EQ(epochLocal.Day(), 1);
    EXPECT_EQ(epochLocal.ToUniversalTime(), DateTime::FromUnixMs(0));
    EXPECT_EQ(DateTime::LocalUtcOffsetSeconds(0), 8 * 3600);
    // China observed summer time from 1986 to 1991.
    EXPECT_EQ(DateTime::LocalUtcOffsetSeconds(Utc(1988, 7, 1).ToUnixMs() / 1000), 9 * 3600);
    // Eight hours on from 16:30 crosses midnight, so the date changes as well.
    EXPECT_EQ(Utc(2024, 5, 3, 16, 30).ToLocalTime(), Local(2024, 5, 4, 0, 30));
    EXPECT_EQ(Local(2024, 5, 4, 0, 30).ToUniversalTime(), Utc(2024, 5, 3, 16, 30));
    // Unspecified reads as UTC going to local, and as local going to UTC.
    EXPECT_EQ(DateTime(2024, 5, 3).ToLocalTime().Hour(), 8);
    // Midnight read as Shanghai time is 16:00 UTC on the day before.
    EXPECT_EQ(DateTime(2024, 5, 3).ToUniversalTime().Hour(), 16);
    // The range ends clamp instead of failing.
    EXPECT_EQ(DateTime::MaxValue().SpecifyKind(DateTimeKind::Utc).ToLocalTime().Ticks(), DateTime::MaxTicks);
    // East of UTC this moment would fall before tick 0, so it is held at 0.
    EXPECT_EQ(Local(1, 1, 1).ToUniversalTime().Ticks(), 0);
}

// The offset is -4 hours in summer and -5 in winter, chosen by the date being converted. Both odd
// readings resolve with -5: the repeated 01:30 becomes 06:30 UTC and the skipped 02:30 becomes
// 07:30 UTC.
TEST(DateTime, SummerTimeZoneConvertsAroundBothClockChanges) {
    testutil::ScopedEnv tz("TZ", "America/New_York");
    EXPECT_EQ(Utc(2024, 7, 1, 12).ToLocalTime(), Local(2024, 7, 1, 8));
    EXPECT_EQ(Utc(2024, 1, 15, 12).ToLocalTime(), Local(2024, 1, 15, 7));
    EXPECT_EQ(Local(2024, 7, 1, 8).ToUniversalTime(), Utc(2024, 7, 1, 12));
    EXPECT_EQ(Local(2024, 1, 15, 7).ToUniversalTime(), Utc(2024, 1, 15, 12));
    // 01:30 on 2024-11-03 happens twice: read as standard time (UTC-5).
    EXPECT_EQ(Local(2024, 11, 3, 1, 30).ToUniversalTime(), Utc(2024, 11, 3, 6, 30));
    // 02:30 on 2024-03-10 never happens: read with the offset before the change.
    EXPECT_EQ(Local(2024, 3, 10, 2, 30).ToUniversalTime(), Utc(2024, 3, 10, 7, 30));
    EXPECT_EQ(DateTime::LocalUtcOffsetSeconds(Utc(2024, 7, 1).ToUnixMs() / 1000), -4 * 3600);
    // The argument is in Unix seconds, and 0 falls in January, so winter time applies.
    EXPECT_EQ(DateTime::LocalUtcOffsetSeconds(0), -5 * 3600);
    EXPECT_EQ(Utc(2024, 7, 1, 12).ToLocalTime().Format("zzz"), "-04:00");
}

TEST(DateTime, NowFollowsTheDeviceClock) {
    testutil::ScopedEnv tz("TZ", "Asia/Shanghai");
    const int64_t ms = Utc(2024, 5, 3, 23, 0, 0, 5).ToUnixMs();
    // The provider is shared by the whole process, so it must be reset before the test ends. The
    // checks up to that point use EXPECT, which lets a failure still reach the reset.
    DeviceClock::SetProvider([ms] { return ms; });
    EXPECT_EQ(DateTime::UtcNow().ToUnixMs(), ms);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    // 23:00 UTC plus eight hours is 07:00 on the next day; the 5 ms carry through.
    EXPECT_EQ(DateTime::Now(), DateTime(2024, 5, 4, 7, 0, 0, 5));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    DeviceClock::ResetProvider();
    // The two clocks are read one after the other, so they are compared within a second and not
    // for equality.
    EXPECT_NEAR(static_cast<double>(DeviceClock::UtcUnixMs()),
                static_cast<double>(DeviceClock::SystemUtcUnixMs()), 1000.0);
}

TEST(DateTime, FormatsThePatternsTheGameWrites) {
    testutil::ScopedEnv tz("TZ", "Asia/Shanghai");
    const DateTime t(2024, 5, 3, 14, 5, 9, 250);
    struct Case { const char* pattern; const char* out; };
    // A single letter such as "s" or "r" names a whole standard pattern; "%d" marks a lone letter
    // as a custom one. F drops trailing zeros where f keeps them, so 250 ms gives "25" under FFF.
    // "r" prints GMT without converting the time, and "zzz" uses the local offset even for a value
    // of unspecified kind.
    const Case cases[] = {
        {"yyyyMMddHHmmss", "20240503140509"},
        {"HH:mm:ss.fff", "14:05:09.250"},
        {"yyyy-MM-dd HH:mm:ss", "2024-05-03 14:05:09"},
        {"yyyy_MM_dd_HH_mm_ss", "2024_05_03_14_05_09"},
        {"s", "2024-05-03T14:05:09"},
        {"r", "Fri, 03 May 2024 14:05:09 GMT"},
        {"u", "2024-05-03 14:05:09Z"},
        {"T", "14:05:09"},
        {"h:mm tt", "2:05 PM"},
        {"d/M/yy", "3/5/24"},
        {"'at' HH\\h", "at 14h"},
        {"ss.FFF", "09.25"},
        {"ss.fffffff", "09.2500000"},
        {"dddd, MMMM d", "Friday, May 3"},
        {"ddd MMM", "Fri May"},
        {"%d", "3"},
        {"zzz", "+08:00"},
        {"yyyyy", "02024"},
    };
    for (const auto& c : cases) EXPECT_EQ(t.Format(c.pattern), c.out) << c.pattern;
    // With no fraction left to print, FFF removes the point before it too.
    EXPECT_EQ(DateTime(2024, 5, 3, 0, 0, 7).Format("ss.FFF"), "07");
    EXPECT_EQ(DateTime(2024, 5, 3, 0, 0, 7).Format("h tt"), "12 AM");
    // The suffix of "o" follows the kind: Z for UTC, the offset for local, nothing for
    // unspecified.
    EXPECT_EQ(t.SpecifyKind(DateTimeKind::Utc).Format("o"), "2024-05-03T14:05:09.2500000Z");
    EXPECT_EQ(t.SpecifyKind(DateTimeKind::Local).Format("o"), "2024-05-03T14:05:09.2500000+08:00");
    EXPECT_EQ(t.Format("o"), "2024-05-03T14:05:09.2500000");
    EXPECT_EQ(t.ToString(), "2024-05-03 14:05:09");
    EXPECT_THROW(t.Format("Q"), std::invalid_argument);
    // Seven digits already reach a single tick, so an eighth is refused.
    EXPECT_THROW(t.Format("ss.ffffffff"), std::invalid_argument);
    EXPECT_THROW(t.Format("'open"), std::invalid_argument);
}

TEST(DateTime, ParseExactReadsWhatFormatWrites) {
    const DateTime t(2024, 5, 3, 14, 5, 9, 250);
    for (const char* p : {"yyyyMMddHHmmss", "yyyy-MM-dd HH:mm:ss.fff", "dddd, dd MMMM yyyy HH:mm:ss.FFF",
                          "MMM d yyyy h:mm:ss.fff tt", "o", "s"}) {
        auto back = DateTime::ParseExact(t.Format(p), p);
        ASSERT_TRUE(back.has_value()) << p;
        // Compares the formatted text and not the values, because patterns such as "s" drop the
        // 250 ms and can't give back the same ticks.
        EXPECT_EQ(back->Format(p), t.Format(p)) << p;
    }
    auto r = DateTime::ParseExact("Sun, 06 Nov 1994 08:49:37 GMT", "r");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, Utc(1994, 11, 6, 8, 49, 37));
    EXPECT_EQ(r->Kind(), DateTimeKind::Utc);
    EXPECT_TRUE(DateTime::ParseExact("sun, 06 nov 1994 08:49:37 GMT", "r").has_value());
    auto zoned = DateTime::ParseExact("2024-05-03 14:05:09 +08:00", "yyyy-MM-dd HH:mm:ss zzz");
    ASSERT_TRUE(zoned.has_value());
    // A zone in the text turns the result into UTC: 14:05:09 less eight hours is 06:05:09.
    EXPECT_EQ(*zoned, Utc(2024, 5, 3, 6, 5, 9));
    EXPECT_EQ(DateTime::ParseExact("12:30:00 AM", "hh:mm:ss tt")->Hour(), 0);
    // Two-digit years split between 49 and 50: up to 49 they fall in the 2000s, from 50 in the
    // 1900s.
    EXPECT_EQ(DateTime::ParseExact("49", "yy")->Year(), 2049);
    EXPECT_EQ(DateTime::ParseExact("50", "yy")->Year(), 1950);
    // The third argument sets the kind for text that names no zone itself.
    EXPECT_EQ(DateTime::ParseExact("3/5/24", "d/M/yy", DateTimeKind::Local)->Kind(), DateTimeKind::Local);

    struct Bad { const char* text; const char* pattern; };
    // Each entry breaks one rule, among them a missing digit, month 13, leftover text and a year
    // too long for an int. The unknown pattern "Q" gives an empty result here, while Format throws
    // for it.
    const Bad bad[] = {
        {"Mon, 06 Nov 1994 08:49:37 GMT", "r"},  // the day name disagrees with the date
        {"Sun, 06 Nov 1994 08:49:37", "r"},
        {"2024050314050", "yyyyMMddHHmmss"},
        {"20241303140509", "yyyyMMddHHmmss"},
        {"20240503140509x", "yyyyMMddHHmmss"},
        {"2023-02-29", "yyyy-MM-dd"},
        {"2024-05-03 24:00:00", "yyyy-MM-dd HH:mm:ss"},
        {"", "yyyy"},
        {"99999999999999999999", "yyyyyyyyyyyyyyyyyyyy"},
        {"2024", "Q"},
    };
    for (const auto& b : bad) EXPECT_FALSE(DateTime::ParseExact(b.text, b.pattern).has_value()) << b.text;
}

TEST(DateTime, ParseIso8601ForTheStartMoment) {
    struct Case { const char* text; DateTime expected; DateTimeKind kind; };
    // Text with Z or an offset becomes UTC, and text without one keeps its clock reading as local
    // time. Offsets are subtracted, so 14:05:09-0130 is 15:35:09 UTC.
    const Case cases[] = {
        {"2024-05-03T14:05:09Z", Utc(2024, 5, 3, 14, 5, 9), DateTimeKind::Utc},
        {"2024-05-03T14:05:09+08:00", Utc(2024, 5, 3, 6, 5, 9), DateTimeKind::Utc},
        {"2024-05-03T14:05:09-0130", Utc(2024, 5, 3, 15, 35, 9), DateTimeKind::Utc},
        {"2024-05-03T14:05+02", Utc(2024, 5, 3, 12, 5), DateTimeKind::Utc},
        {"2024-05-03 14:05", Local(2024, 5, 3, 14, 5), DateTimeKind::Local},
        {"2024-05-03", Local(2024, 5, 3), DateTimeKind::Local},
        {"2024-05-03T14:05:09.25Z", Utc(2024, 5, 3, 14, 5, 9, 250), DateTimeKind::Utc},
    };
    for (const auto& c : cases) {
        auto t = DateTime::ParseIso8601(c.text);
        ASSERT_TRUE(t.has_value()) << c.text;
        EXPECT_EQ(*t, c.expected) << c.text;
        EXPECT_EQ(t->Kind(), c.kind) << c.text;
    }
    // Digits past the seventh are cut off; rounding would give 1234568.
    EXPECT_EQ(DateTime::ParseIso8601("2024-05-03T14:05:09.1234567891Z")->Ticks() % DateTime::TicksPerSecond, 1234567);
    // The last entry is well formed but lies an hour before tick 0 once converted, so it is
    // refused and not clamped.
    for (const char* bad : {"", "garbage", "2024-5-3", "2024-05-03T25:00", "2024-05-03T14:05:09+8",
                            "2024-05-03T14:05:09Zjunk", "2024-02-30", "2024-05-03T14", "0001-01-01T00:00+01:00"}) {
        EXPECT_FALSE(DateTime::ParseIso8601(bad).has_value()) << bad;
    }
}
