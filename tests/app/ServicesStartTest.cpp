// The service bootstrap of the title scene in the real executable: a headless start
// starts the trackers and the ad policy, and leaves the prefs store's file behind.
#include <filesystem>

#include "tests/app/GameRunKit.h"

namespace {
using ServicesStart = testutil::TempDirTest;

TEST_F(ServicesStart, AHeadlessStartStartsTheServicesAndWritesThePrefsStore) {
    const testutil::GameRun run = testutil::RunGame(dir, "--run-for 3", 60);
    ASSERT_EQ(run.status, 0) << run.out;
    for (const char* line : {"[TesselSystem] 追踪器已启动", "GameAdManager init", "XPlayerPref Data saved."})
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "\n" << run.out;
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "xplayerprefs.sav")) << run.out;
    EXPECT_EQ(run.out.find("app start times"), std::string::npos) << "an offline start is not counted";
}

}  // namespace
