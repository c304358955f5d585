// A date-time value: 100-ns ticks since 0001-01-01 00:00:00 (proleptic Gregorian)
// marked UTC, local or unspecified, with the calendar parts, arithmetic, zone
// conversion and the text patterns the game writes and reads.
//
// - Ticks run from 0 (0001-01-01) to MaxTicks (9999-12-31 23:59:59.9999999); building or
//   moving a value outside that range throws std::out_of_range.
// - Zone conversion follows the C library's zone rules (the TZ environment variable).
//   ToLocalTime treats an unspecified value as UTC; ToUniversalTime treats it as local.
//   A local time that occurs twice (clocks turned back) is read as standard time; one
//   that does not exist (clocks turned forward) is read with the offset before the change.
// - Comparison looks at the ticks only, never at the kind.
// - AddMilliseconds/AddSeconds/AddMinutes/AddHours/AddDays round the amount to whole
//   milliseconds (halves away from zero) before adding.
//
// Patterns (Format, ParseExact), invariant culture:
//   yyyy yy y  MMMM MMM MM M  dddd ddd dd d  HH H hh h  mm m  ss s  f..fffffff F..FFFFFFF
//   tt t  K zzz zz z, 'quoted' or "quoted" literals, \c for one literal character, and the
//   one-letter forms r (RFC 1123, "Sun, 06 Nov 1994 08:49:37 GMT"), s (sortable), u, o, d,
//   D, f, F, g, G, t, T, M, Y. Other characters are literal. Format throws
//   std::invalid_argument for an unknown one-letter form or more than seven f/F.
// - ParseExact needs the whole text to match: fixed-width fields (yyyy, MM, dd, HH, mm,
//   ss, fff ...) take exactly that many digits, one-letter fields one or two digits. A
//   day name must agree with the date. A text read with r, u, K or z comes back as UTC.
// - ParseIso8601 reads "yyyy-MM-dd", optionally followed by 'T' or ' ' and
//   "HH:mm[:ss[.fraction]]", optionally followed by "Z" or an offset (+08:00, +0800, +08).
//   With a zone the result is UTC; without one it is a local wall time (kind Local).
#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }

    // UTC date-time of a time stamp (milliseconds since 1970-01-01 UTC).
    static DateTime FromUnixMs(int64_t ms);
    // Time stamp from the ticks alone (no zone conversion), truncating toward zero.
    int64_t ToUnixMs() const { return (ticks_ - UnixEpochTicks) / TicksPerMillisecond; }

    // The device clock (DeviceClock) as UTC and as local time.
    static DateTime UtcNow();
    static DateTime Now();

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    DateTime SpecifyKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    int Year() const;
    int Month() const;  // 1 to 12
    int Day() const;    // day of the month
    int Hour() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
    int DayOfWeek() const { return static_cast<int>((ticks_ / TicksPerDay + 1) % 7); }  // Sunday = 0
    int DayOfYear() const;  // 1 to 366
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay, kind_); }
    int64_t TimeOfDayTicks() const { return ticks_ % TicksPerDay; }

    DateTime AddTicks(int64_t ticks) const;
    DateTime AddMilliseconds(double ms) const;
    DateTime AddSeconds(double s) const { return AddScaled(s, 1000); }
    DateTime AddMinutes(double m) const { return AddScaled(m, 60'000); }
    DateTime AddHours(double h) const { return AddScaled(h, 3'600'000); }
    DateTime AddDays(double d) const { return AddScaled(d, 86'400'000); }

    int64_t TicksSince(DateTime earlier) const { return ticks_ - earlier.ticks_; }
    double SecondsSince(DateTime earlier) const {
        return static_cast<double>(TicksSince(earlier)) / TicksPerSecond;
    }

    friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

    std::string Format(std::string_view pattern) const;
    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern,
                                              DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    // Ticks of a calendar date and time; nothing when a part is out of range.
    static std::optional<int64_t> TicksOf(int year, int month, int day, int hour, int minute,
                                          int second, int64_t fractionTicks);
    // The local zone's offset from UTC, in seconds, at an instant (Unix seconds).
    static int64_t LocalUtcOffsetSeconds(int64_t unixSeconds);

private:
    DateTime AddScaled(double value, int64_t msPerUnit) const;
    void Civil(int& year, int& month, int& day) const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
