// Swimmers: placement and size, one frame of motion (limits, damping, facing), the
// pause after a wall turn, food search and meals, gifts by tank level, and handles
// that do not outlive their swimmers.
#include <cmath>

#include "tests/world/tank/TankTestKit.h"

using namespace game;
using namespace game::testing;
using engine::Vector3;

namespace {
// Holds the tank under test and sets up swimmers in known positions. Records go into the income
// tank's list first, OpenTank builds the swimmers from them, and Still removes whatever motion
// they picked up while it opened.
class FishTest : public TankTest {
protected:
    // The open tank with one swimmer of `id` at the area's centre, at rest.
    Fish* OneSwimmer(int id, float weight = 1.5f) {
        // Assigning replaces the whole list, so a test that loops over cases gets one swimmer each
        // time, not a growing shoal.
        backPack().incomeTank->fishInfos = {Record(id, weight)};
        tank = OpenTank();
        Fish* fish = Swimmers(tank).at(0);
        Still(fish, {0, 0});
        return fish;
    }
    // Clears speed, push and food target together; any of them left over from earlier frames would
    // change the next measured step.
    static void Still(Fish* fish, engine::Vector2 at) {
        fish->transform()->SetLocalPosition({at.x, at.y, 0});
        fish->velocity = {};
        fish->acceleration = {};
        fish->foodDir.reset();
    }
    // Takes a pellet from the pool as the game does. The position is set after the parent because
    // it is local to the bait container.
    engine::Transform* Pellet(engine::Vector2 at) {
        engine::GameObject* p = nullptr;
        EXPECT_TRUE(Main::poolMgr()->TryGet(TankLinks::paths().Bait, p));
        p->SetActive(true);
        p->transform()->SetParent(tank->baitContent.get(), false);
        p->transform()->SetLocalPosition({at.x, at.y, 0});
        return p->transform();
    }
    // Set whenever a test opens a tank; after CloseTank it must not be used until the next
    // OpenTank.
    Tank* tank = nullptr;
};

// The damping of one frame: the factor 1 / (friction × dt + 1), applied twice.
float Damped(float v) {
    // k is 1 / 1.003333 = 0.996678, and squared 0.993367, so a speed of 100 leaves the frame as
    // 99.34.
    float k = 1.f / (0.2f * (1.f / 60.f) + 1.f);
    return v * k * k;
}
}  // namespace

TEST_F(FishTest, PlacementAndSizeByRow) {
    struct Case {
        int id;
        float weight;
        float scale;
        float yMin, yMax;  // the placed y lies in [yMin, yMax)
    };
    const Case cases[] = {
        {10001, 1.0f, 1.0f, -160, -40},   // type 1: tank depth -100 ± 60
        {10001, 2.0f, 1.3f, -160, -40},   // the heaviest is drawn 1.3 × larger
        {10001, 1.5f, 1.15f, -160, -40},
        // type 3 lies on the floor: its picture (128 high) rests a unit above the area's bottom
        {10002, 3.0f, 1.04f, -500 + 64 * 1.04f + 1 - 0.01f, -500 + 64 * 1.04f + 1 + 0.01f},
        {10003, 2.0f, 1.2f, -150, 450},   // equal weights: the row's size, never NaN; type 2 loaded
        {10004, 1.0f, 1.0f, -500 + 64 + 1 - 0.01f, -500 + 64 + 1 + 0.01f},  // type 4 crawls on the floor
    };
    // All six records go in before the tank opens, so these swimmers are placed by the loading
    // path, not by the event for a newly added fish.
    for (const Case& c : cases) backPack().incomeTank->fishInfos.push_back(Record(c.id, c.weight));
    tank = OpenTank();
    ASSERT_EQ(Swimmers(tank).size(), std::size(cases));
    // The swimmer of each record (the one sitting in front has moved itself to the end).
    std::vector<Fish*> fish;
    // Matched by record identity, since three records share the id 10001 and the sibling order is
    // not the record order. Afterwards fish[i] belongs to cases[i].
    for (const FishInfoPtr& record : backPack().incomeTank->fishInfos)
        for (Fish* f : Swimmers(tank))
            if (f->fishInfo == record) fish.push_back(f);
    ASSERT_EQ(fish.size(), std::size(cases));
    EXPECT_EQ(Swimmers(tank).back(), fish[4]);
    for (size_t i = 0; i < fish.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(::testing::Message() << c.id << " at " << c.weight);
        Vector3 scale = fish[i]->defaultScale;
        EXPECT_NEAR(scale.x, c.scale, 1e-5f);
        EXPECT_NEAR(scale.y, c.scale, 1e-5f);
        // For the floor dweller the expected height is -500 + 66.56 + 1 = -432.44, with half the
        // scaled picture height in the middle term.
        if (c.id == 10002 || c.id == 10003) {  // the others have swum since
            float y = fish[i]->transform()->localPosition().y;
            EXPECT_GE(y, c.yMin);
            EXPECT_LT(y, c.yMax);
        }
    }
    EXPECT_EQ(fish[5]->accelSpeed, 100);
    EXPECT_FLOAT_EQ(fish[5]->meanSwimTme, 10);
    EXPECT_EQ(fish[0]->giftLevel, 4) << "tank level 40503";
}

