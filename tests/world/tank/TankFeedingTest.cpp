// Feeding: holding the pointer over the water drops a pellet on the first frame of
// the press and one more each time another 0.25 s is held; at most 40 pellets; the
// water's bounds are strict; no feeding in decoration mode or under another page.
#include "tests/world/tank/TankTestKit.h"

using namespace game;
using namespace game::testing;

namespace {
class TankFeedingTest : public TankTest {};
}  // namespace

TEST_F(TankFeedingTest, HoldingDropsAPelletAtOnceThenOneEveryQuarterSecond) {
    Tank* tank = OpenTank();
    Hold(ScreenOf(tank, {100, 0}));
    EXPECT_EQ(Pellets(tank), 1) << "the first frame of the press";
    // Frames after the press add 1/60 s each; the 15th reaches 0.25 s.
    Frames(13);
    EXPECT_EQ(Pellets(tank), 1);
    Frames(2);
    EXPECT_EQ(Pellets(tank), 2);
    Frames(13);
    EXPECT_EQ(Pellets(tank), 2);
    Frames(2);
    EXPECT_EQ(Pellets(tank), 3);

    Release(ScreenOf(tank, {100, 0}));
    Frames(30);
    EXPECT_EQ(Pellets(tank), 3) << "released: nothing more";
    Hold(ScreenOf(tank, {-300, 200}));
    EXPECT_EQ(Pellets(tank), 4) << "a new press drops at once";
    engine::Vector3 last = tank->baitContent->GetChild(3)->localPosition();
    EXPECT_FLOAT_EQ(last.x, -300);
    EXPECT_FLOAT_EQ(last.y, 200);
}

TEST_F(TankFeedingTest, NeverAFortyFirstPellet) {
    Tank* tank = OpenTank();
    Hold(ScreenOf(tank, {0, 0}));
    engine::Engine::RunFor(12);  // 48 intervals held
    EXPECT_EQ(Pellets(tank), Tank::kMaxPellets);
}

TEST_F(TankFeedingTest, TheWaterBoundsAreStrict) {
    struct Case {
        engine::Vector2 local;
        int pellets;
    };
    const Case cases[] = {
        {{1049.5f, 0}, 1}, {{1050, 0}, 0},  {{-1050, 0}, 0}, {{-1049.5f, 0}, 1}, {{0, -450}, 0},
        {{0, -449.5f}, 1}, {{0, 549.5f}, 1}, {{0, 550}, 0},   {{1200, 600}, 0},
    };
    Tank* tank = OpenTank();
    for (const Case& c : cases) {
        tank->ClearAllBait();
        Hold(ScreenOf(tank, c.local));
        Release(ScreenOf(tank, c.local));
        EXPECT_EQ(Pellets(tank), c.pellets) << c.local.x << ", " << c.local.y;
    }
}

TEST_F(TankFeedingTest, NoFeedingInDecorationModeOrUnderAnotherPage) {
    Tank* tank = OpenTank();
    engine::Vector2 water = ScreenOf(tank, {0, 0});

    tank->OnClickBtnDecor();
    Hold(water);
    Frames(30);
    Release(water);
    EXPECT_EQ(Pellets(tank), 0) << "decoration mode";
    tank->ExitDecorMode();
    Frames(1);  // the buttons show again

    tank->btnFishTank->Press();
    Frames(2);
    ASSERT_EQ(RecordingPage::lastData.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(RecordingPage::lastData[0]), 0) << "the tank-fish page opens on the shown tank";
    Hold(water);
    Frames(30);
    Release(water);
    EXPECT_EQ(Pellets(tank), 0) << "the tank-fish page is on top";

    Main::popMgr()->ClosePopup(Main::prefabPaths()->PagefishTank);
    Hold(water);
    EXPECT_EQ(Pellets(tank), 1) << "the tank is on top again";
}

TEST_F(TankFeedingTest, ClosingInDecorationModeLeavesItSoTheNextOpeningFeeds) {
    Tank* tank = OpenTank();
    tank->OnClickBtnDecor();
    ASSERT_TRUE(Tank::DecorModeEnabled);
    CloseTank(tank);
    EXPECT_FALSE(Tank::DecorModeEnabled);

    tank = OpenTank();
    Hold(ScreenOf(tank, {0, 0}));
    EXPECT_EQ(Pellets(tank), 1);
}
