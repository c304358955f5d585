// Calendar, arithmetic and zone conversion of DateTime (text patterns live in
// DateTimeText.cpp).
#include "engine/util/DateTime.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "engine/util/DeviceClock.h"

namespace engine {
namespace {

// One more than the number of whole milliseconds in MaxTicks. AddScaled uses it as a coarse bound
// that keeps its later product within int64_t; AddTicks makes the exact check.
constexpr int64_t kMaxMillis = DateTime::MaxTicks / DateTime::TicksPerMillisecond + 1;

// Rounds down where C++ division rounds toward zero: FloorDiv(-1, 400) is -1, not 0. Times before
// 1970 need this.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March here, so a leap day falls at the very end; January and February
    // belong to the year before.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // With months numbered from March = 0, (153 * month + 2) / 5 is the number of days before that
    // month: 31 for April, 61 for May.
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Moves day zero from 0000-03-01 to 1970-01-01. For 1970-01-01 the sum is 4 * 146097 + 135080
    // = 719468, so the result is 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing, so the last day of a leap year stays in its year:
    // day 1460 gives 1459 / 365 = 3, where 1460 / 365 would give 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

constexpr int64_t kDaysTo1970 = 719162;  // days from 0001-01-01 to 1970-01-01

// The zone conversions use this to stop at the ends of the range instead of throwing.
int64_t Clamp(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks); }

int64_t UnixSecondsOf(int64_t ticks) {
    return FloorDiv(ticks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond);
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("date-time ticks out of range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    if (millisecond < 0 || millisecond > 999) throw std::out_of_range("millisecond out of range");
    auto t = TicksOf(year, month, day, hour, minute, second, millisecond * TicksPerMillisecond);
    if (!t) throw std::out_of_range("date-time part out of range");
    ticks_ = *t;
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range("month out of range");
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

std::optional<int64_t> DateTime::TicksOf(int year, int month, int day, int hour, int minute,
                                         int second, int64_t fractionTicks) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    // The month has to be checked first: DaysInMonth throws for a bad one, while this method
    // reports failure with an empty result.
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    if (fractionTicks < 0 || fractionTicks >= TicksPerSecond) return std::nullopt;
    const int64_t days = DaysFromCivil(year, month, day) + kDaysTo1970;
    return days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
           second * TicksPerSecond + fractionTicks;
}

DateTime DateTime::FromUnixMs(int64_t ms) {
    constexpr int64_t minMs = -UnixEpochTicks / TicksPerMillisecond;
    constexpr int64_t maxMs = (MaxTicks - UnixEpochTicks) / TicksPerMillisecond;
    // Checked before the multiplication below, which could overflow for a large ms.
    if (ms < minMs || ms > maxMs) throw std::out_of_range("time stamp out of range");
    return DateTime(UnixEpochTicks + ms * TicksPerMillisecond, DateTimeKind::Utc);
}

DateTime DateTime::UtcNow() { return FromUnixMs(DeviceClock::UtcUnixMs()); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

int64_t DateTime::LocalUtcOffsetSeconds(int64_t unixSeconds) {
    tzset();  // pick up a changed TZ; cheap when it did not change
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // A failed lookup counts as UTC.
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    const int64_t offset = LocalUtcOffsetSeconds(UnixSecondsOf(ticks_));
    return DateTime(Clamp(ticks_ + offset * TicksPerSecond), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // Try the offsets in force around this wall time; a candidate is right when the
    // zone really has that offset at the instant it gives.
    const int64_t wall = UnixSecondsOf(ticks_);
    // Looking a day to each side catches both offsets around a clock change. With 7200 before and
    // 3600 after, 02:30 in the repeated hour fits both, and 3600 is taken.
    const int64_t before = LocalUtcOffsetSeconds(wall - 86400);
    const int64_t tried[] = {before, LocalUtcOffsetSeconds(wall), LocalUtcOffsetSeconds(wall + 86400)};
    std::optional<int64_t> chosen;
    for (int64_t offset : tried) {
        if (LocalUtcOffsetSeconds(wall - offset) != offset) continue;
        // Twice-occurring wall time: the smaller offset (standard time) wins.
        if (!chosen || offset < *chosen) chosen = offset;
    }
    // In a skipped hour no candidate fits. With 3600 before and 7200 after, 02:30 is read with
    // 3600 and becomes 01:30 UTC.
    const int64_t offset = chosen.value_or(before);
    return DateTime(Clamp(ticks_ - offset * TicksPerSecond), DateTimeKind::Utc);
}

void DateTime::Civil(int& year, int& month, int& day) const {
    CivilFromDays(ticks_ / TicksPerDay - kDaysTo1970, year, month, day);
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

int DateTime::DayOfYear() const {
    int y, m, d;
    Civil(y, m, d);
    return static_cast<int>(ticks_ / TicksPerDay - (DaysFromCivil(y, 1, 1) + kDaysTo1970)) + 1;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compared before adding, so the sum cannot overflow.
    if (ticks > MaxTicks - ticks_ || ticks < -ticks_) {
        throw std::out_of_range("date-time arithmetic out of range");
    }
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddMilliseconds(double ms) const { return AddScaled(ms, 1); }

DateTime DateTime::AddScaled(double value, int64_t msPerUnit) const {
    // The cast below cuts toward zero, so adding a half away from zero rounds: 1.5 becomes 2 and
    // -1.5 becomes -2.
    const double ms = value * static_cast<double>(msPerUnit) + (value >= 0 ? 0.5 : -0.5);
    // Written as a negation so that NaN, which fails both comparisons, throws too. It must precede
    // the cast, which is undefined for values that do not fit int64_t.
    if (!(ms > -static_cast<double>(kMaxMillis) && ms < static_cast<double>(kMaxMillis))) {
        throw std::out_of_range("date-time arithmetic out of range");
    }
    return AddTicks(static_cast<int64_t>(ms) * TicksPerMillisecond);
}

}  // namespace engine
