// Leaving the camp after minutes in it: every frame drawn as a window draws them
// (frames that show nothing new skipped) is what a full redraw of that moment shows,
// from the first one on, never a picture left from before the camp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/Renderer.h"
#include "tests/screens/MainSceneFixture.h"
#include "world/camp/HUD.h"

namespace {

class LeaveCampFrame : public MainSceneTest {
protected:
    LeaveCampFrame() {
        EditSave = [](game::Model& m) { m.settingModel.otherSetting->closeTips = true; };
    }
    void TearDown() override {
        engine::Renderer::SetDrawHeadless(false);
        MainSceneTest::TearDown();
    }
    // The screen as it stands against a full redraw of the same moment: the largest
    // difference of a channel (0 when equal).
    static int ScreenAgainstFullRedraw() {
        int w = 0, h = 0;
        std::vector<uint8_t> screen;
        engine::Renderer::ReadScreen(w, h, screen);
        const engine::Capture full = engine::Screenshot::CaptureNow();
        if (full.rgba.size() != screen.size()) return 256;
        int worst = 0;
        for (size_t i = 0; i < screen.size(); ++i) worst = std::max(worst, std::abs(int(screen[i]) - int(full.rgba[i])));
        return worst;
    }
};

TEST_F(LeaveCampFrame, TheFirstFramesAfterTheCampAreFullRedraws) {
    auto* hud = engine::GameObject::FindObjectOfType<game::HUD>();
    ASSERT_NE(hud, nullptr);
    const engine::Capture spotBefore = engine::Screenshot::CaptureNow();
    Click(*hud->btnCampsite);
    ASSERT_TRUE(RunUntil([] { return game::HUD::isInCampsite; }, 3.0));
    RunSeconds(180);  // minutes in the camp; the game clock and the spot's day clip move on
    engine::Renderer::SetDrawHeadless(true);  // from here frames are drawn as a window draws them
    RunSeconds(1);
    const engine::Capture camp = engine::Screenshot::CaptureNow();
    Click(*hud->btnCloseCampsite);
    int worst = 0, frames = 0, firstDifferent = -1;
    const int hook = engine::Engine::AddPhaseHook(engine::Phase::Render, [&] {
        worst = std::max(worst, ScreenAgainstFullRedraw());
        if (worst > 0 && firstDifferent < 0) firstDifferent = frames;
        ++frames;
    });
    RunUntil([] { return !game::HUD::isInCampsite; }, 3.0);
    RunSeconds(2);
    engine::Engine::RemovePhaseHook(hook);
    EXPECT_FALSE(game::HUD::isInCampsite);
    EXPECT_EQ(worst, 0) << "frame " << firstDifferent << " after the click differs from a full redraw";
    // The spot is back, as it looks now: not the camp, not the spot of three minutes ago.
    const engine::Capture now = engine::Screenshot::CaptureNow();
    EXPECT_GT(now.MaxRgbDifference(camp), 40);
    EXPECT_GT(now.MaxRgbDifference(spotBefore), 0);
}

}  // namespace
