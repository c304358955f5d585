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
#include "tests/app/GameRunKit.h"
#include "tests/engine/platform/TempDataDir.h"
#include "world/title/Login.h"
#include "world/title/LoginScene.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Vector2;

constexpr int kFirstGuide = 9801;

class WholeRoad : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions o;
        o.simulated = true;
        o.startUnixMs = 1782900000000;  // a July morning
        o.seed = 7;
        Engine::Init(o);
        engine::Platform::SetOffline(true);
        engine::Audio::SetMuted(true);
        game::Utils::SetAssetsRoot(std::string(PEBBLECAST_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(engine::Window::Open(true, 1280, 720));
        logId = engine::Debug::Subscribe([this](const engine::LogEntry& e) { log += e.text + "\n"; });
        engine::SceneManager::LoadScene(game::Boot());
    }
    void TearDown() override {
        engine::Debug::Unsubscribe(logId);
        engine::Window::Close();
        Engine::Shutdown();
        game::Main::ResetForTests();
        engine::Platform::SetOffline(false);
    }

    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
            if (done()) return true;
            Engine::Step();
        }
        return done();
    }
    static engine::Transform* FindDeep(engine::Transform* t, const std::string& name) {
        if (t->gameObject()->name() == name) return t;
        for (int i = 0; i < t->childCount(); ++i)
            if (engine::Transform* found = FindDeep(t->GetChild(i), name)) return found;
        return nullptr;
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->name(); }

    static Vector2 ScreenMiddle(engine::Button& button) { return testutil::ScreenMiddle(button); }
    void Click(engine::Button& button) {
        const Vector2 at = ScreenMiddle(button);
        engine::Input::Inject(engine::InputEvent::MouseMove(at));
        engine::Input::Inject(engine::InputEvent::MouseDown(at));
        Engine::Step();
        engine::Input::Inject(engine::InputEvent::MouseUp(at));
        Engine::Step();
    }
    // The named button of the page open at `address`, once it is shown.
    engine::Button* PageButton(const std::string& address, const std::string& name) {
        engine::Button* found = nullptr;
        RunUntil(
            [&] {
                auto& pages = game::Main::popMgr()->popDic;
                auto it = pages.find(address);
                GameObject* page = it == pages.end() ? nullptr : it->second.get();
                engine::Transform* t = page && page->activeInHierarchy() ? FindDeep(page->transform(), name) : nullptr;
                found = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
                return found && found->gameObject()->activeInHierarchy();
            },
            5.0);
        return found;
    }
    game::PageGuide* ShownGuide() {
        auto* guide = GameObject::FindObjectOfType<game::PageGuide>();
        return guide && guide->gameObject()->activeInHierarchy() ? guide : nullptr;
    }

    testutil::TempDataDir data;
    std::string log;
    int logId = 0;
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
