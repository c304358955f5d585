// Screenshots of the executable, headless and offline, each run in a fresh data folder
// and written to <build>/screenshots: the title once its buttons are shown, and the
// fishing spot of a new game in the morning, at night and in the rain, each checked
// against the game's own art (the spot's time-of-day background under the overlay of
// the weather the clock gives that spot at that moment).
// Budget: each run takes a few seconds of wall time and is killed at 30 s.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/Launch.h"
#include "engine/util/DateTime.h"
#include "framework/model/ModelConfig.h"
#include "tests/app/GameRunKit.h"
#include "tests/app/PictureChecks.h"
#include "world/time/GameTime.h"

namespace fs = std::filesystem;

namespace {
constexpr int kWallLimitSeconds = 30;
constexpr int kSpot = 2001;  // the spot of a new game

int64_t UnixMsOf(const std::string& iso) {
    engine::LaunchOptions o;
    EXPECT_TRUE(app::ParseOptions({"--start-time", iso}, o).ok) << iso;
    return o.startUnixMs;
}

// The weather the game clock gives the spot at a UTC time ("Sunny", "Rainy" ...).
std::string WeatherAt(const fs::path& dir, const std::string& iso) {
    testutil::InProcessGame session(dir);
    const auto spot = game::ModelConfig::Spot(kSpot);
    if (!spot) return "";
    const int w = game::GameTime::WeatherAt(engine::DateTime::FromUnixMs(UnixMsOf(iso)), kSpot, *spot);
    return w >= 1 && w <= 6 ? shots::kWeathers[w - 1] : "";
}

// Rectangles of the spot's sky and water that neither the cat nor the HUD covers.
const std::vector<shots::Rect> kOpenSpot = {
    {300, 120, 560, 240}, {880, 200, 1180, 280}, {600, 380, 740, 480}, {980, 380, 1200, 540}};

class Screenshots : public testutil::TempDirTest {
protected:
    // Runs the game until just after `at` seconds and reads the picture taken then.
    engine::Capture Shoot(const std::string& name, double at, const std::string& args) {
        const std::string path = shots::PathOf(name);
        fs::remove(path);
        run = testutil::RunGame(dir, args + " --screenshot " + path + " --at " + std::to_string(at) + " --run-for " +
                               std::to_string(at + 0.5), kWallLimitSeconds);
        EXPECT_EQ(run.status, 0) << run.out.substr(0, 4000);
        EXPECT_NE(run.out.find("screenshot written: " + path), std::string::npos) << run.out.substr(0, 4000);
        engine::Capture shot = shots::Load(path);
        EXPECT_EQ(shot.width, 1280);
        EXPECT_EQ(shot.height, 720);
        return shot;
    }
    // The main scene of a player past the tutorial, `seconds` after a start at `iso`.
    engine::Capture ShootSpot(const std::string& name, const std::string& iso, double seconds) {
        testutil::WriteTutorialDone(dir);
        engine::Capture shot = Shoot(name, seconds, "--start --start-time " + iso);
        EXPECT_NE(run.out.find("地点加载完毕：" + std::to_string(kSpot)), std::string::npos) << run.out.substr(0, 4000);
        EXPECT_GT(shots::Colours(shot), 40) << "a picture of a few flat colours";
        return shot;
    }

    testutil::GameRun run;
};
}  // namespace

TEST_F(Screenshots, TitleShowsItsButtonsOnceTheGateOpens) {
    engine::Capture shot = Shoot("01_title.png", 3.0, "");
    EXPECT_NE(run.out.find("配置表加载完毕"), std::string::npos);
    EXPECT_NE(run.out.find("图片加载完毕"), std::string::npos) << "the gate waits for the pictures";
    EXPECT_EQ(run.out.find("地点加载完毕"), std::string::npos) << "still on the title";
    EXPECT_GT(shots::Colours(shot), 40);
    // The left end of each button (beside its label) is the fill of its button picture.
    struct Button {
        const char* name;
        const char* colour;
        shots::Rect left;
    };
    for (const Button& b : {Button{"Start", "green", {510, 398, 580, 438}}, Button{"Settings", "blue", {510, 483, 580, 523}},
                            Button{"Credits", "yellow", {510, 568, 580, 608}}, Button{"Exit", "grey", {510, 653, 580, 693}},
                            Button{"Feedback", "orange", {990, 653, 1040, 693}}}) {
        const engine::Capture art = shots::Load(shots::Art("Images/UI/Buttons/btn_" + std::string(b.colour) + ".png"));
        const shots::Rgb fill = shots::Dominant(art, {0, 0, art.width, art.height});
        double share = 0;
        const shots::Rgb seen = shots::Dominant(shot, b.left, &share);
        EXPECT_LT(shots::Distance(seen, fill), 12) << b.name << ": " << shots::ToString(seen) << " against the picture's "
                                                   << shots::ToString(fill);
        EXPECT_GT(share, 0.5) << b.name;
    }
}

// The clock's day begins at minute 0, 20 and 40 of every UTC hour at 04:00 and runs
// 72 game minutes a real minute: minute 21 is 05:12 (morning), minute 36 is 23:12 (night).
TEST_F(Screenshots, TheSpotInTheMorningAndAtNight) {
    struct Case {
        const char* file;
        const char* startTime;
        const char* band;
    };
    for (const Case& c : {Case{"02_spot_morning.png", "2026-03-10T08:21:00Z", "morning"},
                          Case{"03_spot_night.png", "2026-03-10T08:36:00Z", "night"}}) {
        SCOPED_TRACE(c.file);
        const std::string weather = WeatherAt(dir, c.startTime);
        ASSERT_FALSE(weather.empty());
        engine::Capture shot = ShootSpot(c.file, c.startTime, 8.0);
        double gap = 0;
        EXPECT_EQ(shots::ClosestSpotLook(shot, kSpot, kOpenSpot, &gap), (shots::SpotLook{c.band, weather}));
        EXPECT_LT(gap, 24) << "the spot's art, as drawn";
        TearDown();
        SetUp();
    }
}

// The weather of a spot follows from the UTC date and game day (and the spot): on
// 2026-03-10 the game day from 11:20 UTC is rainy at 2001 (05:12 at 11:21).
TEST_F(Screenshots, ARainySpot) {
    const char* start = "2026-03-10T11:21:00Z";
    ASSERT_EQ(WeatherAt(dir, start), "Rainy") << "the fixture's start time no longer gives rain";
    engine::Capture shot = ShootSpot("04_spot_rain.png", start, 8.0);
    double gap = 0;
    EXPECT_EQ(shots::ClosestSpotLook(shot, kSpot, kOpenSpot, &gap), (shots::SpotLook{"morning", "Rainy"}));
    EXPECT_LT(gap, 24);
}