// Covers the other way in: the record is added to the tank's list, then the event makes the shown
// tank create its swimmer. The swimmer is read at once, so it must exist when Send returns.
TEST_F(FishTest, AFishPutIntoTheShownTankMayLieAnywhereInTheWaterWhenItSitsInFront) {
    tank = OpenTank();
    float lowest = 1000;
    for (int i = 0; i < 40; ++i) {
        FishInfoPtr fish = Record(10003, 2.0f);
        backPack().incomeTank->fishInfos.push_back(fish);
        Main::evtMgr()->Send(EventType::OnPutFishIntoTank, ObjArray{fish, 0});
        float y = Swimmers(tank).back()->transform()->localPosition().y;
        EXPECT_GE(y, -450);
        EXPECT_LT(y, 450);
        lowest = std::min(lowest, y);
    }
    // With even draws over the 900 units of height, a third of the places lie below -150, so 40
    // fish missing them all has a chance of about 1 in 10 million. One limited to the loading
    // range could never get there.
    EXPECT_LT(lowest, -150) << "below the lowest place of a loaded one";
}

TEST_F(FishTest, OneFrameOfMotion) {
    struct Case {
        const char* what;
        int id;
        Vector3 velocity, acceleration;
        Vector3 expected;
        bool facesRight;
    };
    const float dt = 1.f / 60.f;
    // Below the slowest speed (10 × 1.4) with a push: the push is added once, then
    // the speed is set to the slowest.
    Vector3 slow = Vector3{1, 0, 0} + Vector3{0, 50, 0} * dt + Vector3{0, 50, 0};
    // The vector before this line is (1, 50.83), of length 50.84; scaled to 14 it becomes about
    // (0.275, 13.997), almost straight up.
    slow = slow / slow.Magnitude() * 14.f;
    const Case cases[] = {
        {"damping twice", 10001, {100, 0, 0}, {}, {Damped(100), 0, 0}, true},
        {"moving left", 10001, {-100, 0, 0}, {}, {Damped(-100), 0, 0}, false},
        {"above the fastest", 10001, {400, 300, 0}, {}, {Damped(240), Damped(180), 0}, true},
        {"below the slowest with a push", 10001, {1, 0, 0}, {0, 50, 0}, {Damped(slow.x), Damped(slow.y), 0}, true},
        {"at rest without a push", 10001, {}, {}, {}, false},
        {"floor crawler pushed upward", 10004, {100, 0, 0}, {0, 100, 0}, {Damped(100), 0, 0}, true},
    };
    // Each case opens a tank of its own and closes it at the end, so no speed or position carries
    // over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fish* fish = OneSwimmer(c.id, 1.0f);
        fish->velocity = c.velocity;
        fish->acceleration = c.acceleration;
        Vector3 before = fish->transform()->localPosition();
        // Move is called directly, so exactly one step of motion lies between the two positions.
        fish->Move();
        // The position advances with the pushed speed before limits and damping. In the case above
        // the fastest the fish moves 400 / 60 = 6.67 in x, though its speed is cut from 500 to 300
        // in length and leaves the frame as about 238.4 in x. The crawler likewise still shifts by
        // its upward push while its vertical speed ends at zero.
        Vector3 moved = (c.velocity + c.acceleration * dt) * dt;
        Vector3 after = fish->transform()->localPosition();
        EXPECT_NEAR(after.x - before.x, moved.x, 1e-4f);
        EXPECT_NEAR(after.y - before.y, moved.y, 1e-4f);
        EXPECT_NEAR(fish->velocity.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(fish->velocity.y, c.expected.y, 1e-3f);
        float shownX = fish->image->transform()->localScale().x;
        // A negative x scale means facing right, so a swimmer at rest keeps the unmirrored
        // picture.
        EXPECT_EQ(shownX < 0, c.facesRight) << "the picture is mirrored only while moving right";
        CloseTank(tank);
    }
    // Pins the helper to a fixed number, because the expectations above are computed with it.
    EXPECT_NEAR(Damped(1), 0.99337f, 1e-5f);
}

