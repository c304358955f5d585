// The long press of rows and icons: the tip after half a second, the release that
// is not a click, the short press that is, and the panel's place.
#include "screens/dialogs/ItemTips.h"
#include "screens/dialogs/ItemTipsBtn.h"
#include "screens/widgets/UiKit.h"
#include "tests/screens/ScreensFixture.h"

namespace {
using game::ItemTipsBtn;
using game::TipsSide;

// Drives a real button with simulated pointer input and checks what the long press does to a
// shared tip panel. SetUp builds panel and row on the same page layer, counts the row's clicks,
// and connects the two through showTips. Each test then changes the component's texts, side or
// position and calls Hold, which leaves two traces: whether the panel was visible just before the
// release, and the click count afterwards.
class ItemTipsBtnTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        panel = game::ItemTips::BuildPanel(pageLayer->transform(), 300);
        button = game::UiKit::KitButton(pageLayer->transform(), "row", {0, 0}, {200, 80}, "blue", "");
        button->onClick.AddListener([this] { ++clicks; });
        press = button->gameObject()->AddComponent<ItemTipsBtn>();
        press->showTips = panel->gameObject();
        press->SetData("Bread", "A soft bait.", "Sold at the shop.");
        engine::Engine::Step();
    }
    // Holds the pointer on the row for a number of frames, then lets go.
    void Hold(int frames) {
        const engine::Vector2 at = ScreenPointOf(button);
        MoveTo(at);
        Press(at);
        // Counting starts at 1, so Hold(32) runs 31 steps after the press. At 60 frames a second
        // 32 frames are about 0.53 s, past the half-second wait, while 24 are 0.4 s.
        for (int i = 1; i < frames; ++i) engine::Engine::Step();
        // Has to be read before the release, which hides the panel again.
        shownWhileHeld = panel->gameObject()->activeSelf();
        Release(at);
    }
    engine::RectTransform* PanelRect() const { return static_cast<engine::RectTransform*>(panel->transform()); }

    game::ItemTips* panel = nullptr;
    engine::Button* button = nullptr;
    ItemTipsBtn* press = nullptr;
    int clicks = 0;
    bool shownWhileHeld = false;
};

TEST_F(ItemTipsBtnTest, HalfSecondPressShowsTheTipAndSwallowsTheClick) {
    Hold(32);  // a little over 0.5 s
    EXPECT_TRUE(shownWhileHeld);
    EXPECT_EQ(panel->nameText->GetText(), "Bread");
    EXPECT_EQ(panel->des1Text->GetText(), "A soft bait.");
    EXPECT_EQ(panel->des2Text->GetText(), "Sold at the shop.");
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_EQ(clicks, 0);

    Hold(24);  // 0.4 s: an ordinary click, no tip
    EXPECT_FALSE(shownWhileHeld);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ItemTipsBtnTest, LeavingBeforeTheWaitShowsNothing) {
    const engine::Vector2 at = ScreenPointOf(button);
    MoveTo(at);
    Press(at);
    // The 10 frames here and the 30 after leaving make 40, about 0.67 s. A press that kept
    // counting outside the row would therefore have shown the tip.
    engine::Engine::RunFrames(10);
    MoveTo({5, 5});
    engine::Engine::RunFrames(30);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(press->isPressing);
}

TEST_F(ItemTipsBtnTest, ANameAloneLeavesTheDescriptionsAsTheyWere) {
    ItemTipsBtn* other = button->gameObject()->GetComponent<ItemTipsBtn>();
    other->des1Str.reset();
    other->des2Str.reset();
    other->nameStr = "Worm";
    // A marker text: a description that is not set must leave its label untouched instead of
    // blanking it.
    panel->des1Text->SetText("earlier line");
    Hold(32);
    EXPECT_EQ(panel->nameText->GetText(), "Worm");
    EXPECT_EQ(panel->des1Text->GetText(), "earlier line");
    EXPECT_EQ(panel->des2Text->GetText(), "");
}

TEST_F(ItemTipsBtnTest, ThePanelSitsBesideTheButtonAboveTheBottomEdge) {
    struct Case {
        engine::Vector2 buttonAt;
        TipsSide side;
        bool stay;
    };
    for (const Case& c : {Case{{0, 200}, TipsSide::Left, false}, Case{{0, 200}, TipsSide::Right, false},
                          Case{{-200, -330}, TipsSide::Right, false}, Case{{0, 0}, TipsSide::Left, true}}) {
        static_cast<engine::RectTransform*>(button->transform())->SetAnchoredPosition(c.buttonAt);
        press->tipsSide = c.side;
        press->positionStay = c.stay;
        // A known starting place. With positionStay the panel must still be at 11, 22 after the
        // press; in the other cases it must have moved.
        PanelRect()->SetLocalPosition({11, 22, 0});
        engine::Engine::Step();
        Hold(32);
        const engine::Vector3 p = PanelRect()->localPosition();
        const engine::Vector2 t = PanelRect()->size();
        if (c.stay) {
            EXPECT_FLOAT_EQ(p.x, 11);
            EXPECT_FLOAT_EQ(p.y, 22);
            continue;
        }
        // Half the 200 wide button, half the panel and a gap of 10. A panel 300 wide gives 100 +
        // 150 + 10 = 260 between the centres.
        const float side = 200.f / 2 + t.x / 2 + 10;
        EXPECT_FLOAT_EQ(p.x, c.buttonAt.x + (c.side == TipsSide::Left ? -side : side));
        // The centre height at which both top edges meet, 40 being half the button's height. For
        // the button at -330 the shared top is -290, so a panel taller than 70 would pass -360 and
        // is expected to rest there.
        const float top = c.buttonAt.y - (t.y / 2 - 40);
        if (top - t.y / 2 < -360) {
            EXPECT_FLOAT_EQ(p.y - t.y / 2, -360);  // resting on the bottom edge
        } else {
            EXPECT_FLOAT_EQ(p.y, top);  // top edges level
        }
    }
}

}  // namespace
