// Decorations: the 100 limit with placements still loading, selection by clicks
// through overlapping decorations, dragging within the tank bounds, mirroring that
// is kept, removal that returns the stock, placements and loads that arrive after
// a switch or a close, and the fixed frame, sand, wall and light.
#include "engine/anim/Animator.h"
#include "tests/world/tank/TankTestKit.h"
#include "world/time/GameTime.h"

using namespace game;
using namespace game::testing;

namespace {
// Tests write decoration records straight into a tank's list, open the popup so that it builds its
// items from them, then drive it with calls, button presses and screen clicks. Results are checked
// on both sides: the records and stock in the backpack model, and the items on screen. Records go
// in before opening, because the popup loads them as it opens, and a new placement needs some
// frames before its record exists.
class TankDecorTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        // Runs after the base set-up has made a fresh model. Later stock checks count down from
        // this 5, one for each accepted placement.
        backPack().tankDecHold->itemHold[kOrnament] = 5;
    }
    FishTankInfo& income() { return *backPack().incomeTank; }
    // Adds records without taking stock, and uses the other ornament so that counts of kOrnament
    // stay readable. With n = 99 the x positions run from -900 to -900 + 98 * 18 = 864.
    void Fill(FishTankInfo& tank, int n) {
        for (int i = 0; i < n; ++i) Placed(tank, kOtherOrnament, static_cast<float>(-900 + i * 18), -400);
    }
    int Stock(int id) {
        // The lookup gives a null pointer for an id that has no entry, which counts as a stock of
        // zero.
        auto* n = backPack().tankDecHold->itemHold.find(id);
        return n ? *n : 0;
    }
    // Decoration mode on, the view lifted into place.
    void DecorMode(Tank* tank) {
        tank->OnClickBtnDecor();
        Frames(1);
    }
    // World x and y serve directly as the screen point. Convert after DecorMode has run, since the
    // lifted view changes where a local point lands.
    engine::Vector2 ScreenOfDecorArea(Tank* tank, engine::Vector2 local) {
        engine::Vector3 w = tank->decorContainer->TransformPoint({local.x, local.y, 0});
        return {w.x, w.y};
    }
};
}  // namespace

TEST_F(TankDecorTest, TheHundredthIsAcceptedTheHundredAndFirstRefused) {
    Fill(income(), 99);
    Tank* tank = OpenTank();
    tank->AddNewDecor(kOrnament);
    Frames(2);
    ASSERT_EQ(income().tankDecItems->size(), 100u);
    EXPECT_EQ(Stock(kOrnament), 4);
    const TankDecItem& added = *income().tankDecItems->back();
    EXPECT_EQ(added.id, kOrnament);
    EXPECT_GE(added.posX, -200);
    EXPECT_LT(added.posX, 200);
    EXPECT_GE(added.posY, -470);
    EXPECT_LT(added.posY, -450);
    DecorItem* shown = DecorationOf(tank, added);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(tank->selectedDecoration(), shown) << "a new decoration is selected";

    // 99 + 1 has reached the limit, so this request must leave both the list and the stock alone.
    // The two frames give a wrongly started load time to show itself.
    tank->AddNewDecor(kOrnament);
    Frames(2);
    EXPECT_EQ(income().tankDecItems->size(), 100u);
    EXPECT_EQ(Stock(kOrnament), 4);
}

