/*
 * Plays small scenes through the engine loop and compares positions, velocities and contact
 * records with values worked out by hand. A test builds its objects with Box, runs simulated time
 * with Engine::RunFor, then reads the transforms, into which the bodies' motion has been written
 * back. Contacts components collect what the physics side reports to their object. Gravity, the
 * layer matrix and the query flag are static state, so a test that changes them relies on the
 * fixture's SetUp or on its own clean-up to put them back.
 */
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/core/EngineFixture.h"

using namespace engine;

namespace {
// Records the contacts its object hears.
class Contacts : public ComponentT<Contacts>, public PhysicsListener {
public:
    // Parallel lists: at[i] is the engine time at which seen[i] was heard. Add appends to both, so
    // new callbacks should go through it.
    std::vector<std::string> seen;
    std::vector<double> at;
    // The name recorded is that of the other party, so a crate landing on the ground hears "enter
    // ground" and the ground hears "enter crate".
    void OnCollisionEnter2D(const Collision2D& c) override { Add("enter " + c.gameObject->name()); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("exit " + c.gameObject->name()); }
    void OnTriggerEnter2D(Collider2D* o) override { Add("trigger " + o->gameObject()->name()); }
    void OnTriggerExit2D(Collider2D* o) override { Add("leave " + o->gameObject()->name()); }
    void Add(std::string s) {
        seen.push_back(std::move(s));
        at.push_back(Time::time());
    }
};

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // With 100 units to the metre, 981 units/s² is 9.81 m/s². Both are set before each test,
        // so the gravity changed in ImpulseSleepAndConstraints does not reach the next one.
        Physics2D::SetUnitsPerMetre(100);
        Physics2D::SetGravity({0, -981});
    }
    // Without a body the collider is fixed scenery that other bodies land on. The size is the full
    // width and height, so resting heights add half of it: a 40-high crate on a 20-high ground at
    // y -100 settles at -100 + 10 + 20 = -70.
    GameObject* Box(const char* name, Vector2 at, Vector2 size, bool body, bool trigger = false) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        if (body) g->AddComponent<Rigidbody2D>();
        auto* c = g->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetTrigger(trigger);
        return g;
    }
};
}  // namespace

TEST_F(PhysicsTest, BodyFallsUnderGravityAndLandsOnTheGround) {
    GameObject* ground = Box("ground", {0, -100}, {1000, 20}, false);
    GameObject* crate = Box("crate", {0, 400}, {40, 40}, true);
    auto* hits = crate->AddComponent<Contacts>();
    // The ground has no body, yet it must hear the contact as well.
    ground->AddComponent<Contacts>();
    // Free fall for 0.5 s (25 fixed steps of 0.02 s): semi-implicit Euler gives g dt² n(n+1)/2.
    Engine::RunFor(0.5);
    // The step count is read back from the clock instead of assumed. For n = 25 the drop is 981 ×
    // 0.0004 × 325 = 127.5, so y is about 272.5 and the speed 490.5 downwards.
    int n = static_cast<int>(std::lround(Time::fixedTime() / 0.02));
    double expected = 400 - 981 * 0.02 * 0.02 * n * (n + 1) / 2.0;
    EXPECT_NEAR(crate->transform()->position().y, expected, 0.5);
    EXPECT_NEAR(crate->GetComponent<Rigidbody2D>()->velocity().y, -981 * 0.02 * n, 0.5);
    EXPECT_TRUE(hits->seen.empty());
    // The crate lands after roughly 1 s and rests for the remainder; the single "enter" below
    // shows that lasting contact is not reported again.
    Engine::RunFor(1.5);
    EXPECT_NEAR(crate->transform()->position().y, -100 + 10 + 20, 1.5) << "resting on the ground's top";
    EXPECT_EQ(hits->seen, (std::vector<std::string>{"enter ground"}));
    EXPECT_EQ(ground->GetComponent<Contacts>()->seen, (std::vector<std::string>{"enter crate"}));
    EXPECT_NEAR(crate->transform()->position().x, 0.f, 1e-3);
}

