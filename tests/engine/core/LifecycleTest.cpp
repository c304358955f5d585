/*
 * Pins down when component hooks run and what survives cloning, reparenting, destruction, scene
 * loads and exceptions. Probe components append their name and hook to one shared list; a test
 * performs an action, drains the list and compares the exact order. Some hooks run inside the call
 * that causes them, others only in Engine::Step, and many tests check the list on both sides of a
 * step to tell them apart.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;

namespace {
// Shared by all tests in this file, so a test that compares calls first empties it of whatever an
// earlier one left.
std::vector<std::string> g_calls;

// The tag is read when a hook runs, so it must be set before the first hook that should carry it.
// On an active object Awake runs inside AddComponent and would still be recorded as "p".
class Probe : public ComponentT<Probe> {
public:
    std::string tagName = "p";
    void Awake() override { g_calls.push_back(tagName + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tagName + ".OnEnable"); }
    void Start() override { g_calls.push_back(tagName + ".Start"); }
    void Update() override { g_calls.push_back(tagName + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tagName + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tagName + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tagName + ".OnDestroy"); }
    // Not an engine hook: a test calls it by hand to mark the moment after Instantiate has
    // returned.
    void Init() { g_calls.push_back(tagName + ".Init"); }
};

class Holder : public ComponentT<Holder> {
public:
    Ref<GameObject> child;
    Ref<GameObject> outside;
    // Remap points a reference at the matching clone if its target was inside the copied tree and
    // leaves it alone otherwise. Both fields go through it, so one call covers each outcome.
    void OnCloned(CloneContext& ctx) override {
        ctx.Remap(child);
        ctx.Remap(outside);
    }
};

// Draining on each read means that every comparison sees only the calls since the previous one.
std::vector<std::string> Take() {
    auto v = g_calls;
    g_calls.clear();
    return v;
}
}  // namespace

using Calls = std::vector<std::string>;

TEST_F(EngineTest, InstantiateRunsAwakeAndOnEnableBeforeReturningThenStartBeforeFirstUpdate) {
    g_calls.clear();
    auto tmpl = GameObject::CreateDetached("tmpl");
    tmpl->AddComponent<Probe>();
    EXPECT_TRUE(Take().empty()) << "a detached template gets no hooks";

    GameObject* obj = GameObject::Instantiate(*tmpl);
    obj->GetComponent<Probe>()->Init();
    EXPECT_EQ(Take(), (Calls{"p.Awake", "p.OnEnable", "p.Init"}));
    Engine::Step();
    // Start waits for the first frame and comes before that frame's Update.
    EXPECT_EQ(Take(), (Calls{"p.Start", "p.Update", "p.LateUpdate"}));

    obj->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"p.OnDisable"}));
    Engine::Step();
    EXPECT_TRUE(Take().empty());
    obj->SetActive(true);
    // Awake does not run a second time when an object is switched on again.
    EXPECT_EQ(Take(), (Calls{"p.OnEnable"}));

    GameObject::Destroy(obj);
    EXPECT_TRUE(Take().empty()) << "destroy takes effect at the end of the frame";
    Ref<GameObject> handle(obj);
    Engine::Step();
    // Destroy was called before this step, yet the object still gets its full Update and
    // LateUpdate, and only then the two closing hooks. Code that calls Destroy must expect one
    // more frame of updates.
    EXPECT_EQ(Take(), (Calls{"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(handle.IsAlive());
}

TEST_F(EngineTest, InactiveObjectGetsNoHooksUntilFirstActivated) {
    g_calls.clear();
    GameObject* obj = GameObject::Create("o");
    obj->SetActive(false);
    auto* p = obj->AddComponent<Probe>();
    Engine::Step();
    EXPECT_TRUE(Take().empty());
    obj->SetActive(true);
    // Awake was put off when the component was added, because its object was inactive.
    EXPECT_EQ(Take(), (Calls{"p.Awake", "p.OnEnable"}));
    p->SetEnabled(false);
    EXPECT_EQ(Take(), (Calls{"p.OnDisable"}));
    Engine::Step();
    EXPECT_TRUE(Take().empty()) << "a disabled component gets no frame hooks";
    GameObject::DestroyImmediate(obj);
    // There is no second OnDisable, since the component was already disabled, and no step is
    // needed.
    EXPECT_EQ(Take(), (Calls{"p.OnDestroy"}));
}

TEST_F(EngineTest, ParentDeactivationReachesChildrenAndReparentingWakesThem) {
    g_calls.clear();
    GameObject* a = GameObject::Create("a");
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    // Created under an inactive parent, so the probe can be renamed before any hook runs.
    GameObject* c = GameObject::Create("c", hidden->transform());
    c->AddComponent<Probe>()->tagName = "c";
    EXPECT_TRUE(Take().empty());
    // The object moves from an inactive parent to an active one, which makes it active in the
    // hierarchy for the first time and so wakes it within this call.
    c->transform()->SetParent(a->transform());
    EXPECT_EQ(Take(), (Calls{"c.Awake", "c.OnEnable"}));
    a->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"c.OnDisable"}));
    // The object's own switch is still on; only its parent's state holds it back.
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
}

TEST_F(EngineTest, CloneRemapsReferencesInsideTheTreeAndKeepsOutsideOnes) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* root = GameObject::Create("root");
    GameObject* kid = GameObject::Create("kid", root->transform());
    kid->transform()->SetLocalPosition({5, 6, 0});
    auto* h = root->AddComponent<Holder>();
    h->child = kid;
    h->outside = outside;
    root->transform()->SetLocalPosition({100, 0, 0});

    GameObject* copy = GameObject::Instantiate(*root);
    auto* hc = copy->GetComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    EXPECT_NE(hc->child.get(), kid);
    // The reference must lead to the clone's own child, not to the original kid.
    EXPECT_EQ(hc->child.get(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(hc->outside.get(), outside);
    EXPECT_EQ(copy->transform()->Find("kid")->localPosition(), (Vector3{5, 6, 0}));
    EXPECT_NE(copy->GetInstanceID(), root->GetInstanceID());

    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 10, 0});
    // With true the copy keeps its world position under a parent at (10, 10, 0), so its local
    // position has to become (90, -10, 0).
    GameObject* under = GameObject::Instantiate(*root, parent->transform(), true);
    EXPECT_EQ(under->transform()->position(), (Vector3{100, 0, 0}));
}

TEST_F(EngineTest, SiblingOrderAndFinding) {
    GameObject* ui = GameObject::Create("UI");
    GameObject* hud = GameObject::Create("HUD", ui->transform());
    GameObject* ani = GameObject::Create("ani", hud->transform());
    GameObject* b = GameObject::Create("b", ui->transform());
    b->SetTag("pageLayer");
    EXPECT_EQ(GameObject::Find("UI/HUD/ani"), ani);
    EXPECT_EQ(GameObject::Find("ani"), ani);
    EXPECT_EQ(GameObject::FindWithTag("pageLayer"), b);
    hud->transform()->SetAsLastSibling();
    EXPECT_EQ(ui->transform()->GetChild(0)->gameObject(), b);
    EXPECT_EQ(hud->transform()->GetSiblingIndex(), 1);
    hud->SetActive(false);
    EXPECT_EQ(GameObject::Find("UI/HUD/ani"), nullptr) << "inactive objects are not found";
    EXPECT_NE(ui->transform()->Find("HUD/ani"), nullptr) << "child lookup includes inactive";
    // The search begins with the object itself, so its own transform is returned first.
    EXPECT_EQ(ui->GetComponentInChildren<Transform>(false), ui->transform());
}

TEST_F(EngineTest, ObjectsKeptAcrossSceneLoads) {
    SceneManager::Register("Other", [](Scene&) { GameObject::Create("inOther"); });
    GameObject* keep = GameObject::Create("PoolManager");
    GameObject::DontDestroyOnLoad(keep);
    GameObject* lose = GameObject::Create("lose");
    Ref<GameObject> keepRef(keep), loseRef(lose);
    // The switch takes effect within this call: the old scene's object is gone without a step.
    SceneManager::LoadScene("Other");
    EXPECT_TRUE(keepRef.IsAlive());
    EXPECT_FALSE(loseRef.IsAlive());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Other");
    EXPECT_NE(GameObject::Find("inOther"), nullptr);
    EXPECT_EQ(GameObject::Find("PoolManager"), keep);
}

TEST_F(EngineTest, ExceptionInHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : ComponentT<Thrower> {
        void Update() override { throw std::runtime_error("boom"); }
    };
    g_calls.clear();
    GameObject::Create("t")->AddComponent<Thrower>();
    // Created after the throwing object, so its calls show that the frame went on past the
    // exception.
    GameObject::Create("p")->AddComponent<Probe>();
    // Drops the Awake and OnEnable calls, leaving only the frame's own to compare.
    Take();
    Engine::Step();
    EXPECT_EQ(Take(), (Calls{"p.Start", "p.Update", "p.LateUpdate"}));
    bool sawException = false;
    for (auto& e : log) sawException |= e.kind == LogKind::Exception && e.text.find("boom") != std::string::npos;
    EXPECT_TRUE(sawException);
}

TEST_F(EngineTest, SceneLoadWakesEveryRootEvenWhenOneMovesToThePersistentScene) {
    struct Keeper : ComponentT<Keeper> {
        // Leaves the loading scene's roots while these are being woken. The next root then moves
        // up into the free place, and a loop that simply counted on would skip it.
        void Awake() override { GameObject::DontDestroyOnLoad(gameObject()); }
    };
    g_calls.clear();
    SceneManager::Register("Moving", [](Scene&) {
        GameObject::Create("keeper")->AddComponent<Keeper>();
        GameObject::Create("next")->AddComponent<Probe>()->tagName = "next";
    });
    SceneManager::LoadScene("Moving");
    EXPECT_EQ(Take(), (Calls{"next.Awake", "next.OnEnable"}));
}

// The parent is shifted, turned and unevenly scaled, so each part of the local placement must be
// recomputed. The offset (90, -70), turned back by 30 degrees and divided by (2, 4), is about
// (21.5, -26.4), and the local angle becomes 75 - 30 = 45.
TEST_F(EngineTest, MovesThatKeepTheWorldPlacementKeepRotationAndScaleToo) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({10, 20, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 30});
    parent->transform()->SetLocalScale({2, 4, 1});
    struct Case {
        const char* name;
        bool clone;
    } cases[] = {{"SetParent", false}, {"Instantiate", true}};
    for (const Case& c : cases) {
        GameObject* source = GameObject::Create(c.name);
        source->transform()->SetLocalPosition({100, -50, 0});
        source->transform()->SetLocalEulerAngles({0, 0, 75});
        source->transform()->SetLocalScale({3, 2, 1});
        // Both branches yield the moved transform; in the second the comma operator reparents
        // first and then returns it.
        Transform* moved = c.clone ? GameObject::Instantiate(*source, parent->transform(), true)->transform()
                                   : (source->transform()->SetParent(parent->transform(), true), source->transform());
        ASSERT_EQ(moved->parent(), parent->transform()) << c.name;
        Vector3 p = moved->position(), s = moved->lossyScale();
        EXPECT_NEAR(p.x, 100, 1e-3) << c.name;
        EXPECT_NEAR(p.y, -50, 1e-3) << c.name;
        EXPECT_NEAR(moved->rotationZ(), 75, 1e-3) << c.name;
        EXPECT_NEAR(s.x, 3, 1e-4) << c.name;
        EXPECT_NEAR(s.y, 2, 1e-4) << c.name;
    }
}

TEST_F(EngineTest, ARefusedMoveToTheRootKeepsTheObjectAndItsHooks) {
    // Only the persistent scene is loaded: there is no active scene to take a root.
    SceneManager::Shutdown();
    ASSERT_EQ(SceneManager::GetActiveScene(), nullptr);
    SceneManager::PersistentScene()->AddRoot(GameObject::CreateDetached("keeper"));
    // Ownership went to the scene with AddRoot, so the plain pointer is fetched back from its list
    // of roots.
    GameObject* keeper = SceneManager::PersistentScene()->roots()[0].get();
    GameObject* kid = GameObject::Create("kid", keeper->transform());
    kid->AddComponent<Probe>()->tagName = "kid";
    Take();

    // With no active scene there is nowhere to put a root, so the call must change nothing: same
    // parent, same child count and no hooks.
    kid->transform()->SetParent(nullptr);
    EXPECT_EQ(keeper->transform()->childCount(), 1);
    EXPECT_EQ(kid->transform()->parent(), keeper->transform());
    EXPECT_TRUE(Take().empty());
    GameObject::Destroy(kid);
    Engine::Step();
    std::vector<std::string> calls = Take();
    ASSERT_GE(calls.size(), 2u);
    // Only the last two calls are compared, because the step may record frame hooks before the
    // destruction.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
              (std::vector<std::string>{"kid.OnDisable", "kid.OnDestroy"}));
}

namespace {
class Thrower : public ComponentT<Thrower> {
public:
    int updates = 0;
    void Update() override {
        // Counted before the throw, so each attempted update is seen.
        ++updates;
        throw std::runtime_error("update failed");
    }
};
}  // namespace

// The fixture's own listener is subscribed next to a misbehaving one and must still receive each
// update failure: 3 frames give 3 exception entries.
TEST_F(EngineTest, LogListenersThatFailOrLogAgainAreContained) {
    struct Case {
        const char* name;
        std::function<void(const LogEntry&)> listener;
    } cases[] = {
        {"throws", [](const LogEntry&) { throw std::runtime_error("listener failed"); }},
        {"throws a non-exception", [](const LogEntry&) { throw 7; }},
        {"logs an error for each entry", [](const LogEntry&) { Debug::LogError("while reporting"); }},
    };
    for (const Case& c : cases) {
        log.clear();
        int id = Debug::Subscribe(c.listener);
        auto* t = GameObject::Create(c.name)->AddComponent<Thrower>();
        Engine::RunFrames(3);
        Debug::Unsubscribe(id);
        EXPECT_EQ(t->updates, 3) << c.name;
        int exceptions = 0;
        for (const LogEntry& e : log) exceptions += e.kind == LogKind::Exception && e.text.find("update failed") != std::string::npos;
        EXPECT_EQ(exceptions, 3) << c.name;
        GameObject::Destroy(t->gameObject());
        // The step carries out the Destroy. A thrower left alive would add its own failures to the
        // next case and make the count 6.
        Engine::Step();
    }
}
