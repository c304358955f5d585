// The game's clock service (Main::dateMgr): time stamps are signed 64-bit
// milliseconds since 1970-01-01 00:00:00 UTC. It prefers the trusted network
// time over the device clock and splits time stamps into local calendar parts.
//
// Local calendar parts apply the local zone's offset as it was on 1970-01-01 to
// every time stamp: daylight saving and later offset changes are not applied.
#pragma once
#include <cstdint>

#include "engine/util/DateTime.h"

namespace game {

class DateManager {
public:
    static DateManager* Instance();

    // Ticks (100 ns since 0001-01-01) of 1970-01-01 00:00:00 UTC.
    const int64_t epoch;

    // The device's current UTC time.
    int64_t Now() const;
    // The current time of every game rule: the network time once it has synced
    // (also while a re-sync runs or after a re-sync failed), else the device clock.
    int64_t SafeNow() const;
    // (ticks - epoch) / 10000, truncating toward zero; no zone conversion.
    int64_t GetTimeLong(const engine::DateTime& dateTime) const;
    // The local date-time of a time stamp; a negative one throws
    // std::out_of_range("time is out fo range").
    engine::DateTime UnixTimeToDateTime(int64_t time) const;

    int GetYear(int64_t time) const { return UnixTimeToDateTime(time).Year(); }
    int GetMonth(int64_t time) const { return UnixTimeToDateTime(time).Month(); }
    int GetDay(int64_t time) const { return UnixTimeToDateTime(time).Day(); }
    int GetHour(int64_t time) const { return UnixTimeToDateTime(time).Hour(); }
    int GetMin(int64_t time) const { return UnixTimeToDateTime(time).Minute(); }
    int GetSecond(int64_t time) const { return UnixTimeToDateTime(time).Second(); }
    // Monday = 1 to Sunday = 7.
    int GetWeek(int64_t time) const;
    // True when the local calendar date of `now` is later than that of `then`
    // (never for a negative time stamp: its calendar parts do not exist).
    bool IsLaterLocalDate(int64_t now, int64_t then) const;

private:
    DateManager();
};

}  // namespace game
