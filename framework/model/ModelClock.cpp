#include "framework/model/ModelClock.h"

#include <tuple>

#include "engine/util/DateTime.h"
#include "engine/util/DeviceClock.h"

namespace game::ModelClock {
namespace {
constexpr int64_t kHourMs = 3'600'000;

// The local calendar date of a time stamp, with the zone offset of 1970-01-01.
std::tuple<int, int, int> LocalDate(int64_t time) {
    engine::DateTime local = engine::DateTime(engine::DateTime::UnixEpochTicks, engine::DateTimeKind::Utc)
                                 .ToLocalTime()
                                 .AddTicks(time * engine::DateTime::TicksPerMillisecond);
    return {local.Year(), local.Month(), local.Day()};
}
}  // namespace

int64_t SafeNow() { return engine::DeviceClock::UtcUnixMs(); }

bool IsLaterLocalDate(int64_t now, int64_t then) {
    if (now < 0 || then < 0) return false;
    return LocalDate(now) > LocalDate(then);
}

int64_t UtcHourStart(int64_t time) {
    int64_t rest = time % kHourMs;
    if (rest < 0) rest += kHourMs;
    return time - rest;
}

UtcParts UtcPartsOf(int64_t time) {
    engine::DateTime utc = engine::DateTime::FromUnixMs(time);
    return {utc.Month(), utc.Day(), utc.Hour()};
}

}  // namespace game::ModelClock