TEST_F(TankDecorTest, PlacementsStillLoadingCountAgainstTheLimitUntilTheirLoadFails) {
    Fill(income(), 98);
    Tank* tank = OpenTank();
    tank->AddNewDecor(kOrnament);
    tank->AddNewDecor(kOrnament);
    tank->AddNewDecor(kOrnament);  // 98 placed + 2 loading: refused
    // Read before any frame runs, so both accepted loads are still open and the refusal is seen to
    // happen at the request, not on arrival.
    EXPECT_EQ(Tank::PendingDecorations(&income()), 2);
    Frames(2);
    EXPECT_EQ(income().tankDecItems->size(), 100u);
    EXPECT_EQ(Stock(kOrnament), 3);
    EXPECT_EQ(Tank::PendingDecorations(&income()), 0);

    // Leaves 99 records, so the failing load takes the last free place. If its failure did not
    // give that place back, 99 + 1 would refuse the ornament requested after it.
    income().tankDecItems->pop_back();
    tank->AddNewDecor(kNoPicture);  // its template builds nothing
    Frames(2);
    EXPECT_EQ(income().tankDecItems->size(), 99u) << "nothing placed, no stock taken";
    EXPECT_EQ(Tank::PendingDecorations(&income()), 0);
    tank->AddNewDecor(kOrnament);
    Frames(2);
    EXPECT_EQ(income().tankDecItems->size(), 100u);
}

TEST_F(TankDecorTest, RepeatedClicksCycleThroughOverlappingDecorations) {
    TankDecItemPtr low = Placed(income(), kOrnament, 0, -460);
    TankDecItemPtr high = Placed(income(), kOtherOrnament, 0, -400);
    TankDecItemPtr alone = Placed(income(), kOrnament, 700, -460);
    Tank* tank = OpenTank();
    DecorMode(tank);
    // Local y -300 lies above both bases, -460 and -400, at a height where the two pictures
    // overlap.
    engine::Vector2 overlap = ScreenOfDecorArea(tank, {0, -300});
    std::vector<std::string> picked;
    // Each click moves on from the current selection to the next decoration behind it and wraps at
    // the end: with two candidates, three clicks give low, high, low.
    for (int i = 0; i < 3; ++i) {
        Click(overlap);
        DecorItem* selected = tank->selectedDecoration();
        ASSERT_NE(selected, nullptr);
        picked.push_back(selected->instanceId);
    }
    EXPECT_EQ(picked, (std::vector<std::string>{low->instanceId, high->instanceId, low->instanceId}))
        << "the front-most (lower) first, then the one behind, then the front-most again";

    // Far enough from the pair to have one candidate. The second click wraps round to the same
    // decoration instead of clearing the selection.
    engine::Vector2 single = ScreenOfDecorArea(tank, {700, -300});
    Click(single);
    Click(single);
    ASSERT_NE(tank->selectedDecoration(), nullptr);
    EXPECT_EQ(tank->selectedDecoration()->instanceId, alone->instanceId) << "alone under the pointer: kept";

    tank->decorModeBg->Press();
    EXPECT_EQ(tank->selectedDecoration(), nullptr);
    tank->ExitDecorMode();
    Frames(1);
    Click(overlap);
    EXPECT_EQ(tank->selectedDecoration(), nullptr) << "outside decoration mode decorations take no clicks";
}