TEST_F(FishTest, AfterAWallTurnNoOtherTurnFor0_7Seconds) {
    Fish* fish = OneSwimmer(10001, 1.0f);
    // The start is so far out that the fish is still beyond the wall when the pause ends, which is
    // what provokes the second turn.
    Still(fish, {1300, -100});  // far beyond the right wall
    fish->velocity = {50, 0, 0};
    std::vector<int> turns;  // frames that ended with the speed just cleared by a turn
    for (int frame = 1; frame <= 60; ++frame) {
        Frames(1);
        // A turn shows as a speed of exactly zero at the end of a frame, hence stepping one frame
        // at a time.
        if (fish->velocity == Vector3{}) turns.push_back(frame);
        // 0.7 s is 42 frames at 60 per second, so after 41 frames the pause must still hold.
        if (frame <= 41) {
            EXPECT_TRUE(fish->isCollision) << frame;
        }
    }
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[0], 1);
    // A turn in frame 1 plus 42 frames gives 43; two more are allowed for rounding of the summed
    // frame times.
    EXPECT_GE(turns[1], 43);
    EXPECT_LE(turns[1], 45);
    EXPECT_LT(fish->transform()->localPosition().x, 1300) << "the turn pushes it back toward the middle";
}

TEST_F(FishTest, EatingDistanceIsStrict) {
    struct Case {
        float distance;
        bool eaten;
    };
    for (const Case& c : {Case{80.f, false}, Case{79.9f, true}}) {
        Fish* fish = OneSwimmer(10001);
        Pellet({c.distance, 0});
        fish->CheckEatFood();
        // Eating removes the pellet within the call, before any frame runs.
        EXPECT_EQ(Pellets(tank), c.eaten ? 0 : 1) << c.distance;
        EXPECT_EQ(fish->isEatting, c.eaten);
        if (c.eaten) {
            // A meal of 1.5 s is 90 frames; checking after 88 and after 92 brackets its end
            // without depending on the exact frame.
            Frames(88);
            EXPECT_TRUE(fish->isEatting);
            Frames(4);
            EXPECT_FALSE(fish->isEatting) << "a meal lasts 1.5 s";
        }
        CloseTank(tank);
    }
}

TEST_F(FishTest, FoodSearchTakesTheNearestPelletInReachAndTheEarlierOnATie) {
    Fish* fish = OneSwimmer(10001);
    // This pellet stays in the water for the second search, where the nearer ones must win over
    // it.
    Pellet({600, 0});  // exactly at the reach: not taken
    fish->FindBaitTarget();
    EXPECT_FALSE(fish->foodDir.has_value());

    Pellet({300, 0});
    Pellet({-300, 0});
    Still(fish, {0, 0});
    fish->FindBaitTarget();
    // The pellets at 300 and -300 are equally near, so a positive x shows that the earlier one was
    // chosen. A push of 250 * 60 adds 250 to the speed in a frame of 1/60 s.
    EXPECT_EQ(fish->acceleration, (Vector3{250 * 60, 0, 0})) << "a push straight at the pellet";
    EXPECT_FALSE(fish->foodDir.has_value()) << "the push used the target";
}

