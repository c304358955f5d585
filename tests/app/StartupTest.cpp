/*
 * Turns launch options into engine options and checks the clock: simulated only when headless and
 * a run length come together, with speed and start time carried over in all four combinations.
 */
#include "app/Startup.h"

#include <gtest/gtest.h>

TEST(Startup, OnlyABoundedHeadlessRunUsesTheSimulatedClock) {
    struct Case {
        const char* name;
        bool headless;
        // Seconds; -1 stands for a launch without --run-for.
        double runFor;
        bool simulated;
    } cases[] = {
        {"headless with --run-for", true, 30, true},
        {"headless without --run-for (also: no display)", true, -1, false},
        {"window with --run-for", false, 30, false},
        {"window", false, -1, false},
    };
    for (const Case& c : cases) {
        engine::LaunchOptions o;
        o.headless = c.headless;
        o.runFor = c.runFor;
        // Set in real-clock cases too, so dropping either value for one kind of clock fails.
        o.timeScale = 3;
        o.startUnixMs = 1700000000000;
        engine::EngineOptions eo = app::EngineOptionsFor(o);
        EXPECT_EQ(eo.simulated, c.simulated) << c.name;
        EXPECT_EQ(eo.clockSpeed, 3) << c.name;
        EXPECT_EQ(eo.startUnixMs, 1700000000000) << c.name;
    }
}
