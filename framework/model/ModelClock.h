// The times the models read: the trusted now of every game rule and the
// calendar parts of time stamps (milliseconds since 1970-01-01 UTC).
#pragma once
#include <cstdint>

namespace game::ModelClock {

// The trusted current time (the date manager's safe now).
int64_t SafeNow();
// True when the local calendar date of `now` is later than that of `then`.
bool IsLaterLocalDate(int64_t now, int64_t then);
// The start of the UTC hour holding `time`.
int64_t UtcHourStart(int64_t time);

struct UtcParts {
    int month = 1;  // 1 to 12
    int day = 1;    // day of the month
    int hour = 0;   // 0 to 23
};
UtcParts UtcPartsOf(int64_t time);

}  // namespace game::ModelClock