TEST_F(FishTest, GiftsPayByTheTankLevel) {
    struct Case {
        bool rare;
        int coins;
    };
    for (const Case& c : {Case{false, 3}, Case{true, 15}}) {
        Fish* fish = OneSwimmer(10001);
        // Seeds the generator so that the next draw falls on the wanted side of 0.1, where values
        // up to 0.1 give the rare gift. It has to stay directly before GiftGenerate, as another
        // draw in between would use up the chosen value.
        engine::Random::InitState(SeedWhoseNextValue([&](float v) { return c.rare ? v <= 0.1f : v > 0.1f; }));
        fish->GiftGenerate();
        ASSERT_EQ(Gifts(tank), 1);
        EXPECT_EQ(tank->giftContent->GetChild(0)->GetComponent<FishGift>()->num, c.coins);
        CloseTank(tank);
    }
}

TEST_F(FishTest, AMealWith31GiftsLyingCollectsTheOldestFirst) {
    Fish* fish = OneSwimmer(10001);
    // The oldest gift is worth 9 and the other thirty 1 each, so the coins reveal which one was
    // collected.
    DropGift(tank, 9);
    for (int i = 0; i < 30; ++i) DropGift(tank, 1);
    Pellet({10, 0});
    // A draw above 0.87 makes this meal yield a gift.
    engine::Random::InitState(SeedWhoseNextValue([](float v) { return v > 0.87f; }));
    fish->CheckEatFood();
    EXPECT_EQ(backPack().goldCoin(), 9) << "the oldest gift";
    Frames(13);  // 0.2 s later the new gift drops
    // 13 frames are 0.217 s, just past the delay. The count is the 31 gifts plus the new one, so
    // the collected gift is still counted at this moment.
    EXPECT_EQ(Gifts(tank), 32);
}

TEST_F(FishTest, ASwimmerBackInItsPoolDropsNoLateGiftIntoTheNextTank) {
    AddDisplayTank();
    Fish* fish = OneSwimmer(10001);
    Pellet({10, 0});
    engine::Random::InitState(SeedWhoseNextValue([](float v) { return v > 0.87f; }));
    fish->CheckEatFood();
    // Switching tanks sends the swimmer back while its gift is pending; the delayed drop must
    // notice this and do nothing. The 30 frames that follow are 0.5 s, well past the time it was
    // due.
    tank->OnChangeTank(1);  // its gift was due 0.2 s after the meal
    Frames(30);
    EXPECT_EQ(Gifts(tank), 0);
}

TEST_F(FishTest, HungerIsOnlyATest) {
    Fish* fish = OneSwimmer(10001);
    Frames(120);
    EXPECT_FALSE(fish->isHungry) << "nothing runs the hunger test";
    // A last meal at time 0 lies far enough back for the test to report hunger, but the flag
    // changes through the explicit call below.
    fish->fishInfo->lastEatTime = 0;
    fish->CheckIsHungry();
    EXPECT_TRUE(fish->isHungry);
}

TEST_F(FishTest, HandlesDoNotOutliveTheirSwimmersOrThePopup) {
    backPack().incomeTank->fishInfos = {Record(10001), Record(10001)};
    tank = OpenTank();
    std::vector<Fish*> both = Swimmers(tank);
    Still(both[0], {0, 0});
    Still(both[1], {100, 0});
    both[0]->GetFishNearMe(600);
    EXPECT_EQ(both[0]->fishNearMe.size(), 2u) << "itself and the other";

    engine::GameObject::Destroy(both[1]->gameObject());
    // The frame lets the destruction take effect. From here on both[1] points to a destroyed
    // swimmer and must not be used.
    Frames(1);
    // The neighbour list still holds the destroyed fish. Choosing a direction must drop that
    // entry, leaving the swimmer itself, and still give a vector of length 1.
    Vector3 dir = both[0]->GenerateSwimDirVec();
    EXPECT_NEAR(dir.Magnitude(), 1.f, 1e-4f);
    EXPECT_EQ(both[0]->fishNearMe.size(), 1u);

    CloseTank(tank);
    EXPECT_EQ(Tank::Instance(), nullptr);
    // The list is static and outlasts the popup, so handles left in it must report their swimmers
    // as gone; an empty list passes too.
    for (const auto& f : Tank::fishs) EXPECT_FALSE(f.IsAlive());
}
