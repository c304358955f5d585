/*
 * Plays the catching mini game from opening its page to the report it sends. The fixture opens the
 * page through the popup manager with a list of fish rows; the tests then move an injected pointer
 * and let physics run, or call the collision handlers of held fish for exact outcomes. A game ends
 * once all fish are caught or lost, or when it was not started within thirty seconds. Either way
 * the page closes and the tests expect a single OnAidFinish event carrying the caught rows.
 */
#include "world/camp/MiniGame.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/model/ModelConfig.h"
#include "tests/world/camp/CampTestKit.h"
#include "world/camp/CampTemplates.h"
#include "world/camp/MiniGameFish.h"

namespace game {
namespace {

using testing::CampTest;

class MiniGameTest : public CampTest {
protected:
    void SetUp() override {
        CampTest::SetUp();
        RegisterCampTemplates();
        model().guideModel.completedGuides.push_back(9805);
        model().settingModel.languageType = LanguageType::Chinese;
        SetTable("Fg_language", R"({"L_991104": {"zh_CN": "钓到了%s条鱼"}})");
        // The page layer as an overlay canvas shows the 2560 x 1440 reference on the screen.
        pageLayer->transform()->SetLocalPosition({640, 360, 0});
        pageLayer->transform()->SetLocalScale({0.5f, 0.5f, 1});
    }
    // Opens the page with the fish rows of these ids.
    MiniGame* Open(std::vector<int> ids = {1001, 1002, 1003}) {
        MiniGameFishList rows;
        for (int id : ids) rows.push_back(ModelConfig::Fish(id));
        // Kept so that a test can compare the reported rows with the ones it handed in.
        opened = rows;
        pop->OpenPopup(paths.MiniGameZone, ObjArray{rows});
        Settle();
        auto it = pop->popDic.find(paths.MiniGameZone);
        // Null when the page did not open; the loops assert on this before they use the page.
        return it == pop->popDic.end() ? nullptr : it->second->GetComponent<MiniGame>();
    }
    bool PageOpen() { return pop->popDic.count(paths.MiniGameZone) != 0; }
    // The pointer over the bar of a 300-unit bar at (0, -450) on the 1280 x 720 screen.
    static void PointAtBar(float dx = 0) {
        // The page is drawn at half size around (640, 360), so the bar's y of -450 becomes 360 -
        // 225 = 135. `dx` is in screen units: 200 here means 400 on the page.
        engine::Input::Inject(engine::InputEvent::MouseMove({640 + dx, 135}));
    }
    static void PointAway() { engine::Input::Inject(engine::InputEvent::MouseMove({100, 600})); }
    // Every fish out and still, not yet released (the handlers are driven by hand).
    void HoldFish(MiniGame& g) {
        for (auto& f : g.fishList) {
            // Gravity goes off before the fish are activated; otherwise they would start falling
            // in the frame below and could touch something on their own.
            f.rigidbody->SetGravityScale(0);
            f.rigidbody->gameObject()->SetActive(true);
        }
        Frames(1);
    }
    MiniGameFish* FishAt(MiniGame& g, int i) { return g.fishList[i].rigidbody->GetComponent<MiniGameFish>(); }
    // Hands the fish the bar's trigger, as physics would on contact, so that a test can fix the
    // order of the catches.
    void Catch(MiniGame& g, int i) { FishAt(g, i)->OnTriggerEnter2D(g.slideBarTrigger.get()); }
    void Miss(MiniGame& g, int i) {
        engine::Collision2D hit;
        // Only the object that was hit is filled in; contact points and speeds stay at their
        // defaults.
        hit.gameObject = failLine(g);
        FishAt(g, i)->OnCollisionEnter2D(hit);
    }
    static engine::GameObject* failLine(MiniGame& g) {
        return g.transform()->Find("Field/FailLine")->gameObject();
    }
    // The rows of the last OnAidFinish, and how many were sent.
    MiniGameFishList Reported(size_t* sends = nullptr) {
        MiniGameFishList last;
        size_t n = 0;
        for (const auto& e : events) {
            if (e.type != EventType::OnAidFinish) continue;
            ++n;
            last = ArgOr<MiniGameFishList>(&e.data, 0);
        }
        // The number of events is needed beside the rows, because an empty list can mean "nothing
        // caught" as well as "nothing sent".
        if (sends) *sends = n;
        return last;
    }
    MiniGameFishList opened;
};

TEST_F(MiniGameTest, AStrongerLineWidensTheBarUpToTwice) {
    struct Case {
        int strength;
        // A negative value keeps the base width of 300, 100 gives half as much again, and 300 ends
        // at the limit of 600.
        float width;
    } cases[] = {{-50, 300}, {100, 450}, {300, 600}};
    SetTable("Fg_property", R"([{"id": 40201, "value": -50}, {"id": 40202, "value": 100}, {"id": 40203, "value": 300}])");
    int level = 40201;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strength);
        player().strengthLevel = level++;
        MiniGame* g = Open();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->relativeDiff, c.strength);
        EXPECT_FLOAT_EQ(g->barRectTransform->rect().width, c.width);
        // The solid collider and the trigger must both follow the visible width, or the fish would
        // meet a bar of another size than the player sees.
        EXPECT_FLOAT_EQ(g->slideBar->GetComponent<engine::BoxCollider2D>()->size().x, c.width);
        EXPECT_FLOAT_EQ(g->slideBarTrigger->size().x, c.width);
        EXPECT_FLOAT_EQ(g->barRectTransform->rect().height, 40);
        pop->ClosePopup(paths.MiniGameZone);
        Frames(1);
    }
    EXPECT_TRUE(LogHas("打开小游戏！"));
}

