/*
 * Answers the models' time questions: day changes are judged by the local calendar, while hour
 * starts and calendar parts use UTC.
 */
#include "framework/model/ModelClock.h"

#include <tuple>

#include "engine/util/DateTime.h"
#include "framework/core/DateManager.h"

namespace game::ModelClock {
namespace {
constexpr int64_t kHourMs = 3'600'000;

std::tuple<int, int, int> LocalDate(int64_t time) {
    const DateManager& dates = *DateManager::Instance();
    return {dates.GetYear(time), dates.GetMonth(time), dates.GetDay(time)};
}
}  // namespace

int64_t SafeNow() { return DateManager::Instance()->SafeNow(); }

bool IsLaterLocalDate(int64_t now, int64_t then) {
    // The calendar parts of a negative time stamp do not exist: no later day.
    if (now < 0 || then < 0) return false;
    // Tuples compare year, then month, then day, so 1 January follows 31 December.
    return LocalDate(now) > LocalDate(then);
}

int64_t UtcHourStart(int64_t time) {
    int64_t rest = time % kHourMs;
    // The remainder of a negative time is negative: -1 becomes 3599999, giving the start -3600000.
    if (rest < 0) rest += kHourMs;
    return time - rest;
}

UtcParts UtcPartsOf(int64_t time) {
    engine::DateTime utc = engine::DateTime::FromUnixMs(time);
    return {utc.Month(), utc.Day(), utc.Hour()};
}

}  // namespace game::ModelClock
