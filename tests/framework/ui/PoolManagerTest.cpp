/*
 * Checks how clones are handed out, returned and destroyed by a pool kept for each asset address.
 * InitPool ties an address to a template, TryGet gives an idle clone or makes a new one, and Put
 * finds the way back through the address recorded under the clone's instance id. A clone whose
 * pool or record is gone is destroyed instead. Destroys take effect at the end of a frame, so the
 * tests step the engine before they look.
 */
#include "framework/ui/PoolManager.h"

#include <gtest/gtest.h>

#include "framework/ui/AssetManager.h"
#include "tests/framework/ui/UiTestKit.h"

using namespace game;
using engine::GameObject;

namespace {
class PoolManagerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Asked for after the base SetUp, since Instance gives null while no engine is running.
        pool = PoolManager::Instance();
        RegisterTemplate(paths.MoneyAdded);
        tpl = engine::Templates::Get(paths.MoneyAdded);
    }
    // Reports a failed TryGet and returns null, so callers that go on to use the clone check it
    // first or rely on the pool existing.
    GameObject* Take(const std::string& path) {
        GameObject* obj = nullptr;
        EXPECT_TRUE(pool->TryGet(path, obj));
        return obj;
    }
    // The Ref is watched across one step: it turns false once the object has been destroyed.
    bool Destroyed(engine::Ref<GameObject> ref) {
        engine::Engine::Step();  // destroys happen at the end of the frame
        return !ref;
    }
    PoolManager* pool = nullptr;
    const GameObject* tpl = nullptr;
};
}  // namespace

TEST_F(PoolManagerTest, OnePersistentPoolObjectMadeAgainWhenDestroyed) {
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->gameObject()->name(), "PoolManager");
    EXPECT_EQ(pool->gameObject()->scene(), engine::SceneManager::PersistentScene());
    EXPECT_EQ(PoolManager::Instance(), pool);
    GameObject::Destroy(pool->gameObject());
    // No frame has passed since Destroy, so the old object is only marked. Instance must already
    // treat it as gone and make another.
    PoolManager* again = PoolManager::Instance();
    EXPECT_NE(again, pool) << "a destroyed pool object counts as none";
    engine::Engine::Shutdown();
    EXPECT_EQ(PoolManager::Instance(), nullptr) << "nothing without a running engine";
    // Started again so that the fixture's TearDown runs with a live engine, as after the other
    // tests.
    engine::EngineOptions o;
    engine::Engine::Init(o);
}