// Two grounds, one under the other: a crate on a layer that ignores the upper ground's
// falls through it onto the lower one; a matrix change, or a layer change, reaches a
// crate already resting.
TEST_F(PhysicsTest, IgnoredLayerPairsPassThroughEachOther) {
    constexpr int kCrates = 9, kShelf = 10;
    // The layer matrix outlives the test. A destructor restores it even when the ASSERT_NEAR below
    // returns early.
    struct Reset {
        ~Reset() {
            Physics2D::IgnoreLayerCollision(kCrates, kShelf, false);
            Physics2D::IgnoreLayerCollision(kCrates, 0, false);
        }
    } reset;
    GameObject* shelf = Box("shelf", {0, 0}, {1000, 20}, false);
    shelf->layer = kShelf;
    Box("floor", {0, -300}, {1000, 20}, false);
    // The three crates of this test stand at x -100, 100 and 300, far enough apart not to land on
    // one another.
    GameObject* through = Box("through", {-100, 200}, {20, 20}, true);
    through->layer = kCrates;
    GameObject* onShelf = Box("onShelf", {100, 200}, {20, 20}, true);
    Physics2D::IgnoreLayerCollision(kCrates, kShelf);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kShelf, kCrates)) << "both ways";
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kCrates, 0));
    Engine::RunFor(1.5);
    // The floor's top is at -290 and the crate's half height is 10, hence -280; on the shelf the
    // same sum gives 10 + 10 = 20.
    EXPECT_NEAR(through->transform()->position().y, -280, 1.5) << "through the shelf onto the floor";
    EXPECT_NEAR(onShelf->transform()->position().y, 20, 1.5) << "layer 0 still meets the shelf";

    // The crate has been at rest for most of a second, so the layer change must end a standing
    // contact and set the body moving again.
    onShelf->layer = kCrates;  // resting on the shelf, it now ignores it
    Engine::RunFor(1.5);
    EXPECT_NEAR(onShelf->transform()->position().y, -280, 1.5);

    GameObject* again = Box("again", {300, 200}, {20, 20}, true);
    again->layer = kCrates;
    // No step has run since the crate was made, so it falls with the pair already restored and
    // lands on the shelf.
    Physics2D::IgnoreLayerCollision(kCrates, kShelf, false);
    Engine::RunFor(1.5);
    ASSERT_NEAR(again->transform()->position().y, 20, 1.5) << "the pair meets again";
    Physics2D::IgnoreLayerCollision(kCrates, kShelf);  // and is ignored while resting
    Engine::RunFor(1.5);
    EXPECT_NEAR(again->transform()->position().y, -280, 1.5);
    // The floor is on layer 0. With that pair ignored too, 1.5 s of free fall from -280 covers
    // about 1100 units, far past -400.
    Physics2D::IgnoreLayerCollision(kCrates, 0);
    Engine::RunFor(1.5);
    EXPECT_LT(again->transform()->position().y, -400) << "nothing holds it now";
}

TEST_F(PhysicsTest, TriggerReportsEnterAndExitAndLetsTheBodyThrough) {
    GameObject* zone = Box("SlideBarTrigger", {0, 0}, {400, 40}, false, true);
    auto* zoneHits = zone->AddComponent<Contacts>();
    GameObject* fish = Box("fish", {0, 200}, {20, 20}, true);
    auto* fishHits = fish->AddComponent<Contacts>();
    // One second is enough to cross the zone: the fish is clear of it once its top passes -20, at
    // y = -30, after a fall of 230 or about 0.68 s.
    Engine::RunFor(1.0);
    EXPECT_EQ(fishHits->seen, (std::vector<std::string>{"trigger SlideBarTrigger", "leave SlideBarTrigger"}));
    EXPECT_EQ(zoneHits->seen, (std::vector<std::string>{"trigger fish", "leave fish"}));
    EXPECT_LT(fish->transform()->position().y, -100.f);
    // It enters when its bottom (y - 10) reaches the zone's top (20): y = 30 after a fall of 170.
    double tEnter = std::sqrt(2 * 170 / 981.0);
    // A contact can only be noticed on a fixed step of 0.02 s, so the tolerance spans a few steps
    // around the computed 0.589 s.
    EXPECT_NEAR(fishHits->at[0], tEnter, 0.05);
}

