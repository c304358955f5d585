/*
 * Checks the launch hook that sends the game to the "Login" scene when another scene is loaded
 * first. Each registered scene counts its builds, so a redundant load shows up as well as a wrong
 * active scene. Install comes after the engine's start and before the first load.
 */
#include "framework/core/StartScene.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

using namespace game;

namespace {
class StartSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Init(engine::EngineOptions{});
        StartScene::Install();
        for (const char* name : {"Login", "Bootstrap"}) {
            engine::SceneManager::Register(name, [this, name](engine::Scene&) { ++builds[name]; });
        }
    }
    void TearDown() override { engine::Engine::Shutdown(); }
    std::map<std::string, int> builds;
};
}  // namespace

// Two frames give the hook's scene change time to take effect; each scene is built exactly once on
// the way.
TEST_F(StartSceneTest, AnotherFirstSceneEndsAtTheTitle) {
    engine::SceneManager::LoadScene("Bootstrap");
    engine::Engine::RunFrames(2);
    ASSERT_NE(engine::SceneManager::GetActiveScene(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Login");
    EXPECT_EQ(builds["Bootstrap"], 1);
    EXPECT_EQ(builds["Login"], 1);
}

TEST_F(StartSceneTest, TitleAsFirstSceneLoadsNothingFurther) {
    engine::SceneManager::LoadScene("Login");
    engine::Engine::RunFrames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Login");
    // A count of 1 shows that the hook did not load the title over itself.
    EXPECT_EQ(builds["Login"], 1);
    // The hook runs once per launch: later loads are left alone.
    engine::SceneManager::LoadScene("Bootstrap");
    engine::Engine::RunFrames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Bootstrap");
}
