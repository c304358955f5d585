/*
 * Supplies the game's time stamps and splits them into local calendar parts. SafeNow picks the
 * clock, GetTimeLong turns ticks into milliseconds, and UnixTimeToDateTime goes the other way for
 * every calendar getter, so its range checks apply to all of them.
 */
#include "framework/core/DateManager.h"

#include <exception>
#include <stdexcept>
#include <tuple>

#include "engine/core/Debug.h"
#include "engine/util/DeviceClock.h"
#include "world/time/NetworkTimeManager.h"

namespace game {

DateManager* DateManager::Instance() {
    static DateManager* instance = new DateManager();
    return instance;
}

DateManager::DateManager() : epoch(engine::DateTime(1970, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc).Ticks()) {}

int64_t DateManager::Now() const { return engine::DeviceClock::UtcUnixMs(); }

int64_t DateManager::SafeNow() const {
    try {
        NetworkTimeManager* ntm = NetworkTimeManager::Instance();
        if (ntm->IsSynchronized()) return GetTimeLong(ntm->Now());
        return Now();
    } catch (const std::exception& e) {
        // A failing network clock is logged and the device clock answers instead, so callers still
        // get a time.
        engine::Debug::LogException(e.what());
        return Now();
    }
}

int64_t DateManager::GetTimeLong(const engine::DateTime& dateTime) const {
    return (dateTime.Ticks() - epoch) / engine::DateTime::TicksPerMillisecond;
}

engine::DateTime DateManager::UnixTimeToDateTime(int64_t time) const {
    if (time < 0) throw std::out_of_range("time is out fo range");
    const engine::DateTime start = engine::DateTime(epoch, engine::DateTimeKind::Utc).ToLocalTime();
    // Checked by division before the multiplication below, which could otherwise overflow 64 bits.
    if (time > (engine::DateTime::MaxTicks - start.Ticks()) / engine::DateTime::TicksPerMillisecond) {
        throw std::out_of_range("time is out fo range");
    }
    return start.AddTicks(time * engine::DateTime::TicksPerMillisecond);
}

int DateManager::GetWeek(int64_t time) const {
    const int day = UnixTimeToDateTime(time).DayOfWeek();  // Sunday = 0
    return day == 0 ? 7 : day;
}

bool DateManager::IsLaterLocalDate(int64_t now, int64_t then) const {
    if (now < 0 || then < 0) return false;
    // Tuples compare year first, then month, then day, so 1 January is later than 31 December of
    // the year before.
    const auto date = [this](int64_t time) { return std::tuple(GetYear(time), GetMonth(time), GetDay(time)); };
    return date(now) > date(then);
}

}  // namespace game