TEST_F(PhysicsTest, ContactsOfChildCollidersReachTheBodysObject) {
    GameObject* ground = Box("ground", {0, -100}, {1000, 20}, false);
    (void)ground;
    GameObject* gift = GameObject::Create("gift");
    gift->transform()->SetPosition({50, 0});
    auto* rb = gift->AddComponent<Rigidbody2D>();
    auto* hits = gift->AddComponent<Contacts>();
    // The shape has no body of its own, so its collider joins the parent's. Contacts sits on the
    // parent and still has to hear what the child's collider touches.
    GameObject* shape = GameObject::Create("shape", gift->transform());
    shape->transform()->SetLocalPosition({0, -30});
    shape->AddComponent<CircleCollider2D>()->SetRadius(10);
    EXPECT_EQ(shape->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    Engine::RunFor(1.0);
    EXPECT_EQ(hits->seen, (std::vector<std::string>{"enter ground"}));
    // The circle hangs 30 below the body and is what meets the ground: top at -90 plus radius 10
    // puts its centre at -80.
    EXPECT_NEAR(shape->transform()->position().y, -100 + 10 + 10, 1.5);
}

TEST_F(PhysicsTest, ImpulseSleepAndConstraints) {
    Physics2D::SetGravity({0, 0});
    GameObject* a = Box("a", {0, 0}, {10, 10}, true);
    auto* rb = a->GetComponent<Rigidbody2D>();
    rb->SetMass(2);
    // An impulse acts on the velocity at once, so 60 / 2 = 30 can be read before any step has run.
    rb->AddForce({60, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 30, 1e-3) << "impulse / mass";
    Engine::RunFor(0.5);
    EXPECT_NEAR(a->transform()->position().x, 30 * Time::fixedTime(), 0.1);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    float x = a->transform()->position().x;
    Engine::RunFor(0.2);
    // Compared exactly, because a sleeping body must not drift at all.
    EXPECT_EQ(a->transform()->position().x, x);
    rb->AddForce({0, 10}, ForceMode2D::Impulse);
    EXPECT_FALSE(rb->IsSleeping()) << "a push wakes it";

    GameObject* bar = Box("bar", {0, -300}, {100, 10}, true);
    auto* barRb = bar->GetComponent<Rigidbody2D>();
    // Flags combine with |. The bar may then slide along x but neither fall nor turn.
    barRb->SetConstraints(RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
    Physics2D::SetGravity({0, -981});
    Engine::RunFor(0.2);
    for (int i = 0; i < 10; ++i) {
        // The push is given again before each step, while gravity keeps pulling along the frozen
        // axis.
        barRb->AddForce({500, 0});
        Engine::Step();
    }
    // Exact equality again: the frozen axis has to stay untouched, not be pushed back after a
    // small fall.
    EXPECT_EQ(bar->transform()->position().y, -300.f);
    EXPECT_GT(bar->transform()->position().x, 0.5f);
    EXPECT_EQ(barRb->velocity().y, 0.f);
}

TEST_F(PhysicsTest, TransformMovesReachTheWorld) {
    GameObject* ground = Box("ground", {0, -100}, {200, 20}, false);
    GameObject* crate = Box("crate", {0, 100}, {20, 20}, true);
    Engine::RunFor(1.0);
    ASSERT_NEAR(crate->transform()->position().y, -80, 1.5);
    // Both objects are moved through their transforms, without touching the body or collider. The
    // crate has come to rest by now, so the move must also wake it.
    ground->transform()->SetPosition({0, -300});  // the floor drops away
    crate->transform()->SetPosition({0, 0});      // and the crate is put back up
    Engine::RunFor(0.05);
    EXPECT_LT(crate->transform()->position().y, 0.f) << "woken and falling";
    Engine::RunFor(1.5);
    // The crate's new resting height is the ground's new top, -290, plus its half height of 10.
    EXPECT_NEAR(crate->transform()->position().y, -280, 1.5);
}

TEST_F(PhysicsTest, KinematicBodyMovesByVelocityOnly) {
    GameObject* k = Box("k", {0, 0}, {10, 10}, true);
    auto* rb = k->GetComponent<Rigidbody2D>();
    // The fixture's gravity is still on; a kinematic body ignores it, so y stays exactly 0 while x
    // follows the set velocity.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetVelocity({100, 0});
    Engine::RunFor(0.5);
    EXPECT_NEAR(k->transform()->position().x, 100 * Time::fixedTime(), 0.1);
    EXPECT_EQ(k->transform()->position().y, 0.f);
}

TEST_F(PhysicsTest, DeactivatingABodyInsideATriggerSendsTheExit) {
    GameObject* zone = Box("zone", {0, 0}, {100, 100}, false, true);
    auto* hits = zone->AddComponent<Contacts>();
    GameObject* fish = Box("fish", {0, 0}, {10, 10}, true);
    // Without gravity the fish stays inside the zone, so the later exit can come from the
    // deactivation alone.
    fish->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    Engine::RunFor(0.1);
    ASSERT_EQ(hits->seen, (std::vector<std::string>{"trigger fish"}));
    fish->SetActive(false);
    Engine::RunFor(0.1);
    EXPECT_EQ(hits->seen, (std::vector<std::string>{"trigger fish", "leave fish"}));
    fish->SetActive(true);
    Engine::RunFor(0.1);
    // Coming back inside the zone counts as a new entry, although the fish has not moved.
    EXPECT_EQ(hits->seen.back(), "trigger fish");
}

TEST_F(PhysicsTest, QueriesBoundsAndReadablePolygonPoints) {
    GameObject* deco = GameObject::Create("deco");
    deco->transform()->SetPosition({100, 50});
    deco->transform()->SetLocalScale({2, 1, 1});
    deco->transform()->SetLocalEulerAngles({0, 0, 90});
    auto* box = deco->AddComponent<BoxCollider2D>();
    box->SetSize({20, 10});
    box->SetOffset({5, 0});
    // The offset 5 doubles to 10 and turns upwards, giving centre y 50 + 10 = 60. The width 20 × 2
    // = 40 becomes a half height of 20, and the height 10 a half width of 5.
    Bounds2D b = box->bounds();  // local x (scaled ×2) turns to world y
    EXPECT_NEAR(b.center.x, 100, 1e-3);
    EXPECT_NEAR(b.center.y, 60, 1e-3);
    EXPECT_NEAR(b.extents.x, 5, 1e-3);
    EXPECT_NEAR(b.extents.y, 20, 1e-3);

    GameObject* hit = GameObject::Create("hit");
    auto* poly = hit->AddComponent<PolygonCollider2D>();
    const std::vector<Vector2> l = {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}};
    poly->SetPoints(l);
    // The outline is returned as it was given, even though the collider works with convex pieces
    // of it; an L needs at least two.
    EXPECT_EQ(poly->points(), l);
    EXPECT_GE(poly->LocalPieces().size(), 2u);
    EXPECT_TRUE(poly->OverlapPoint({50, 150}));
    EXPECT_FALSE(poly->OverlapPoint({150, 150})) << "the notch of the L";
    // No step has run since the colliders were made, so the queries must see them straight away.
    // The deco box covers x 95 to 105 and y 40 to 80 and misses this point.
    EXPECT_EQ(Physics2D::OverlapPoint({50, 150}), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({100, 55}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({500, 500}), nullptr);
    // The second argument is a full size: this box spans y 85 to 115 and misses deco, whose top is
    // at 80. Centred on y 80 it spans 65 to 95 and meets both colliders.
    EXPECT_EQ(Physics2D::OverlapBoxAll({100, 100}, {30, 30}).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapBoxAll({100, 80}, {30, 30}).size(), 2u);
    // The centre lies 50 from the nearest sides of the notch, so radius 20 touches nothing and
    // radius 60 reaches the L.
    EXPECT_EQ(Physics2D::OverlapCircleAll({150, 150}, 20).size(), 0u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({150, 150}, 60).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapPointAll({100, 55}).size(), 2u);
    Physics2D::queriesHitTriggers = false;
    box->SetTrigger(true);
    EXPECT_EQ(Physics2D::OverlapPointAll({100, 55}), std::vector<Collider2D*>{poly});
    // The flag is static, so it is put back for the tests that follow.
    Physics2D::queriesHitTriggers = true;
}

TEST_F(PhysicsTest, ClonedBodiesFallOnTheirOwn) {
    // A detached object is outside the running scene: its body does not fall, but its components
    // and their settings are copied to the clones.
    auto tmpl = GameObject::CreateDetached("coin");
    tmpl->AddComponent<Rigidbody2D>()->SetGravityScale(0.5f);
    tmpl->AddComponent<CircleCollider2D>()->SetRadius(5);
    GameObject* a = GameObject::Instantiate(*tmpl);
    Engine::RunFor(0.5);
    // By now the first coin has fallen about 60 units at half gravity, so the second starts clear
    // of it and trails it by half a second.
    GameObject* b = GameObject::Instantiate(*tmpl);
    Engine::RunFor(0.5);
    EXPECT_LT(a->transform()->position().y, b->transform()->position().y);
    EXPECT_EQ(tmpl->transform()->position().y, 0.f) << "the template stays put";
    EXPECT_EQ(b->GetComponent<Rigidbody2D>()->gravityScale(), 0.5f);
}