TEST_F(PoolManagerTest, TakesTheReturnedLastThenMakesNewClones) {
    pool->InitPool(tpl, paths.MoneyAdded, 1);
    ASSERT_EQ(pool->poolDic.at(paths.MoneyAdded)->freeStack.size(), 1u);
    GameObject* premade = pool->poolDic.at(paths.MoneyAdded)->freeStack.back().get();
    EXPECT_FALSE(premade->activeSelf());
    EXPECT_EQ(premade->transform()->parent(), pool->root());

    // One clone was made in advance, so the first take empties the stack and the next two have to
    // clone the template.
    GameObject* a = Take(paths.MoneyAdded);
    GameObject* b = Take(paths.MoneyAdded);
    GameObject* c = Take(paths.MoneyAdded);
    EXPECT_EQ(a, premade) << "the pre-made clone first";
    EXPECT_NE(b, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(b->transform()->parent(), nullptr) << "new clones start at the top of the scene";
    for (GameObject* g : {a, b, c}) EXPECT_EQ(pool->pathDic.at(g->GetInstanceID()), paths.MoneyAdded);

    // Activated first, so the check below shows that Put switches the clone off.
    b->SetActive(true);
    pool->Put(b);
    pool->Put(c);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(b->transform()->parent(), pool->root());
    EXPECT_EQ(Take(paths.MoneyAdded), c) << "last in, first out";
    EXPECT_EQ(Take(paths.MoneyAdded), b);
}

TEST_F(PoolManagerTest, InitPoolKeepsAnExistingPoolAndMayStartEmpty) {
    // A count of zero still creates the pool and keeps the template, so TryGet can clone from it
    // later.
    pool->InitPool(tpl, paths.MoneyAdded, 0);
    EXPECT_TRUE(pool->poolDic.at(paths.MoneyAdded)->freeStack.empty());
    pool->InitPool(tpl, paths.MoneyAdded, 5);
    EXPECT_TRUE(pool->poolDic.at(paths.MoneyAdded)->freeStack.empty()) << "no clones added to an existing pool";
    EXPECT_NE(Take(paths.MoneyAdded), nullptr) << "an empty pool clones its template anew";
    GameObject* none = nullptr;
    EXPECT_FALSE(pool->TryGet(paths.DiamondAdded, none));
    EXPECT_EQ(none, nullptr);
}

TEST_F(PoolManagerTest, ReturningACloneTwiceStacksItOnce) {
    pool->InitPool(tpl, paths.MoneyAdded, 0);
    GameObject* a = Take(paths.MoneyAdded);
    pool->Put(a);
    // A second entry on the stack would let two later takes share one object. With a single entry,
    // the first take returns this clone and the next has to make a new one.
    pool->Put(a);
    EXPECT_EQ(pool->poolDic.at(paths.MoneyAdded)->freeStack.size(), 1u);
    EXPECT_EQ(Take(paths.MoneyAdded), a);
    EXPECT_NE(Take(paths.MoneyAdded), a) << "never handed out twice";
}

TEST_F(PoolManagerTest, ClearDestroysIdleClonesAndClonesComingBack) {
    pool->InitPool(tpl, paths.MoneyAdded, 2);
    // Takes one of the two clones, so that Clear meets one in use and one idle.
    engine::Ref<GameObject> out(Take(paths.MoneyAdded));
    engine::Ref<GameObject> idle(pool->poolDic.at(paths.MoneyAdded)->freeStack.back().get());
    pool->Clear(paths.MoneyAdded);
    GameObject* none = nullptr;
    EXPECT_FALSE(pool->TryGet(paths.MoneyAdded, none));
    EXPECT_TRUE(Destroyed(idle));
    ASSERT_TRUE(out);
    EXPECT_TRUE(pool->pathDic.count(out->GetInstanceID())) << "a clone that was out stays recorded";
    // The kept record gives Put the address, and finding no pool there it destroys the clone.
    pool->Put(out.get());
    EXPECT_TRUE(Destroyed(out)) << "its pool is gone";
}

TEST_F(PoolManagerTest, ObjectsFromNoPoolAreDestroyed) {
    engine::Ref<GameObject> stray(GameObject::Create("stray"));
    pool->Put(nullptr);
    pool->Put(stray.get());
    EXPECT_TRUE(Destroyed(stray));

    pool->InitPool(tpl, paths.MoneyAdded, 0);
    engine::Ref<GameObject> out(Take(paths.MoneyAdded));
    // Forgets the clone's address as well as its pool, so the returned clone is treated like the
    // stray object above.
    pool->ClearAll();
    pool->Put(out.get());
    EXPECT_TRUE(Destroyed(out)) << "ClearAll forgets every clone's address";
}

TEST_F(PoolManagerTest, APoolWhoseTemplateIsGoneIsDroppedSoTheNextLoadBuildsAnew) {
    // A plain scene object serves as the template here, so the test can destroy it while the pool
    // still refers to it.
    GameObject* sceneTemplate = GameObject::Create("label");
    pool->InitPool(sceneTemplate, paths.DiamondAdded, 0);
    GameObject::Destroy(sceneTemplate);
    engine::Engine::Step();

    // Starts from a non-null value that is not dereferenced, to prove that a failed TryGet writes
    // null into the output.
    GameObject* obj = reinterpret_cast<GameObject*>(1);
    EXPECT_FALSE(pool->TryGet(paths.DiamondAdded, obj)) << "never true without an object";
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(LogCount("使用对象池请先InitPool", engine::LogKind::Error), 1);
    EXPECT_FALSE(pool->HasPool(paths.DiamondAdded));
    // Works only because the failed take dropped the old pool: InitPool leaves an existing one as
    // it is, dead template included.
    pool->InitPool(tpl, paths.DiamondAdded, 0);
    EXPECT_NE(Take(paths.DiamondAdded), nullptr);
}

TEST_F(PoolManagerTest, LoadedTemplatesOutliveTheLoadersRelease) {
    // Two loads of the missing pool started in the same frame end with one pool.
    int completions = 0;
    std::vector<GameObject*> taken;
    for (int i = 0; i < 2; ++i) {
        AssetManager::Instance()->LoadAssetAsync<GameObject>(
            paths.MoneyAdded, [&](const engine::Asset& asset, const std::string& path, ObjArray*) {
                ++completions;
                // The first completion makes a pool with one clone and takes it. In the second,
                // InitPool changes nothing and TryGet has to make another clone, so the two
                // objects differ.
                pool->InitPool(asset, path, 1);
                GameObject* obj = nullptr;
                if (pool->TryGet(path, obj)) taken.push_back(obj);
                AssetManager::Instance()->Release(asset);
            });
    }
    FramesUntil([&] { return completions == 2; });
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_NE(taken[0], taken[1]);
    EXPECT_EQ(engine::Catalogue::UseCount(paths.MoneyAdded), 0);
    // Puts a template with another name under the same address, so the name of the next clone
    // tells which template the pool used.
    engine::Templates::Register(paths.MoneyAdded, [] { return GameObject::CreateDetached("other"); });
    GameObject* again = Take(paths.MoneyAdded);
    ASSERT_NE(again, nullptr) << "the pool keeps its template after Release and a new registration";
    EXPECT_EQ(again->name(), paths.MoneyAdded);
    // Each load has already been released in its callback, so clearing the pool must not release
    // the asset a second time.
    pool->Clear(paths.MoneyAdded);
    EXPECT_EQ(LogCount("which is not loaded", engine::LogKind::Warning), 0) << "a released template is not released again";
}