TEST_F(MiniGameTest, HoldingThePointerOnTheBarStartsTheGame) {
    MiniGame* g = Open();
    PointAtBar();
    RunFor(0.3);
    EXPECT_FALSE(g->startStress->gameObject()->activeSelf());
    // 0.3 s of the 0.35 s are used up, which leaves about 0.05 / 0.35 = 0.14 of the bar.
    EXPECT_LT(g->startCountDownBar->localScale().y, 0.2f);
    PointAway();
    Frames(2);
    // Leaving the bar restores the whole countdown, so short visits do not add up: 0.3 s and
    // another 0.3 s still do not start the game.
    EXPECT_FLOAT_EQ(g->startCountDown, 0.35f);
    EXPECT_FLOAT_EQ(g->startCountDownBar->localScale().y, 1.f);
    EXPECT_TRUE(g->startStress->gameObject()->activeSelf());
    PointAtBar();
    RunFor(0.3);
    EXPECT_FALSE(g->started);
    RunFor(0.1);
    EXPECT_TRUE(g->started);
    RunFor(0.2);
    EXPECT_FALSE(g->finished);
    EXPECT_TRUE(g->splash->activeSelf());
    EXPECT_TRUE(g->fishList[0].rigidbody->gameObject()->activeSelf());
}

TEST_F(MiniGameTest, NothingStartsBeforeTheMiniGameGuideIsDone) {
    model().guideModel.completedGuides.clear();
    MiniGame* g = Open();
    Settle();
    EXPECT_EQ(testing::FakeGuide::shown, std::vector<int>{9805});
    PointAtBar();
    // Nearly three times the usual hold, yet the countdown has not moved, because the guide is not
    // completed.
    RunFor(1.0);
    EXPECT_FALSE(g->started);
    EXPECT_FLOAT_EQ(g->startCountDown, 0.35f);
}

TEST_F(MiniGameTest, CatchesCountOnceAndAForgivenTouchCanStillBeCaught) {
    // With this item one touch of the fail line is forgiven.
    backPack().propHold.set(6023, 1);
    MiniGame* g = Open();
    HoldFish(*g);
    Catch(*g, 1);
    Catch(*g, 1);  // the same fish again
    EXPECT_EQ(g->successFishList.size(), 1u);
    // The pitch climbs with the catches: 2^(-1/3) for the first and 2^(-1/6) for the second, a
    // step of two semitones.
    EXPECT_FLOAT_EQ(g->audioSource->pitch(), std::pow(2.f, -1.f / 3.f));
    Miss(*g, 0);  // forgiven
    // Only the caught fish 1 has ended; the forgiven fish 0 stays in play, which is why the next
    // line can still catch it.
    EXPECT_EQ(g->endFishList.size(), 1u);
    Catch(*g, 0);
    EXPECT_FLOAT_EQ(g->audioSource->pitch(), std::pow(2.f, -1.f / 6.f));
    // The forgiveness is spent, so this fish is lost and the third of three fish ends the game.
    // The repeated touch must not end it twice.
    Miss(*g, 2);
    Miss(*g, 2);
    EXPECT_TRUE(g->result->gameObject()->activeSelf());
    EXPECT_EQ(g->result->GetText(), "钓到了2条鱼");
    // The result stays on screen for about two seconds: open at 1.9 s, closed by 2.1 s.
    RunFor(1.9);
    EXPECT_TRUE(PageOpen());
    RunFor(0.2);
    EXPECT_FALSE(PageOpen());
    size_t sends = 0;
    MiniGameFishList caught = Reported(&sends);
    EXPECT_EQ(sends, 1u);
    EXPECT_EQ(caught, (MiniGameFishList{opened[1], opened[0]}));  // in catching order
    MiniGame::TriggerFishSucess(nullptr);  // the closed page no longer listens
}

