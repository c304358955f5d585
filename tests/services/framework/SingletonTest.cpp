/*
 * Exercises the two singleton bases: Singleton, which builds a plain object on first use, and
 * SingletonMono, which looks for a component in the scene before it makes one. Both halves work by
 * counting OnSingletonInit calls and comparing the pointers that Instance returns. A plain
 * instance lasts until it is disposed, so a test that counts has to start or end with Dispose. The
 * scene half loads registered scenes, and after destroying an object it runs a frame before asking
 * for the instance again.
 */
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "services/framework/Singleton.h"
#include "services/framework/SingletonMono.h"
#include "tests/engine/core/EngineFixture.h"

using namespace game;

namespace plain {
// Atomic because in the racing test the hook may run on any of the eight threads. Tests that read
// it set it to 0 first.
std::atomic<int> g_inits{0};

// Both constructors are private, which Singleton demands, and the friend declaration is what lets
// SingletonCreator reach them.
class Counted : public Singleton<Counted> {
public:
    void OnSingletonInit() override { ++g_inits; }

private:
    friend class game::SingletonCreator;
    Counted() = default;
    explicit Counted(int) {}  // never picked: the parameterless one is
};

class OpenCtor : public Singleton<OpenCtor> {
public:
    OpenCtor() = default;
};
}  // namespace plain

TEST(Singleton, CreatesOnceAndInitsOnceUntilDisposed) {
    plain::g_inits = 0;
    plain::Counted* a = plain::Counted::Instance();
    EXPECT_EQ(a, plain::Counted::Instance());
    EXPECT_EQ(plain::g_inits, 1);

    // Dispose ends the registration, so the next Instance builds a new object and the count goes
    // from 1 to 2.
    a->Dispose();
    plain::Counted* b = plain::Counted::Instance();
    EXPECT_NE(a, b);
    EXPECT_EQ(plain::g_inits, 2);
    EXPECT_EQ(b, plain::Counted::Instance());
    // Leaves no live instance behind for whichever test runs next.
    b->Dispose();
}

TEST(Singleton, PublicParameterlessCtorIsRefusedOnEveryAccess) {
    // The second round shows that a refused first access leaves nothing registered that a later
    // call could return.
    for (int i = 0; i < 2; ++i) {
        try {
            plain::OpenCtor::Instance();
            FAIL() << "expected a refusal";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Non-public ctor() not found! in plain::OpenCtor");
        }
    }
}

TEST(Singleton, RacingThreadsShareOneInstance) {
    // Makes sure the threads start without an instance, whatever ran before. This call may itself
    // run the init hook, so the counter is cleared after it.
    plain::Counted::Instance()->Dispose();
    plain::g_inits = 0;
    // Sized up front, so each thread writes its own element and the storage never moves. The
    // elements are read only after the joins.
    std::vector<plain::Counted*> seen(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = plain::Counted::Instance(); });
    for (auto& t : threads) t.join();
    for (auto* p : seen) EXPECT_EQ(p, seen[0]);
    EXPECT_EQ(plain::g_inits, 1);
}

namespace {
int g_monoInits = 0;

// The counter tells a made Keeper from a found one: making one runs the hook, finding a placed one
// does not.
class Keeper : public SingletonMono<Keeper> {
public:
    void OnSingletonInit() override { ++g_monoInits; }
};

class SceneSingletonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_monoInits = 0;
        // The scene owns the placed object: it is built detached and then moved in as a root, so
        // it goes when the scene goes.
        engine::SceneManager::Register("WithKeeper", [](engine::Scene& s) {
            auto go = engine::GameObject::CreateDetached("PlacedKeeper");
            go->AddComponent<Keeper>();
            s.AddRoot(std::move(go));
        });
        // An empty scene: after loading it, only a Keeper outside the old scene can still be
        // found.
        engine::SceneManager::Register("Other", [](engine::Scene&) {});
    }
};
}  // namespace

TEST_F(SceneSingletonTest, CreatedOnePersistsAcrossSceneLoads) {
    Keeper* k = Keeper::Instance();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->gameObject()->name(), "[Singleton]Keeper");
    EXPECT_EQ(k->gameObject()->scene(), engine::SceneManager::PersistentScene());
    EXPECT_EQ(g_monoInits, 1);

    engine::SceneManager::LoadScene("Other");
    engine::Engine::RunFrames(2);
    EXPECT_EQ(Keeper::Instance(), k);
    EXPECT_EQ(g_monoInits, 1);
}

TEST_F(SceneSingletonTest, FoundOneKeepsItsNameAndDiesWithItsScene) {
    engine::SceneManager::LoadScene("WithKeeper");
    Keeper* placed = Keeper::Instance();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->gameObject()->name(), "PlacedKeeper");
    EXPECT_EQ(placed->gameObject()->scene(), engine::SceneManager::GetActiveScene());
    // The count stays at 0 because the placed Keeper was adopted, not made.
    EXPECT_EQ(g_monoInits, 0);

    // Unloads PlacedKeeper with its scene, so the next Instance finds nothing and has to make a
    // Keeper, the first to be counted.
    engine::SceneManager::LoadScene("Other");
    Keeper* made = Keeper::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "[Singleton]Keeper");
    EXPECT_EQ(g_monoInits, 1);
}

TEST_F(SceneSingletonTest, DestroyingADuplicateKeepsTheRegistration) {
    // Made by Instance and therefore the registered one; the two copies added below do not take
    // its place.
    Keeper* first = Keeper::Instance();
    engine::GameObject* second = engine::GameObject::Create("SecondKeeper");
    second->AddComponent<Keeper>();
    engine::GameObject* third = engine::GameObject::Create("ThirdKeeper");
    Keeper* thirdKeeper = third->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::Instance(), first);

    // A duplicate going away must not hand the role to another copy (the scene's third
    // one is found before the kept first one): every caller keeps the same manager.
    engine::GameObject::Destroy(second);
    engine::Engine::RunFrames(1);
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(g_monoInits, 1);

    // With the registered one gone, a placed copy is found before anything is made.
    engine::GameObject::Destroy(first->gameObject());
    engine::Engine::RunFrames(1);
    EXPECT_EQ(Keeper::Instance(), thirdKeeper);
    EXPECT_EQ(g_monoInits, 1);

    // No copy is left to find now, so Instance makes a second Keeper and the count goes from 1 to
    // 2.
    engine::GameObject::Destroy(third);
    engine::Engine::RunFrames(1);
    Keeper* made = Keeper::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "[Singleton]Keeper");
    EXPECT_EQ(g_monoInits, 2);
}
