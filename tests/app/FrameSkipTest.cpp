// The game's frames drawn as a window draws them (every frame; unchanged ones skipped,
// changed ones drawn again only where they changed) show exactly what a full redraw of
// the same moment shows: the title with its gate open and the warning page dimming it,
// the main scene with the first tutorial over it, and for a returning player the
// fishing scene, the settings page dimming it and the tank popup with its fish
// swimming. Booted as the executable boots, headless at 1280x720, offline, muted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Launch.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "framework/core/Boot.h"
#include "framework/core/Main.h"
#include "framework/core/Utils.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/pages/PageGuide.h"
#include "tests/app/GameRunKit.h"
#include "tests/engine/platform/TempDataDir.h"
#include "world/title/Login.h"
#include "world/title/LoginScene.h"

namespace {

using engine::Engine;

class FrameSkip : public ::testing::Test {
protected:
    // Boots the game; a returning player has been through the tutorial.
    void Boot(bool returning) {
        if (returning) testutil::WriteTutorialDone(data.Path());
        engine::EngineOptions o;
        o.simulated = true;
        o.startUnixMs = 1782900000000;
        o.seed = 7;
        Engine::Init(o);
        engine::Platform::SetOffline(true);
        engine::Audio::SetMuted(true);
        engine::Launch::Get().start = true;
        game::Utils::SetAssetsRoot(std::string(PEBBLECAST_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(engine::Window::Open(true, 1280, 720));
        logId = engine::Debug::Subscribe([this](const engine::LogEntry& e) { log += e.text + "\n"; });
        engine::SceneManager::LoadScene(game::Boot());
        booted = true;
    }
    void TearDown() override {
        if (!booted) return;
        engine::Renderer::SetDrawHeadless(false);
        engine::Debug::Unsubscribe(logId);
        engine::Window::Close();
        Engine::Shutdown();
        game::Main::ResetForTests();
        engine::Platform::SetOffline(false);
        engine::Launch::Get() = {};
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
            if (done()) return true;
            Engine::Step();
        }
        return done();
    }
    // Draws `frames` frames as a window does; right after each frame's drawing (before
    // anything later in the frame moves), the screen must be what a full redraw gives.
    void DrawAndCompare(const std::string& where, int frames) {
        engine::Renderer::SetDrawHeadless(true);
        int hook = Engine::AddPhaseHook(engine::Phase::Render, [&] { Compare(where); });
        for (int i = 0; i < frames; ++i, ++frame) Engine::Step();
        Engine::RemovePhaseHook(hook);
        engine::Renderer::SetDrawHeadless(false);
    }
    void Compare(const std::string& where) {
        const engine::RenderStats stats = engine::Renderer::lastStats();
        skipped += stats.unchanged ? 1 : 0;
        drawn += stats.drawn ? 1 : 0;
        inPart += stats.partial ? 1 : 0;
        int w = 0, h = 0;
        std::vector<uint8_t> screen, full;
        engine::Renderer::ReadScreen(w, h, screen);
        engine::Renderer::AfterNextDraw([&](int, int, const std::vector<uint8_t>& px) { full = px; });
        engine::Renderer::RenderFrame(true);
        if (screen == full || !mismatch.empty()) return;
        int n = 0, x0 = w, y0 = h, x1 = -1, y1 = -1, most = 0;
        for (size_t at = 0; at < screen.size() && at < full.size(); ++at)
            if (screen[at] != full[at]) {
                int px = static_cast<int>(at / 4);
                x0 = std::min(x0, px % w), x1 = std::max(x1, px % w);
                y0 = std::min(y0, px / w), y1 = std::max(y1, px / w);
                most = std::max(most, std::abs(screen[at] - full[at]));
                ++n;
            }
        mismatch = where + ", frame " + std::to_string(frame) + (stats.unchanged ? " (skipped)" : " (drawn)") + ": " +
                   std::to_string(n) + " bytes differ by up to " + std::to_string(most) + " in (" + std::to_string(x0) +
                   "," + std::to_string(y0) + ")-(" + std::to_string(x1) + "," + std::to_string(y1) + ")";
    }

    testutil::TempDataDir data;
    std::string log, mismatch;
    int logId = 0, skipped = 0, drawn = 0, inPart = 0, frame = 0;
    bool booted = false;
};

TEST_F(FrameSkip, SkippedAndDrawnFramesMatchFullRedraws) {
    Boot(false);
    ASSERT_TRUE(RunUntil([] { return game::FindLogin() && game::FindLogin()->IsReady(); }, 30.0)) << log;
    DrawAndCompare("title", 120);
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene()->name() == "Main"; }, 60.0)) << log;
    ASSERT_TRUE(RunUntil(
        [] {
            auto* guide = engine::GameObject::FindObjectOfType<game::PageGuide>();
            return guide && guide->gameObject()->activeInHierarchy();
        },
        10.0))
        << log;
    DrawAndCompare("main scene under the first tutorial", 240);
    EXPECT_EQ(mismatch, "") << "the screen differs from a full redraw";
    EXPECT_GT(skipped, 0) << "no frame was found unchanged";
    EXPECT_GT(drawn, 0);
}

TEST_F(FrameSkip, FramesDrawnInPartMatchFullRedrawsUnderPagesAndInTheTank) {
    Boot(true);
    ASSERT_TRUE(RunUntil([this] { return log.find("地点加载完毕：") != std::string::npos; }, 90.0)) << log;
    DrawAndCompare("fishing", 180);
    const game::PrefabPaths& paths = *game::Main::prefabPaths();
    auto openAndCompare = [&](const std::string& path, const std::string& where) {
        game::Main::popMgr()->OpenPopup(path);
        ASSERT_TRUE(RunUntil([&] { return game::Main::popMgr()->popDic.count(path) > 0; }, 5.0)) << where << "\n" << log;
        const int before = inPart;
        DrawAndCompare(where, 240);
        EXPECT_GT(inPart, before) << where << ": no frame was drawn in part";
    };
    openAndCompare(paths.PageFishBasket, "the fish basket dimming the scene");
    game::Main::popMgr()->ClosePopup(paths.PageFishBasket);
    ASSERT_TRUE(RunUntil([&] { return game::Main::popMgr()->popDic.count(paths.PageFishBasket) == 0; }, 5.0));
    DrawAndCompare("fishing after the basket closed", 60);
    openAndCompare(paths.Tank, "the tank popup");
    EXPECT_EQ(mismatch, "") << "the screen differs from a full redraw";
}

}  // namespace
