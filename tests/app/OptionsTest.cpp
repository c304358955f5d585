/*
 * Checks how command-line words become launch options. Each test hands ParseOptions a word list
 * and a fresh LaunchOptions, then looks at the result's ok and error and at the fields filled in.
 * Times are compared as Unix milliseconds, so zone handling shows up as exact numbers.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

using app::ParseOptions;

TEST(Options, ValidOptionsAreRead) {
    engine::LaunchOptions o;
    // The seed's value starts with a dash, so "-7" must be taken as a number, not as another
    // option.
    auto r = ParseOptions({"--headless", "--seed", "-7", "--run-for", "3600", "--time-scale", "2", "--offline",
                           "--data-dir", "/tmp/x", "--start-time", "2026-03-01T10:00:00Z", "--screenshot", "a.png",
                           "--start"},
                          o);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.seed, -7);
    EXPECT_EQ(o.runFor, 3600);
    EXPECT_EQ(o.timeScale, 2);
    EXPECT_TRUE(o.offline);
    EXPECT_TRUE(o.start);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_EQ(o.startUnixMs, 1772359200000);
    EXPECT_EQ(o.screenshotAt, 0);
}

TEST(Options, StartTimeZonesAndFractions) {
    struct Case {
        const char* text;
        int64_t ms;
    } cases[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"1970-01-01T08:00:00+08:00", 0},
        {"1970-01-01T00:00:01.5", 1500},
        {"1970-01-02", 86400000},
    };
    for (auto& c : cases) {
        engine::LaunchOptions o;
        auto r = ParseOptions({"--start-time", c.text}, o);
        ASSERT_TRUE(r.ok) << c.text;
        EXPECT_EQ(o.startUnixMs, c.ms) << c.text;
    }
}

TEST(Options, BadArgumentsGiveOneLineErrors) {
    // 99999999999 is all digits but does not fit in 32 bits; "--seed" and "--data-dir" also appear
    // with no value after them.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--seed"}, {"--seed", "x"}, {"--seed", "99999999999"}, {"--run-for", "-1"},
        {"--time-scale", "0"}, {"--start-time", "yesterday"}, {"--start-time", "2026-13-01"}, {"--data-dir"},
    };
    for (auto& args : bad) {
        engine::LaunchOptions o;
        auto r = ParseOptions(args, o);
        EXPECT_FALSE(r.ok) << args[0];
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(Options, HelpSaysHowATimeWithoutAZoneIsRead) {
    EXPECT_NE(std::string(app::Usage()).find("a time without a zone (Z or +HH:MM) is read as UTC"), std::string::npos);
    engine::LaunchOptions o;
    ASSERT_TRUE(ParseOptions({"--start-time", "2026-01-31T08:00:00"}, o).ok);
    // 08:00 UTC; read as +08:00 it would be 28800000 less.
    EXPECT_EQ(o.startUnixMs, 1769846400000);
}
