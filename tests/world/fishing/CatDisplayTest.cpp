// What the cat shows: the caught fish, the rarity shine, the basket effect, the
// aid mark and the worn decorations; and its animation events.
#include "tests/world/fishing/FishingTestSupport.h"

namespace game::testing {
namespace {

// The helpers read which objects are switched on, since most of what the cat shows is done by
// toggling children of the scene that BuildScene puts together.
class CatDisplayTest : public FishingTest {
protected:
    // The cat at its spot (placing the spot sends the cat back to its cast).
    FishingRig Cat() {
        FishingRig rig = BuildScene();
        // Lets the placing at the spot finish first, as it would otherwise reset the cat in the
        // middle of a test; sounds made on the way are then dropped.
        RunFor(0.05);
        sounds.clear();
        return rig;
    }
    // Looks at the object's own flag, so a child counts as shown even while a parent is hidden.
    static bool Shown(engine::GameObject* g) { return g->activeSelf(); }
    static engine::GameObject* ChildOf(engine::GameObject* g, int i) { return g->transform()->GetChild(i)->gameObject(); }
    // Effects start at rarity 3, so index 0 is reported as 3 and index 3 as 6. The result lists
    // all that are on, which lets a test catch two glowing at once.
    std::vector<int> FxShown(const FishingRig& rig) {
        std::vector<int> out;
        for (size_t i = 0; i < rig.basketFx.size(); ++i) {
            if (Shown(rig.basketFx[i])) out.push_back(static_cast<int>(i) + 3);
        }
        return out;
    }
    void SetDecorations(int back, int front, int middle, int basket, int hat) {
        auto& set = *backPack().curCatDec;
        set.catDecBack = back;
        set.catDecFront = front;
        set.catDecMiddle = middle;
        set.catDecBasket = basket;
        set.SetCatDecHat(hat);
    }
};

TEST_F(CatDisplayTest, TheBasketGlowsWithItsRarestFish) {
    backPack().fishBasket = {Fish(10001), Fish(10002)};
    FishingRig rig = Cat();
    EXPECT_TRUE(FxShown(rig).empty()) << "rarity 2 or less shows nothing";

    // The rarity 4 fish goes in before the rarity 3 one, so the glow must come from the highest
    // rarity and not from the latest fish.
    backPack().fishBasket.push_back(Fish(10004));
    backPack().fishBasket.push_back(Fish(10003));
    Main::evtMgr()->Send(EventType::OnFishCountChange);
    EXPECT_EQ(FxShown(rig), std::vector<int>{4});

    backPack().fishBasket.push_back(Fish(13001));
    Main::evtMgr()->Send(EventType::OnFishCountChange);
    EXPECT_EQ(FxShown(rig), std::vector<int>{6});

    // Selling the rarest lowers the glow at the next basket change.
    backPack().fishBasket.pop_back();
    // After the last fish is removed the basket holds 10001, 10002, 10004 and 10003, so index 2 is
    // the rarity 4 fish and the best one left has rarity 3.
    backPack().fishBasket.erase(backPack().fishBasket.begin() + 2);
    // Changing the list alone does nothing: the glow stays at 6 until the count event is sent.
    EXPECT_EQ(FxShown(rig), std::vector<int>{6});
    Main::evtMgr()->Send(EventType::OnFishCountChange);
    EXPECT_EQ(FxShown(rig), std::vector<int>{3});
}

TEST_F(CatDisplayTest, ASingleCatchShowsItsFishAndGlitter) {
    FishingRig rig = Cat();
    rig.fishImage->transform()->SetLocalScale({2, 2, 1});  // the scene's own size of the fish
    // The controller scales from this base and not from the current scale, so it must match the
    // size given to the image.
    rig.ctrl->fishSize = {2, 2, 1};
    rig.ctrl->SetFishImage(ModelConfig::Fish(10003), true);
    // The glitter picture has a 1 appended to the fish id: 10003 becomes 100031, while the plain
    // 10001 below keeps its id.
    EXPECT_EQ(rig.fishImage->sprite(), "Assets/Images/Fishs/fish_100031.png");
    EXPECT_TRUE(Shown(rig.glitter));
    // The base of 2 times this fish's factor of 1.2 gives 2.4.
    EXPECT_NEAR(rig.fishImage->transform()->localScale().x, 2.4f, 1e-5f);
    EXPECT_FALSE(rig.ctrl->multiple);

    rig.ctrl->SetFishImage(ModelConfig::Fish(10001), false);
    EXPECT_EQ(rig.fishImage->sprite(), "Assets/Images/Fishs/fish_10001.png");
    EXPECT_FALSE(Shown(rig.glitter));
    // A null fish is accepted, so the image can be reset without a catch.
    rig.ctrl->SetFishImage(nullptr, false);
    EXPECT_EQ(rig.fishImage->sprite(), "");

    rig.ctrl->PlaySingleFishAni();
    EXPECT_TRUE(Shown(ChildOf(rig.container, 0)));
}

TEST_F(CatDisplayTest, AMultipleCatchAddsFishToTheContainerAndShowsThemOneByOne) {
    FishingRig rig = Cat();
    FishList three = {Fish(10001), Fish(10003, 2.5f, FishVersion::Glitter), Fish(10004)};
    rig.ctrl->SetFishImage(three);
    // The container starts with one fish image, so three fish need two copies.
    ASSERT_EQ(rig.container->transform()->childCount(), 3) << "two copies of the fish image";
    EXPECT_EQ(ChildOf(rig.container, 1)->GetComponent<SpriteView>()->sprite(), "Assets/Images/Fishs/fish_100031.png");
    EXPECT_EQ(ChildOf(rig.container, 2)->GetComponent<SpriteView>()->sprite(), "Assets/Images/Fishs/fish_10004.png");
    // Each fish image carries its glitter mark as its first child, so the mark is set for each
    // fish separately: off for the plain first one, on for the second.
    EXPECT_FALSE(Shown(ChildOf(ChildOf(rig.container, 0), 0)));
    EXPECT_TRUE(Shown(ChildOf(ChildOf(rig.container, 1), 0))) << "its own glitter mark";
    EXPECT_NEAR(ChildOf(rig.container, 2)->transform()->localScale().x, 1.5f, 1e-5f);
    ASSERT_TRUE(ChildOf(rig.container, 2)->GetComponent<FishInSceneAniCtrl>()) << "each copy flies on its own";

    rig.ctrl->PlayMultipleFishesAni();
    EXPECT_TRUE(Shown(ChildOf(rig.container, 0)));
    EXPECT_FALSE(Shown(ChildOf(rig.container, 1)));
    // The first fish appears at once and the others follow one step apart: the second is out by
    // 0.17 s and the third by 0.34 s.
    RunFor(0.17);
    EXPECT_TRUE(Shown(ChildOf(rig.container, 1)));
    EXPECT_FALSE(Shown(ChildOf(rig.container, 2)));
    RunFor(0.17);
    EXPECT_TRUE(Shown(ChildOf(rig.container, 2)));

    // Fewer fish later reuse the first children.
    rig.ctrl->SetFishImage(FishList{Fish(10002), Fish(10002)});
    // Children are not removed when the catch gets smaller: two fish use the first two, and the
    // third stays for a later catch.
    EXPECT_EQ(rig.container->transform()->childCount(), 3);
    EXPECT_EQ(ChildOf(rig.container, 1)->GetComponent<SpriteView>()->sprite(), "Assets/Images/Fishs/fish_10002.png");
}

TEST_F(CatDisplayTest, LandingsSoundTheBasketAndCountTheCaughtFishOnly) {
    FishingRig rig = Cat();
    rig.ctrl->SetFishImage(FishList{Fish(10003, 2.5f, FishVersion::Glitter), Fish(10001)});
    // Each landing handles the fish at the running index and then moves on. The glitter fish is
    // first in the list, so its extra sound belongs to the first landing.
    rig.ctrl->FishIntoBasketAni();
    EXPECT_EQ(Game::curFishingState, FishingState::Successing);
    EXPECT_EQ(sounds, (std::vector<std::string>{"sfx_enter_basket", "sfx_glitter"}));
    rig.ctrl->FishIntoBasketAni();
    EXPECT_EQ(rig.ctrl->index, 2);
    // A stray landing past the list counts nothing and does not fail.
    rig.ctrl->FishIntoBasketAni();
    EXPECT_EQ(rig.ctrl->index, 2);
    // Three landings give three basket sounds, the stray one included, but one glitter sound.
    EXPECT_EQ(sounds, (std::vector<std::string>{"sfx_enter_basket", "sfx_glitter", "sfx_enter_basket", "sfx_enter_basket"}));

    sounds.clear();
    // A single catch has no list to step through, so the glitter sound must come from the flag
    // given here.
    rig.ctrl->SetFishImage(ModelConfig::Fish(10001), true);
    rig.ctrl->FishIntoBasketAni();
    EXPECT_EQ(sounds, (std::vector<std::string>{"sfx_enter_basket", "sfx_glitter"}));
}

TEST_F(CatDisplayTest, AnimationEventsSetTheSharedStateAndPlayTheirSounds) {
    FishingRig rig = Cat();
    struct Event {
        const char* name;
        FishingState state;
    };
    // Each event is called by its name, as the animation clips do, and must write its state to the
    // shared fishing state that other code reads.
    for (const Event& e : {Event{"ThrowAni", FishingState::Throwing}, Event{"LiftAniStart", FishingState::Lifting},
                           Event{"SlackOffAni", FishingState::SlackingOff}}) {
        ASSERT_TRUE(rig.ctrl->CallMethod(e.name));
        EXPECT_EQ(Game::curFishingState, e.state) << e.name;
    }
    sounds.clear();
    for (const char* e : {"PlayThrowSfx", "PlayLiftEndSfx"}) ASSERT_TRUE(rig.ctrl->CallMethod(e));
    EXPECT_EQ(sounds, (std::vector<std::string>{"sfx_throw", "sfx_lift_end"}));
    std::set<std::string> repeats;
    // The sound is picked at random from two. If both are equally likely, the chance of hearing
    // only one in 50 draws is 2 times 0.5 to the 50th, far too small to fail by accident.
    for (int i = 0; i < 50; ++i) {
        sounds.clear();
        rig.ctrl->CallMethod("PlayLiftRepeatSfx");
        repeats.insert(sounds.at(0));
    }
    EXPECT_EQ(repeats, (std::set<std::string>{"sfx_lift_repeat_1", "sfx_lift_repeat_2"}));
}

TEST_F(CatDisplayTest, TheShineShowsOneRarityAndTheAidMarkFollowsItsEvents) {
    FishingRig rig = Cat();
    rig.ctrl->SetShineColor(4);
    // The second call must switch off the first colour. Rarity 2 lights the child at index 1, so
    // the children are numbered from rarity 1.
    rig.ctrl->SetShineColor(2);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Shown(ChildOf(rig.shine, i)), i == 1);

