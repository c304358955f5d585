/*
 * Drives the camp scene with injected mouse input, events and simulated time, and checks its
 * pages, outlines, merchant dialogs, decorations and medals. The fixture builds the camp inactive,
 * each test sets up the model, and Show then activates the camp so that it reads that state.
 * Popups are the fakes of CampTest, whose dialog boxes send the start and finish events the camp
 * reacts to. Campsite also keeps static flags, which outlive a single camp object.
 */
#include "world/camp/Campsite.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "tests/world/camp/CampTestKit.h"

namespace game {
namespace {

using testing::CampTest;
using testing::FakeDialogBox;

// The camp picks its action by these object names, so they must match exactly. The order only sets
// the place: x runs from -4.5 for tank to 4.5 for newspaper in steps of 1.5.
constexpr const char* kItems[] = {"tank", "shop", "map", "upgrade", "merchant", "campfire", "newspaper"};

class CampsiteTest : public CampTest {
protected:
    void SetUp() override {
        CampTest::SetUp();
        // Guide 9802 counts as done, so the camp guide does not pop up in the other tests; the
        // first-visit test clears this again.
        model().guideModel.completedGuides.push_back(9802);
        // At 40500 the tank is on show; 40599 is the level the decoration test uses for a hidden
        // tank.
        player().tankLevel = 40500;
        auto* cam = Make("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        camp = Make("Campsite");
        // Stays inactive while the fields below are filled; Show activates it once everything is
        // wired.
        camp->SetActive(false);
        site = camp->AddComponent<Campsite>();
        auto* content = Make("ClickItems", camp);
        site->clickItemContent = content->transform();
        float x = -4.5f;
        for (const char* name : kItems) {
            auto* item = Make(name, content);
            item->transform()->SetLocalPosition({x, 0, 0});
            x += 1.5f;
            item->AddComponent<engine::PolygonCollider2D>();
            Make("outline", item)->SetActive(false);
            if (std::string(name) == "campfire") Make("fire", item);
        }
        site->chatSign = Make("ChatSign", camp);
        site->levelUpFx = Make("LevelUpFx", camp);
        site->levelUpFx->SetActive(false);
        // The position in these lists carries meaning: decoration 6502 is index 2, medal 0 belongs
        // to spot 2001, medal 2 to spot 2003 and medal 5 to the treasures.
        for (int i = 0; i < 5; ++i) site->decorations.push_back(Hidden("deco" + std::to_string(i)));
        for (int k = 0; k < 6; ++k) {
            site->silverMedals.push_back(Hidden("silver" + std::to_string(k)));
            site->goldMedals.push_back(Hidden("gold" + std::to_string(k)));
        }
    }
    engine::GameObject* Hidden(const std::string& name) {
        auto* g = Make(name, camp);
        g->SetActive(false);
        return g;
    }
    // Model changes meant for the camp's opening state must come before this call. The extra frame
    // lets the camp run one update.
    void Show() {
        camp->SetActive(true);
        Frames(1);
    }
    engine::GameObject* Item(const std::string& name) {
        return site->clickItemContent->Find(name)->gameObject();
    }
    // Goes through the camera, so the injected pointer lands on the object wherever the camera
    // puts it.
    engine::Vector2 ScreenOf(const std::string& name) {
        engine::Vector3 s = camera->WorldToScreenPoint(Item(name)->transform()->position());
        return {s.x, s.y};
    }
    void Hover(const std::string& name) {
        engine::Input::Inject(engine::InputEvent::MouseMove(ScreenOf(name)));
        Frames(1);
    }
    // Press and release fall in separate frames, so the camp sees them one after the other. Two
    // different names make a drag from one object to another. Settle then delivers the popup that
    // the click may have requested.
    void Click(const std::string& press, const std::string& release) {
        engine::Input::Inject(engine::InputEvent::MouseMove(ScreenOf(press)));
        engine::Input::Inject(engine::InputEvent::MouseDown(ScreenOf(press)));
        Frames(1);
        engine::Input::Inject(engine::InputEvent::MouseMove(ScreenOf(release)));
        engine::Input::Inject(engine::InputEvent::MouseUp(ScreenOf(release)));
        Frames(1);
        Settle();
    }
    void Click(const std::string& name) { Click(name, name); }
    bool Outlined(const std::string& name) { return Item(name)->transform()->Find("outline")->gameObject()->activeSelf(); }
    BusinessmanInfo& Merchant() { return *backPack().businessmanInfo; }

    engine::Camera* camera = nullptr;
    engine::GameObject* camp = nullptr;
    Campsite* site = nullptr;
};

TEST_F(CampsiteTest, ObjectsActByTheirNames) {
    site->levelUpFx->SetActive(true);
    Show();
    for (const char* name : {"shop", "map", "upgrade", "newspaper"}) {
        Click(name);
        // An open page blocks clicks on the camp, so each page is closed before the next object is
        // clicked.
        pop->ClosePopup(OpenedPages().back());
    }
    EXPECT_EQ(OpenedPages(), (std::vector<std::string>{paths.PageShop, paths.PageMap, paths.PageUpgrade,
                                                       paths.PageWishlist}));
    EXPECT_FALSE(site->levelUpFx->activeSelf());
    // The tank opens no page itself; it only announces the click. The campfire below toggles its
    // fire child.
    Click("tank");
    EXPECT_EQ(CountOf(EventType::OnClickTank), 1u);
    engine::GameObject* fire = Item("campfire")->transform()->Find("fire")->gameObject();
    Click("campfire");
    EXPECT_FALSE(fire->activeSelf());
    Click("campfire");
    EXPECT_TRUE(fire->activeSelf());
}

TEST_F(CampsiteTest, AClickNeedsPressAndReleaseOnOneObjectWithNoPageOpen) {
    Show();
    Click("shop", "map");
    EXPECT_TRUE(OpenedPages().empty());
    pop->OpenPopup(paths.PageStore);
    Settle();
    Click("map");
    EXPECT_EQ(OpenedPages(), std::vector<std::string>{paths.PageStore});
    // With the store page closed, the transition flag is the only thing left to stop the click. It
    // is static, so it is reset below before it can affect later tests.
    Campsite::isInTransition = true;
    pop->ClosePopup(paths.PageStore);
    Click("map");
    Campsite::isInTransition = false;
    EXPECT_EQ(OpenedPages().size(), 1u);
}

TEST_F(CampsiteTest, HoveringLightsTheOutlineUntilThePointerLeavesOrAPageOpens) {
    Show();
    Hover("shop");
    EXPECT_TRUE(Outlined("shop"));
    Hover("map");
    EXPECT_FALSE(Outlined("shop"));
    EXPECT_TRUE(Outlined("map"));
    pop->OpenPopup(paths.PageStore);
    Settle();
    // One more frame with the page open lets the camp notice it and drop the outline.
    Frames(1);
    EXPECT_FALSE(Outlined("map"));
    pop->ClosePopup(paths.PageStore);
    site->isInManualDialog = true;
    Hover("merchant");
    EXPECT_FALSE(Outlined("merchant"));
}

TEST_F(CampsiteTest, TheMerchantTalksOnAClickAndChattersEveryThirtySeconds) {
    // Without a special dialog the merchant chatters, and a click opens a plain manual dialog
    // instead of the main story.
    Merchant().specialDialog = 0;
    Show();
    // The first chatter comes about 4 s after the camp is shown: nothing at 3.8 s, a box by 4.2 s.
    RunFor(3.8);
    EXPECT_EQ(FakeDialogBox::inits, 0);
    RunFor(0.4);
    ASSERT_NE(ShownDialogBox(), nullptr);
    EXPECT_EQ(ShownDialogBox()->type, DialogType::Auto);
    EXPECT_EQ(ShownDialogBox()->npc, NpcInfoPtr(backPack().businessmanInfo));
    ShownDialogBox()->OnClickClose();

    Click("merchant");  // a manual dialog at once; the chatter waits for it
    ASSERT_NE(ShownDialogBox(), nullptr);
    EXPECT_EQ(ShownDialogBox()->type, DialogType::Manual);
    EXPECT_FALSE(site->chatSign->activeSelf());
    EXPECT_TRUE(site->isInManualDialog);
    Click("merchant");  // ignored while it runs
    EXPECT_EQ(FakeDialogBox::inits, 2);
    // A whole chatter interval passes with the manual dialog open and adds no box. Closing it
    // sends the finish event that clears isInManualDialog, and the next 30 s bring the third box.
    RunFor(30.0);
    EXPECT_EQ(FakeDialogBox::inits, 2);
    ShownDialogBox()->OnClickClose();
    EXPECT_FALSE(site->isInManualDialog);
    RunFor(30.0);
    EXPECT_EQ(FakeDialogBox::inits, 3);
}

TEST_F(CampsiteTest, TheLastSpecialDialogShowsTheSignWithoutGlowOrChatter) {
    Merchant().specialDialog = 8010090;
    Show();
    EXPECT_TRUE(site->chatSign->activeSelf());
    EXPECT_FALSE(site->levelUpFx->activeSelf());
    // Long enough to cover both the 4 s first wait and a 30 s interval, so the silence is not a
    // matter of timing.
    RunFor(40.0);
    EXPECT_EQ(FakeDialogBox::inits, 0);
    Main::evtMgr()->Send(EventType::OnBusinussManUpgrade);
    EXPECT_TRUE(site->levelUpFx->activeSelf());
}

TEST_F(CampsiteTest, TheMainStoryOpensAfterTheDelayEvenWhenTheCampWasLeft) {
    Merchant().specialDialog = 990;
    Show();
    Click("merchant");
    EXPECT_EQ(CountOf(EventType::OnStartMainStoryDialog), 1u);
    EXPECT_TRUE(Campsite::mainStoryPending);
    // The delayed opening must not depend on the camp object being active, since the player may
    // leave during the wait. The box is still absent after 0.5 s and is there 0.3 s later.
    camp->SetActive(false);
    RunFor(0.5);
    EXPECT_EQ(FakeDialogBox::inits, 0);
    RunFor(0.3);
    ASSERT_NE(ShownDialogBox(), nullptr);
    EXPECT_TRUE(ShownDialogBox()->isMainStoryDialog);
    EXPECT_FALSE(Campsite::mainStoryPending);
    ShownDialogBox()->OnClickClose();
    EXPECT_EQ(CountOf(EventType::OnFinishMainStoryDialog), 1u);
}

TEST_F(CampsiteTest, AMainStoryWhoseBoxCannotLoadEndsAtOnce) {
    // With no template the box never appears and so can never send its own finish event. The camp
    // has to send it and clear the pending flag, or the story would stay pending.
    engine::Templates::Unregister(paths.DialogBox);
    Merchant().specialDialog = 990;
    Show();
    Click("merchant");
    RunFor(1.0);
    EXPECT_EQ(CountOf(EventType::OnFinishMainStoryDialog), 1u);
    EXPECT_FALSE(Campsite::mainStoryPending);
}

TEST_F(CampsiteTest, DecorationsAndTheTankFollowTheHoldings) {
    player().tankLevel = 40599;
    Show();
    EXPECT_FALSE(site->decorations[0]->activeSelf());
    EXPECT_FALSE(Item("tank")->activeSelf());
    // The event alone reveals the tank and decoration 0; tankLevel is still 40599 here.
    Main::evtMgr()->Send(EventType::OnUnlockTank);
    EXPECT_TRUE(site->decorations[0]->activeSelf());
    EXPECT_TRUE(Item("tank")->activeSelf());
    Main::evtMgr()->Send(EventType::OnUnlockDecoration, ObjArray{6502});
    EXPECT_TRUE(site->decorations[2]->activeSelf());

    // On the next visit the camp reads the holdings afresh: prop 6503 shows index 3, while index 1
    // stays hidden because 6501 is not held.
    camp->SetActive(false);
    backPack().propHold.set(6503, 1);
    player().tankLevel = 40500;
    Show();
    EXPECT_TRUE(site->decorations[3]->activeSelf());
    EXPECT_FALSE(site->decorations[1]->activeSelf());
    Main::evtMgr()->Send(EventType::OnCloseBtnChat);
    EXPECT_FALSE(site->chatSign->activeSelf());
}

TEST_F(CampsiteTest, TheFirstVisitOpensTheCampGuide) {
    // Undoes the completed guide from SetUp, so this counts as a first visit.
    model().guideModel.completedGuides.clear();
    Show();
    Settle();
    EXPECT_EQ(testing::FakeGuide::shown, std::vector<int>{9802});
}

// ---- medals ----

class CampMedalsTest : public CampsiteTest {
protected:
    // Spot 2001 has 18 ordinary fish (1100..1117) and fish 13000; spot 2003 has one
    // fish; two treasures unless `treasures` is false.
    void Tables(bool treasures = true) {
        // Each loop row ends in a comma because 3001 and 13000 always follow; the treasure rows
        // bring their own leading comma, which keeps the JSON valid either way.
        std::string fish = "[";
        for (int i = 0; i < 18; ++i) fish += R"({"id": )" + std::to_string(1100 + i) + R"(, "spot": 2001},)";
        fish += R"({"id": 3001, "spot": 2003}, {"id": 13000, "spot": 2001})";
        if (treasures) fish += R"(, {"id": 17001, "spot": 2001}, {"id": 17002, "spot": 2001})";
        fish += "]";
        SetTable("Fg_fish", fish);
    }
    void Catch(int id, int goals) { player().collection.set(id, Entry(goals)); }
    // Fish 13000 is entered with 0 goals even when the others get 3, and the gold test still
    // expects gold: it counts for silver but its goals do not hold gold back.
    void CatchSpot2001(int goals, bool with13000 = true) {
        for (int i = 0; i < 18; ++i) Catch(1100 + i, goals);
        if (with13000) Catch(13000, 0);
    }
    void Unlock(int map) { maps().unlockMap.set(map, std::make_shared<MapInfo>(map)); }
    bool Silver(int k) { return site->silverMedals[k]->activeSelf(); }
    bool Gold(int k) { return site->goldMedals[k]->activeSelf(); }
    // Medals are worked out when the camp is shown, so a change to the collection or the maps
    // needs a hide and a show to become visible.
    void Revisit() {
        camp->SetActive(false);
        Show();
    }
};

TEST_F(CampMedalsTest, SilverForEveryFishGoldForEveryGoal) {
    Tables();
    CatchSpot2001(0);
    Show();
    EXPECT_TRUE(Silver(0));
    EXPECT_FALSE(Gold(0));
    CatchSpot2001(3);
    Revisit();
    EXPECT_TRUE(Gold(0));
    // Gold replaces silver; the two are not shown together for this spot.
    EXPECT_FALSE(Silver(0));
}

TEST_F(CampMedalsTest, Fish13000CountsForSilver) {
    Tables();
    // 18 of the 19 fish of spot 2001 are caught, which is not enough for silver.
    CatchSpot2001(0, false);
    Show();
    EXPECT_FALSE(Silver(0));
    Catch(13000, 0);
    Revisit();
    EXPECT_TRUE(Silver(0));
}

TEST_F(CampMedalsTest, TheSpotWalkStopsAtTheFirstLockedSpot) {
    Tables();
    Catch(3001, 3);
    // Spot 2003 is open and its only fish is caught, but the walk ends at 2002 and never gets
    // there. Unlocking 2002 is all it takes for the medal.
    Unlock(2003);  // 2002 stays locked
    Show();
    EXPECT_FALSE(Silver(2));
    Unlock(2002);
    Revisit();
    EXPECT_TRUE(Silver(2));
}

// The share is treasures found over treasures in the table: 0/2 gives nothing, 1/2 = 0.5 silver,
// 2/2 gold alone. With no treasure rows it is 0/0, and NaN fails every threshold comparison.
TEST_F(CampMedalsTest, TreasureMedalsByShare) {
    struct Case {
        std::vector<int> found;
        bool treasureRows;
        bool silver, gold;
    } cases[] = {
        {{}, true, false, false},
        {{17001}, true, true, false},  // exactly 0.5
        {{17001, 17002}, true, false, true},
        {{}, false, false, false},  // no treasures: NaN reaches nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found.size());
        Tables(c.treasureRows);
        player().collection.clear();
        for (int id : c.found) Catch(id, 0);
        // All cases share one camp, so the medals are hidden by hand to keep one case's result out
        // of the next.
        for (int k = 0; k < 6; ++k) {
            site->silverMedals[k]->SetActive(false);
            site->goldMedals[k]->SetActive(false);
        }
        Revisit();
        EXPECT_EQ(Silver(5), c.silver);
        EXPECT_EQ(Gold(5), c.gold);
    }
}

}  // namespace
}  // namespace game