TEST_F(TankDecorTest, DraggingStaysWithinTheTankBounds) {
    TankDecItemPtr record = Placed(income(), kOrnament, 0, -460);
    Tank* tank = OpenTank();
    DecorMode(tank);
    DecorItem* decor = DecorationOf(tank, *record);
    ASSERT_NE(decor, nullptr);
    // Collider bounds are in world units, as are the targets passed to ClampPositionInTank, so the
    // limits are derived from them directly.
    engine::Bounds2D area = tank->decorContainer->GetComponent<engine::Collider2D>()->bounds();
    engine::Vector2 c = area.center, e = area.extents;
    engine::Vector2 f = decor->decorCollider->bounds().extents;

    struct Case {
        engine::Vector3 target, expected;
    };
    // A decoration's position is the middle of its bottom edge. Sideways it therefore stays half a
    // width (f.x) from either wall, while vertically it may reach the floor exactly but must stop
    // a full height (2 * f.y) below the top. The last target is inside the limits and comes back
    // unchanged.
    const Case cases[] = {
        {{c.x + 5000, c.y, 0}, {c.x + e.x - f.x, c.y, 0}},
        {{c.x - 5000, c.y, 0}, {c.x - e.x + f.x, c.y, 0}},
        {{c.x, c.y + 5000, 0}, {c.x, c.y + e.y - 2 * f.y, 0}},
        {{c.x, c.y - 5000, 0}, {c.x, c.y - e.y, 0}},
        {{c.x + 10, c.y + 10, 0}, {c.x + 10, c.y + 10, 0}},
    };
    for (const Case& k : cases) {
        engine::Vector3 got = decor->ClampPositionInTank(k.target);
        EXPECT_NEAR(got.x, k.expected.x, 1e-3f);
        EXPECT_NEAR(got.y, k.expected.y, 1e-3f);
    }

    engine::Vector2 grab = ScreenOfDecorArea(tank, {0, -300});
    Click(grab);  // select it first
    ASSERT_EQ(tank->selectedDecoration(), decor);
    MoveTo(grab);
    Press(grab);
    MoveTo(grab + engine::Vector2{40, 0});
    MoveTo(grab + engine::Vector2{2000, 0});
    Release(grab + engine::Vector2{2000, 0});
    EXPECT_NEAR(decor->transform()->position().x, c.x + e.x - f.x, 1e-3f);
    // The record holds container units, not world units: a half-width of 1000 less the
    // decoration's own 120 gives 880. The pointer moved only sideways, so y keeps its -460.
    EXPECT_NEAR(record->posX, 1000 - 120, 1e-2f) << "saved when the drag ends";
    EXPECT_NEAR(record->posY, -460, 1e-2f);
}

TEST_F(TankDecorTest, AMirroredDecorationIsMirroredAfterReopening) {
    TankDecItemPtr record = Placed(income(), kOrnament, -300, -460);
    Tank* tank = OpenTank();
    DecorMode(tank);
    Click(ScreenOfDecorArea(tank, {-300, -300}));
    DecorItem* decor = tank->selectedDecoration();
    ASSERT_NE(decor, nullptr);
    decor->flipButton->Press();
    EXPECT_TRUE(record->flip);
    CloseTank(tank);

    // The second popup builds new items, so the earlier decor pointer is not used again and the
    // item is found by its record's instance id. The mirroring can then only have come through the
    // record.
    tank = OpenTank();
    DecorItem* again = DecorationOf(tank, *record);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsFlipped());
    EXPECT_LT(again->transform()->Find("Image")->localScale().x, 0);
}

TEST_F(TankDecorTest, RemovingReturnsTheStockAndATreasureItsIncomeBonus) {
    for (int i = 0; i < 5; ++i) income().fishInfos.push_back(Record(19901, 0.8f, true));
    // Placed directly, so the treasure starts with no stock and its removal below brings the count
    // to 1.
    TankDecItemPtr treasure = Placed(income(), kTreasure, 300, -460);
    Tank* tank = OpenTank();
    // 12345 * 1.11 = 13702.95 shows as 13703. Without the treasure, 12345 * 1.10 = 13579.5 shows
    // as 13580.
    EXPECT_EQ(IncomeText(tank), "13703 / h") << "12345 with 10 % for the kind and 1 % for the treasure";
    DecorMode(tank);
    Click(ScreenOfDecorArea(tank, {300, -400}));
    DecorItem* decor = tank->selectedDecoration();
    ASSERT_NE(decor, nullptr);
    decor->removeButton->Press();
    Frames(1);
    EXPECT_TRUE(income().tankDecItems->empty());
    EXPECT_EQ(Stock(kTreasure), 1);
    EXPECT_TRUE(Decorations(tank).empty());
    EXPECT_EQ(tank->selectedDecoration(), nullptr);
    EXPECT_EQ(IncomeText(tank), "13580 / h");
}

