// The page fixture itself: a returning player's save reaches the main scene, and a
// HUD button opens its page by a pointer click.
#include "tests/screens/MainSceneFixture.h"
#include "world/camp/HUD.h"

namespace {

class MainSceneRoad : public MainSceneTest {
protected:
    MainSceneRoad() {
        EditSave = [](game::Model& m) {
            m.backPackModel.AddCoin(1234, false);
            m.playerModel.tankLevel = 40501;  // an income tank: the HUD shows its button
        };
    }
};

TEST_F(MainSceneRoad, TheSavedPlayerArrivesAndTheTankButtonOpensTheTank) {
    ASSERT_EQ(ActiveScene(), "Main");
    EXPECT_EQ(model().backPackModel.goldCoin(), 1234) << "the edited save was loaded";
    EXPECT_FALSE(Logged("新手引导")) << "no tutorial for a returning player";
    auto* hud = engine::GameObject::FindObjectOfType<game::HUD>();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->btnFishTank && hud->btnFishTank->gameObject()->activeInHierarchy());
    Click(*hud->btnFishTank);
    EXPECT_TRUE(RunUntil([this] { return OpenPage(paths().Tank) != nullptr; }, 5.0)) << LogTail();
    const engine::Capture shot = Screenshot("main_scene_tank");
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 720);
}

}  // namespace