TEST_F(MiniGameTest, ThreeLostFishReportAnEmptyList) {
    MiniGame* g = Open();
    HoldFish(*g);
    for (int i = 0; i < 3; ++i) Miss(*g, i);
    EXPECT_EQ(g->result->GetText(), "钓到了0条鱼");
    RunFor(2.1);
    size_t sends = 0;
    EXPECT_TRUE(Reported(&sends).empty());
    EXPECT_EQ(sends, 1u);
    EXPECT_FALSE(PageOpen());
}

TEST_F(MiniGameTest, APageNotStartedWithinThirtySecondsReportsNothingCaught) {
    struct Case {
        double hoverFrom;  // seconds after opening; < 0: never
    } cases[] = {{-1}, {29.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hoverFrom);
        // Each row counts its own reports, so the events of the former row have to go first.
        ClearRecords();
        MiniGame* g = Open();
        ASSERT_NE(g, nullptr);
        PointAway();
        RunFor(29.5);
        EXPECT_TRUE(PageOpen());
        if (c.hoverFrom >= 0) {
            RunFor(c.hoverFrom - 29.5);
            PointAtBar();  // completes at 29.95 s, inside the start routine's last 0.1 s
        }
        RunFor(1.0);
        size_t sends = 0;
        EXPECT_TRUE(Reported(&sends).empty());
        EXPECT_EQ(sends, 1u);
        EXPECT_FALSE(PageOpen());
        Frames(2);
    }
}

TEST_F(MiniGameTest, AWholeGameUnderPhysicsEndsWithOneReportOfTheCaughtRows) {
    MiniGame* g = Open({1001, 1003, 1002, 1001});
    PointAtBar();
    RunFor(0.6);
    ASSERT_TRUE(g->started);
    engine::Rigidbody2D* first = g->fishList[0].rigidbody.get();
    const float y0 = first->transform()->localPosition().y;
    RunFor(0.5);
    EXPECT_LT(first->transform()->localPosition().y, y0);  // falling
    PointAtBar(200);  // the bar follows the pointer to the right
    RunFor(0.5);
    EXPECT_GT(g->slideBar->transform()->localPosition().x, 150.f);
    EXPECT_FLOAT_EQ(g->slideBar->transform()->localPosition().y, -450.f);
    // At most 40 steps of 0.5 s, so a game that never ends fails the check below after 20 s and
    // does not hang the test.
    for (int i = 0; i < 40 && PageOpen(); ++i) RunFor(0.5);
    EXPECT_FALSE(PageOpen());
    size_t sends = 0;
    MiniGameFishList caught = Reported(&sends);
    EXPECT_EQ(sends, 1u);
    // Physics decides the exact number, so only the limits are checked: at least one fish caught
    // and at least one lost.
    EXPECT_GE(caught.size(), 1u);  // the bar under two of them
    EXPECT_LT(caught.size(), 4u);
    for (const auto& row : caught) EXPECT_NE(std::find(opened.begin(), opened.end(), row), opened.end());
}

TEST(MiniGameSmoothing, ApproachesTheTargetWithoutOvershoot) {
    engine::Vector2 velocity{}, value{};
    for (int i = 0; i < 60; ++i) {
        // The velocity is passed by reference and carries the motion from call to call, so each
        // motion needs its own variable; the single step below uses a fresh one.
        value = SmoothDamp(value, {10, 0}, velocity, 0.02f, 1.f / 60.f);
        ASSERT_LE(value.x, 10.f);
    }
    EXPECT_NEAR(value.x, 10.f, 1e-3f);
    engine::Vector2 v2{};
    EXPECT_GT(SmoothDamp({0, 0}, {10, 0}, v2, 0.02f, 1.f / 60.f).x, 4.f);  // close to half way in one frame
}

}  // namespace
}  // namespace game
