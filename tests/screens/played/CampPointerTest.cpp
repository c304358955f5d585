// Clicks on the camp's objects in the booted game: a press and a release count as a
// click however short, also when both arrive within one frame.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "screens/dialogs/DialogBox.h"
#include "tests/app/PictureChecks.h"
#include "world/camp/Campsite.h"
#include "world/camp/HUD.h"
#include "tests/screens/MainSceneFixture.h"

namespace {

class CampPointer : public MainSceneTest {
protected:
    // No catch toast or first-catch card (a card counts as an open popup, which the camp waits out).
    CampPointer() {
        EditSave = [](game::Model& m) { m.settingModel.otherSetting->closeTips = true; };
    }
    // Into the camp through the HUD's camp button.
    game::Campsite& EnterCamp() {
        auto* hud = engine::GameObject::FindObjectOfType<game::HUD>();
        EXPECT_NE(hud, nullptr);
        Click(*hud->btnCampsite);
        EXPECT_TRUE(RunUntil([] { return game::HUD::isInCampsite; }, 3.0));
        RunSeconds(1.0);
        return *engine::GameObject::FindObjectOfType<game::Campsite>();
    }
    // The screen point of a camp object's middle.
    static engine::Vector2 OnScreen(engine::Transform& item) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(item.position());
        return {p.x, p.y};
    }
};

TEST_F(CampPointer, AClickOnTheCampfireTogglesItsFireHoweverShort) {
    game::Campsite& camp = EnterCamp();
    engine::Transform* campfire = camp.clickItemContent->Find("campfire");
    ASSERT_NE(campfire, nullptr);
    engine::GameObject* fire = campfire->Find("fire")->gameObject();
    const engine::Vector2 at = OnScreen(*campfire);
    struct Case {
        const char* name;
        int framesHeld;  // frames between the press and the release
    };
    for (const Case& c : {Case{"press and release in one frame", 0}, Case{"one frame apart", 1}, Case{"held a while", 20}}) {
        SCOPED_TRACE(c.name);
        const bool before = fire->activeSelf();
        engine::Input::Inject(engine::InputEvent::MouseMove(at));
        engine::Input::Inject(engine::InputEvent::MouseDown(at));
        for (int i = 0; i < c.framesHeld; ++i) engine::Engine::Step();
        engine::Input::Inject(engine::InputEvent::MouseUp(at));
        engine::Engine::Step();
        engine::Engine::Step();
        EXPECT_NE(fire->activeSelf(), before) << "the click reaches the campfire";
    }
}

// A click on the merchant opens its speech box over the camp, its name and words drawn.
TEST_F(CampPointer, TheMerchantSpeaksOverTheCamp) {
    game::Campsite& camp = EnterCamp();
    engine::Transform* merchant = camp.clickItemContent->Find("merchant");
    ASSERT_NE(merchant, nullptr);
    Click(OnScreen(*merchant));
    game::DialogBox* box = WaitForShown<game::DialogBox>(3.0);
    ASSERT_NE(box, nullptr) << LogTail();
    RunSeconds(3.0);  // the words have typed out
    EXPECT_TRUE(game::HUD::isInCampsite);
    const engine::Capture shot = Screenshot("12_speech_box_camp");
    for (engine::Text* label : {box->targetName.get(), box->text.get()}) {
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->gameObject()->name());
        EXPECT_FALSE(label->GetText().empty());
        const testutil::PixelRect r = testutil::PictureRect(*label);
        EXPECT_GT(shots::Ink(shot, {r.x0, r.y0, r.x1, r.y1}, 60), 30);
    }
}

}  // namespace