TEST_F(TankDecorTest, APlacementArrivingAfterASwitchOrACloseKeepsItsTankAndShowsNothingElsewhere) {
    FishTankInfoPtr display = AddDisplayTank();
    Tank* tank = OpenTank();
    tank->AddNewDecor(kOrnament);
    // No frame has run since the request, so the switch happens while the placement is still
    // loading.
    tank->OnChangeTank(1);
    Frames(2);
    ASSERT_EQ(income().tankDecItems->size(), 1u) << "recorded in the tank shown when it was asked for";
    EXPECT_TRUE(display->tankDecItems->empty());
    EXPECT_EQ(Stock(kOrnament), 4);
    EXPECT_TRUE(Decorations(tank).empty()) << "display tank 1 shows none of it";
    EXPECT_EQ(tank->selectedDecoration(), nullptr);

    // Requested while display tank 1 is shown, so the record belongs there. After the close only
    // the model is checked, because the popup is gone.
    tank->AddNewDecor(kOrnament);
    CloseTank(tank);
    Frames(2);
    EXPECT_EQ(display->tankDecItems->size(), 1u);
    EXPECT_EQ(Stock(kOrnament), 3);
}

TEST_F(TankDecorTest, DecorationsStillLoadingStayOutOfTheTankSwitchedTo) {
    Fill(income(), 3);
    FishTankInfoPtr display = AddDisplayTank();
    TankDecItemPtr own = Placed(*display, kOrnament, 0, -460, true);
    // The switch comes after the popup has asked for the income tank's three decorations and
    // before they arrive. A late arrival let through would make four items instead of one.
    Tank* tank = OpenTankWith([](Tank* t) { t->OnChangeTank(1); });
    std::vector<DecorItem*> shown = Decorations(tank);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->instanceId, own->instanceId);
    EXPECT_TRUE(shown[0]->IsFlipped());
}

TEST_F(TankDecorTest, FixedDecorationsAndTheLight) {
    // The device clock 100 s into a game day (20 real minutes from 04:00): game 06:00.
    engine::DeviceClock::SetProvider([] { return int64_t{1710237600000} + 100'000; });
    GameTime::Instance();
    Tank* tank = OpenTank();
    // Added once the tank is open, so the count covers only the changes made below.
    auto* page = tank->pageTankDecoration->AddComponent<CountingDecorationPage>();
    // 100 s of a 1200 s day is one twelfth, or two game hours, which takes 04:00 to 06:00; 6 / 24
    // gives the expected 0.25.
    engine::AnimatorStateInfo light = tank->lightAnimator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(light.name, "Light_1");
    EXPECT_NEAR(light.normalizedTime, 0.25f, 1e-3f) << "game 06:00 is a quarter of the day";
    EXPECT_FLOAT_EQ(tank->lightAnimator->speed(), 0.02f);
    EXPECT_EQ(tank->tankFrame->sprite->address, "Assets/Images/Tank/Decorations/tankFrame_7401.png");
    EXPECT_EQ(tank->tankSand->sprite->address, "Assets/Images/Tank/Decorations/Sand_7801.png");
    EXPECT_EQ(tank->tankWall->sprite->address, "Assets/Images/Tank/Decorations/tankWall_7201.png");

    // Asking for the current id must not rebuild the page. The four real changes that follow add
    // one rebuild each, hence 4.
    tank->ChangeTankFrame(7401);
    EXPECT_EQ(page->rebuilds, 0) << "the frame it already has";
    tank->ChangeTankFrame(7402);
    tank->ChangeTankSand(7803);
    tank->ChangeTankWall(7204);
    tank->ChangeTankLight(7303);
    Frames(2);
    EXPECT_EQ(page->rebuilds, 4);
    EXPECT_EQ(income().currentFrame, 7402);
    EXPECT_EQ(income().currentSand, 7803);
    EXPECT_EQ(income().currentWall, 7204);
    EXPECT_EQ(income().currentLight, 7303);
    EXPECT_EQ(tank->tankFrame->sprite->address, "Assets/Images/Tank/Decorations/tankFrame_7402.png");
    light = tank->lightAnimator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(light.name, "Light_7303");
    // A chosen light starts from its beginning and plays at normal speed, unlike Light_1, which is
    // placed by the time of day and runs at 0.02.
    EXPECT_LT(light.normalizedTime, 0.05f);
    EXPECT_FLOAT_EQ(tank->lightAnimator->speed(), 1.f);
}
