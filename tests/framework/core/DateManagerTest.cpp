/*
 * Checks how DateManager turns times into milliseconds and calendar parts, and which clock SafeNow
 * reads. The calendar tests set TZ and pass in UTC time stamps, so the expected parts show the
 * zone offset directly. The SafeNow tests run on a simulated device clock and drive
 * NetworkTimeManager by hand through statuses and sync results. They show that the device clock is
 * used until a sync has succeeded, that the network time then continues from its baseline, and
 * that an error falls back to the device clock.
 */
#include "framework/core/DateManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/util/DateTime.h"
#include "tests/engine/util/ScopedEnv.h"
#include "tests/framework/core/SimClockFixture.h"
#include "world/time/NetworkTimeManager.h"

using namespace game;
using engine::DateTime;
using engine::DateTimeKind;
using Status = NetworkTimeManager::e_SyncStatus;
using Source = NetworkTimeManager::e_TimeSource;

namespace {
// Has static storage, so the captureless lambdas further down can use it.
DateManager& dm = *DateManager::Instance();

// Built with the UTC kind, so the result does not depend on the TZ a test sets.
int64_t UtcMs(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Utc).ToUnixMs();
}
}  // namespace

TEST(DateManagerTest, GetTimeLongCountsFromTheEpochAndTruncates) {
    const int64_t epoch = DateTime(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).Ticks();
    EXPECT_EQ(dm.epoch, epoch);
    struct Case { int64_t ticks; int64_t ms; };
    // A tick is 100 ns, so 10,000 ticks make a millisecond. For epoch - 10'001 the exact value is
    // -1.0001 ms: truncating gives -1, where rounding down would give -2.
    const Case cases[] = {
        {epoch, 0},
        {epoch + 9, 0},               // 0.0009 ms
        {epoch + 10'000, 1},
        {epoch - 9, 0},               // toward zero, not down
        {epoch - 10'001, -1},
        {DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc).Ticks(), 1704067200000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dm.GetTimeLong(DateTime(c.ticks, DateTimeKind::Utc)), c.ms) << c.ticks;
        // No zone conversion: the kind does not matter.
        EXPECT_EQ(dm.GetTimeLong(DateTime(c.ticks, DateTimeKind::Local)), c.ms) << c.ticks;
    }
}

// ctest runs the framework tests with TZ=Asia/Shanghai (UTC+8, no daylight saving).
TEST(DateManagerTest, CalendarPartsInUtcPlus8) {
    // Set here as well, so the expected values also hold when the test is run outside ctest.
    testutil::ScopedEnv tz("TZ", "Asia/Shanghai");
    struct Case { int64_t time; int year, month, day, hour, min, sec, week; };
    // Weekdays run from Monday = 1 to Sunday = 7, with no 0 for Sunday. 16:00 UTC is midnight in
    // this zone, so the second case, one millisecond before it, is still Saturday. The last case
    // crosses into a new year: 20:00 on 31 December plus 8 hours is 04:00 on 1 January.
    const Case cases[] = {
        {0, 1970, 1, 1, 8, 0, 0, 4},                                    // a Thursday
        {UtcMs(2024, 1, 6, 15, 59, 59) + 999, 2024, 1, 6, 23, 59, 59, 6},
        {UtcMs(2024, 1, 6, 16), 2024, 1, 7, 0, 0, 0, 7},                // Sunday
        {UtcMs(2024, 1, 7, 16), 2024, 1, 8, 0, 0, 0, 1},                // Monday
        {UtcMs(2024, 2, 29, 3, 4, 5), 2024, 2, 29, 11, 4, 5, 4},
        {UtcMs(2023, 12, 31, 20), 2024, 1, 1, 4, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(dm.GetYear(c.time), c.year);
        EXPECT_EQ(dm.GetMonth(c.time), c.month);
        EXPECT_EQ(dm.GetDay(c.time), c.day);
        EXPECT_EQ(dm.GetHour(c.time), c.hour);
        EXPECT_EQ(dm.GetMin(c.time), c.min);
        EXPECT_EQ(dm.GetSecond(c.time), c.sec);
        EXPECT_EQ(dm.GetWeek(c.time), c.week);
    }
    EXPECT_EQ(dm.UnixTimeToDateTime(0).Kind(), DateTimeKind::Local);
}

// The zone's 1970 offset applies all year: New York was at UTC-5 then, so a
// summer time stamp shows one hour behind the wall clock (EDT, UTC-4).
TEST(DateManagerTest, DaylightSavingIsNotApplied) {
    testutil::ScopedEnv tz("TZ", "America/New_York");
    // Time 0 minus 5 hours is 19:00 on 31 December 1969, so the day and the year move back as
    // well.
    EXPECT_EQ(dm.GetHour(0), 19);
    EXPECT_EQ(dm.GetDay(0), 31);
    EXPECT_EQ(dm.GetYear(0), 1969);
    EXPECT_EQ(dm.GetHour(UtcMs(2024, 1, 15, 12)), 7);   // winter: the wall clock too
    EXPECT_EQ(dm.GetHour(UtcMs(2024, 7, 1, 12)), 7);    // summer: the wall clock shows 8
    // The engine's own conversion does apply daylight saving, so the hour of difference comes from
    // DateManager and not from the zone data.
    EXPECT_EQ(DateTime::FromUnixMs(UtcMs(2024, 7, 1, 12)).ToLocalTime().Hour(), 8);
}

TEST(DateManagerTest, NegativeTimeStampIsOutOfRange) {
    // Every getter is listed, because each must reject a negative time itself.
    const std::function<int(int64_t)> parts[] = {
        [](int64_t t) { return dm.GetYear(t); },   [](int64_t t) { return dm.GetMonth(t); },
        [](int64_t t) { return dm.GetDay(t); },    [](int64_t t) { return dm.GetHour(t); },
        [](int64_t t) { return dm.GetMin(t); },    [](int64_t t) { return dm.GetSecond(t); },
        [](int64_t t) { return dm.GetWeek(t); },
    };
    for (const auto& part : parts) {
        // Written out instead of using EXPECT_THROW so that the message can be compared too; it is
        // matched letter by letter.
        try {
            part(-1);
            ADD_FAILURE() << "no error for -1";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "time is out fo range");
        }
    }
    // The upper end is checked as well: this many milliseconds lies far beyond the last date
    // DateTime can hold.
    EXPECT_THROW(dm.UnixTimeToDateTime(INT64_MAX), std::out_of_range);
}

namespace {
// NetworkTimeManager is a singleton, so a baseline left by one test would change the clock of the
// next. It is reset both before and after each test, inside the lifetime of the simulated clock.
class SafeNowTest : public SimClockTest {
protected:
    void SetUp() override {
        SimClockTest::SetUp();
        NetworkTimeManager::ResetForTests();
    }
    void TearDown() override {
        NetworkTimeManager::ResetForTests();
        SimClockTest::TearDown();
    }
    // Bound once, before SetUp resets the manager, so the reset has to keep the same object for
    // this reference to stay valid.
    NetworkTimeManager& ntm = *NetworkTimeManager::Instance();
    const int64_t networkMs = UtcMs(2030, 6, 1, 12);  // the device clock is years behind
    // ApplySyncResult takes ticks while SafeNow returns milliseconds, so the same moment is needed
    // in both units.
    int64_t NetworkTicks() const { return DateTime::FromUnixMs(networkMs).Ticks(); }
};
}  // namespace

TEST_F(SafeNowTest, DeviceClockUntilTheFirstSuccess) {
    EXPECT_EQ(dm.Now(), kStartMs);
    // No sync result has been applied yet, so none of these statuses has a network time to offer.
    for (Status s : {Status::NotStarted, Status::Syncing, Status::Failed}) {
        ntm.SetStatus(s);
        EXPECT_EQ(dm.SafeNow(), dm.Now()) << static_cast<int>(s);
    }
    ntm.ApplySyncResult(Source::System, 0);  // every method failed: the device clock
    EXPECT_EQ(dm.SafeNow(), DeviceMs());
    // The simulated clock moves on by two seconds, and SafeNow has to follow it instead of staying
    // at the value from the sync.
    engine::Engine::RunFor(2.0);
    EXPECT_EQ(dm.SafeNow(), kStartMs + 2000);
}

TEST_F(SafeNowTest, NetworkTimeOnceSyncedAlsoDuringAndAfterAReSync) {
    ntm.SetStatus(Status::Syncing);
    ntm.ApplySyncResult(Source::NTP, NetworkTicks());
    ntm.SetStatus(Status::Success);
    // Exact, because no time has passed since the baseline was set. After the run below the
    // network time is allowed 20 ms of deviation, while the device clock must still match to the
    // millisecond.
    EXPECT_EQ(dm.SafeNow(), networkMs);
    engine::Engine::RunFor(10.0);
    EXPECT_NEAR(static_cast<double>(dm.SafeNow()), static_cast<double>(networkMs + 10'000), 20.0);
    for (Status s : {Status::Syncing, Status::Failed}) {  // a re-sync keeps the baseline
        ntm.SetStatus(s);
        EXPECT_NEAR(static_cast<double>(dm.SafeNow()), static_cast<double>(networkMs + 10'000), 20.0);
    }
    EXPECT_EQ(dm.Now(), kStartMs + 10'000);
}

TEST_F(SafeNowTest, AnErrorOfTheNetworkClockFallsBackAndIsLogged) {
    // The baseline sits one tick below the maximum, so adding the 10,000,000 ticks of one second
    // goes past it.
    ntm.ApplySyncResult(Source::HTTP, DateTime::MaxTicks - 1);
    ntm.SetStatus(Status::Success);
    engine::Engine::RunFor(1.0);  // baseline + 1 s leaves the date-time range
    // The caller gets a usable time and sees no exception; the failure shows only in the log.
    EXPECT_EQ(dm.SafeNow(), DeviceMs());
    int exceptions = 0;
    // The comparison adds 1 for each exception entry and 0 for other lines, so the single SafeNow
    // call above must have logged exactly one.
    for (const auto& e : log) exceptions += e.kind == engine::LogKind::Exception;
    EXPECT_EQ(exceptions, 1);
}