    Main::evtMgr()->Send(EventType::OnShowBtnAid);
    EXPECT_TRUE(Shown(rig.exclamation));
    Main::evtMgr()->Send(EventType::OnHideBtnAid);
    EXPECT_FALSE(Shown(rig.exclamation));
}

TEST_F(CatDisplayTest, DecorationsAreWornAtShowAndChangedSlotBySlot) {
    // Set before the scene is built, so these must be put on when the cat is first shown, without
    // a change event. The 0 for the basket selects the plain one, 7000.
    SetDecorations(7002, 7003, 7004, 0, 7151);
    FishingRig rig = Cat();
    auto* backAnim = rig.decBack->GetComponent<engine::Animator>();
    auto* frontAnim = rig.decFront->GetComponent<engine::Animator>();
    EXPECT_TRUE(backAnim->enabled()) << "an animated back decoration plays";
    EXPECT_EQ(rig.decFront->sprite(), "Assets/Images/Decorations/dec_7003.png");
    // 7003 is a still picture, so its animator has to be off or it could overwrite the sprite.
    EXPECT_FALSE(frontAnim->enabled());
    EXPECT_EQ(rig.decMiddle->sprite(), "Assets/Images/Decorations/dec_7004.png");
    EXPECT_EQ(rig.decBasket->sprite(), "Assets/Images/Decorations/dec_7000.png") << "the plain basket";
    EXPECT_EQ(rig.cat->GetComponent<SpriteView>()->material, "hat_7151");
    // The transition image is a separate sprite, so it needs the same hat material or the hat
    // would change during a transition.
    EXPECT_EQ(rig.cat->transform()->Find("CatTransition")->gameObject()->GetComponent<SpriteView>()->material, "hat_7151");

    // Taking off the back decoration resets and switches off its animator.
    rig.decBack->SetSprite("left over");
    backPack().curCatDec->catDecBack = 0;
    // The stored set is changed first and the event sent after. The row in the event names the
    // decoration concerned, here the one just removed, so it tells which slot to refresh while the
    // new value comes from the stored set.
    Main::evtMgr()->Send(EventType::OnCatDecChange, ObjArray{ModelConfig::Row<Fg_catdec>(7002)});
    EXPECT_FALSE(backAnim->enabled());
    EXPECT_EQ(rig.decBack->sprite(), "");

    // A still back decoration: sprite, animator off.
    backPack().curCatDec->catDecBack = 7001;
    Main::evtMgr()->Send(EventType::OnCatDecChange, ObjArray{ModelConfig::Row<Fg_catdec>(7001)});
    EXPECT_EQ(rig.decBack->sprite(), "Assets/Images/Decorations/dec_7001.png");

    backPack().curCatDec->catDecBasket = 7005;
    Main::evtMgr()->Send(EventType::OnCatDecChange, ObjArray{ModelConfig::Row<Fg_catdec>(7005)});
    EXPECT_EQ(rig.decBasket->sprite(), "Assets/Images/Decorations/dec_7005.png");

    // Hat 7150 (or anything stored below it) takes the first material.
    backPack().curCatDec->SetCatDecHat(0);
    // The stored hat is 0, below the first hat id, so the material falls back to that of 7150.
    Main::evtMgr()->Send(EventType::OnCatDecChange, ObjArray{ModelConfig::Row<Fg_catdec>(7150)});
    EXPECT_EQ(rig.cat->GetComponent<SpriteView>()->material, "hat_7150");

    backPack().curCatDec->catDecMiddle = 0;
    // The row names the removed decoration, so the middle slot is refreshed and found empty.
    Main::evtMgr()->Send(EventType::OnCatDecChange, ObjArray{ModelConfig::Row<Fg_catdec>(7004)});
    EXPECT_EQ(rig.decMiddle->sprite(), "");
}

}  // namespace
}  // namespace game::testing
