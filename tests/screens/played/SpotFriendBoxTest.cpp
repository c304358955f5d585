// A friend visiting the spot, clicked in the booted game: its speech box lies wholly on
// the screen with the friend's name and words drawn, the tail still over the friend,
// however near the screen's edge the friend stands.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "framework/model/MapModel.h"
#include "screens/dialogs/DialogBox.h"
#include "tests/app/PictureChecks.h"
#include "tests/screens/MainSceneFixture.h"
#include "world/camp/NpcControl.h"

namespace {

constexpr int kFriend = 802;  // the first spot's first friend, who stands at its left edge

class SpotFriendBox : public MainSceneTest {
protected:
    SpotFriendBox() {
        EditSave = [](game::Model& m) {
            m.settingModel.otherSetting->closeTips = true;
            game::MapInfo* map = m.mapModel.curMapInfo().get();
            game::NpcInfoPtr* npc = map ? map->unlockNpc.find(kFriend) : nullptr;
            if (!npc || !*npc) return;
            // Visiting since before the start, with something to say.
            (*npc)->remainRefreshTime = 0;
            (*npc)->remainLeaveTime = 100000;
            (*npc)->canDialog = true;
        };
    }
};

TEST_F(SpotFriendBox, AFriendAtTheEdgeSpeaksInABoxWhollyOnTheScreen) {
    auto* control = engine::GameObject::FindObjectOfType<game::NpcControl>();
    ASSERT_NE(control, nullptr);
    auto it = control->npcsObjectDict.find(std::to_string(kFriend));
    ASSERT_NE(it, control->npcsObjectDict.end());
    engine::GameObject* npc = it->second.get();
    ASSERT_TRUE(npc && npc->activeInHierarchy()) << "the friend is at the spot";
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(npc->transform()->position());
    Click(engine::Vector2{p.x, p.y});
    game::DialogBox* box = WaitForShown<game::DialogBox>(3.0);
    ASSERT_NE(box, nullptr) << LogTail();
    RunSeconds(3.0);  // the words have typed out
    const engine::Capture shot = Screenshot("spot_friend_speech_box");

    const testutil::PixelRect bubble = testutil::PictureRect(*box->mainRoot->Find("bubble"));
    EXPECT_GE(bubble.x0, 0);
    EXPECT_LE(bubble.x1, 1280);
    EXPECT_GE(bubble.y0, 0);
    EXPECT_LE(bubble.y1, 720);
    const testutil::PixelRect tail = testutil::PictureRect(*box->mainRoot->Find("tail"));
    EXPECT_GT(tail.x0, bubble.x0) << "the tail meets the bubble";
    EXPECT_LT(tail.x1, bubble.x1);
    EXPECT_NEAR((tail.x0 + tail.x1) / 2.f, p.x, 60.f) << "and points at the friend";
    for (engine::Text* label : {box->targetName.get(), box->text.get()}) {
        ASSERT_NE(label, nullptr);
        SCOPED_TRACE(label->gameObject()->name());
        EXPECT_FALSE(label->GetText().empty());
        const testutil::PixelRect r = testutil::PictureRect(*label);
        EXPECT_GE(r.x0, bubble.x0);
        EXPECT_LE(r.x1, bubble.x1);
        EXPECT_GT(shots::Ink(shot, {r.x0, r.y0, r.x1, r.y1}, 60), 30) << "drawn on the screen";
    }
}

}  // namespace
