// The road a new player takes, played in this process as the executable plays it
// (headless, offline, simulated clock): the title waits for Start; a click on Start
// brings the network-error warning, a click on its confirm plays the first-run opening
// and the main scene; the first tutorial appears there and, clicked through, lets the
// cat fish. Every click is a pointer press and release on the button's place on screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Launch.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Window.h"
#include "engine/ui/UI.h"
#include "framework/core/Boot.h"
#include "framework/core/Main.h"
#include "framework/core/Utils.h"
#include "framework/model/Model.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/pages/PageGuide.h"
#include "tests/app/PlayedGame.h"
#include "tests/engine/platform/TempDataDir.h"
#include "world/title/Login.h"
#include "world/title/LoginScene.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Vector2;

constexpr int kFirstGuide = 9801;

class WholeRoad : public testutil::PlayedGame {
protected:
    void SetUp() override {
        data = std::make_unique<testutil::TempDataDir>();  // a new player
        Boot();
    }
    game::PageGuide* ShownGuide() {
        auto* guide = GameObject::FindObjectOfType<game::PageGuide>();
        return guide && guide->gameObject()->activeInHierarchy() ? guide : nullptr;
    }
};

TEST_F(WholeRoad, StartWarningOpeningFirstTutorialAndTheCatFishes) {
    ASSERT_TRUE(RunUntil([] { return game::FindLogin() && game::FindLogin()->IsReady(); }, 20.0)) << log;
    game::Login& login = *game::FindLogin();
    ASSERT_TRUE(login.btnGroup->activeInHierarchy());

    // Nobody presses Start: the title stays.
    RunUntil([] { return false; }, 30.0);
    EXPECT_EQ(ActiveScene(), "Login");
    EXPECT_TRUE(game::Main::popMgr()->popDic.empty());

    Click(*login.btnStart);
    const std::string warning = game::Main::prefabPaths()->PageNetworkError;
    engine::Button* confirm = PageButton(warning, "confirm");
    ASSERT_NE(confirm, nullptr) << "offline, Start warns that the time could not be checked\n" << log;
    Click(*confirm);

    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Main"; }, 10.0)) << log;
    ASSERT_TRUE(RunUntil([this] { return ShownGuide() != nullptr; }, 5.0)) << "the first tutorial\n" << log;
    game::PageGuide& guide = *ShownGuide();
    EXPECT_EQ(guide.guideId, kFirstGuide);
    const int pictures = guide.pictureCount();
    ASSERT_GT(pictures, 0);

    // The cat waits for the tutorial before anything bites.
    RunUntil([] { return false; }, 20.0);
    EXPECT_EQ(log.find("本次钓鱼时间："), std::string::npos);

    for (int i = 0; i < pictures; ++i) {
        ASSERT_NE(ShownGuide(), nullptr) << "picture " << i;
        Engine::Step();  // its picture and captions arrive
        Click(*guide.btnNext);
    }
    RunUntil([] { return false; }, 0.5);
    EXPECT_EQ(ShownGuide(), nullptr);
    EXPECT_TRUE(game::Main::model()->guideModel.IsCompletedGuid(kFirstGuide));

    ASSERT_TRUE(RunUntil([this] { return log.find("本次钓鱼时间：") != std::string::npos; }, 120.0))
        << "the cat lands its first catch\n" << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
}

}  // namespace
