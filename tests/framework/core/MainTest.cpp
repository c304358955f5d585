// The service root: the first access to any field makes all eleven services in
// their fixed order, with one persistent pool object; the fields keep what the
// start-up made.
#include "framework/core/Main.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "framework/ui/PoolManager.h"

using namespace game;
using engine::GameObject;

namespace {

// Pairs a field's name with a reader that returns its address untyped, so services of unrelated
// types fit in one table and can be tested for null alike.
struct Field {
    const char* name;
    std::function<const void*()> read;
};

// The fields in the order the start-up sets them.
const std::vector<Field>& Fields() {
    static const std::vector<Field> fields = {
        {"evtMgr", [] { return static_cast<const void*>(Main::evtMgr()); }},
        {"assetMgr", [] { return static_cast<const void*>(Main::assetMgr()); }},
        {"consts", [] { return static_cast<const void*>(Main::consts()); }},
        {"utils", [] { return static_cast<const void*>(Main::utils()); }},
        {"config", [] { return static_cast<const void*>(Main::config()); }},
        {"prefabPaths", [] { return static_cast<const void*>(Main::prefabPaths()); }},
        {"poolMgr", [] { return static_cast<const void*>(Main::poolMgr()); }},
        {"dataSave", [] { return static_cast<const void*>(Main::dataSave()); }},
        {"model", [] { return static_cast<const void*>(Main::model()); }},
        {"popMgr", [] { return static_cast<const void*>(Main::popMgr()); }},
        {"dateMgr", [] { return static_cast<const void*>(Main::dateMgr()); }},
    };
    return fields;
}

// The fields set so far, in table order, as "a b c".
std::string SetFields() {
    std::string out;
    for (const auto& f : Fields()) {
        // This also runs in the middle of the start-up, from the watcher. A read at that point
        // must return null for a field not set yet, and must not begin a second start-up.
        if (!f.read()) continue;
        if (!out.empty()) out += ' ';
        out += f.name;
    }
    return out;
}

size_t PoolObjects() { return GameObject::FindObjectsOfType<PoolManager>(true).size(); }

class MainTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Init(engine::EngineOptions{});
        engine::SceneManager::Register("First", [](engine::Scene&) {});
        engine::SceneManager::Register("Second", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("First");
        // Main keeps its fields in static state that outlives a test, so it is cleared before and
        // after each one. In teardown this happens while the engine is still running.
        Main::ResetForTests();
    }
    void TearDown() override {
        Main::ResetForTests();
        engine::SceneManager::Unregister("First");
        engine::SceneManager::Unregister("Second");
        engine::Engine::Shutdown();
    }
};

}  // namespace

// Repeats the start-up once per field, each time with a different field read first, to show that
// the entry point does not affect the order.
TEST_F(MainTest, AnyFirstAccessMakesTheElevenServicesInOrder) {
    std::string expectedOrder;
    for (const auto& f : Fields()) expectedOrder += std::string(expectedOrder.empty() ? "" : " ") + f.name;

    for (const auto& first : Fields()) {
        SCOPED_TRACE(std::string("first access: ") + first.name);
        Main::ResetForTests();
        // Pool objects left from the round before are destroyed, so the count of one further down
        // measures this round's start-up alone.
        for (PoolManager* pool : GameObject::FindObjectsOfType<PoolManager>(true)) GameObject::DestroyImmediate(pool->gameObject());
        // At each step exactly the fields up to the one just set are readable.
        std::vector<std::string> steps, setAtStep;
        // The watcher is called after each field is set and records its name together with all the
        // fields readable at that moment.
        Main::WatchStartUpForTests([&](const char* field) {
            steps.push_back(field);
            setAtStep.push_back(SetFields());
        });
        EXPECT_NE(first.read(), nullptr);
        // Asserted because the loop below uses the step index on the field table.
        ASSERT_EQ(steps.size(), Fields().size());
        std::string prefix;
        for (size_t i = 0; i < steps.size(); ++i) {
            // Grows by one name per step: "evtMgr", then "evtMgr assetMgr", and so on. A field set
            // too early or too late breaks the comparison at that step.
            prefix += std::string(i ? " " : "") + Fields()[i].name;
            EXPECT_EQ(steps[i], Fields()[i].name);
            EXPECT_EQ(setAtStep[i], prefix);
        }
        EXPECT_EQ(SetFields(), expectedOrder);
        EXPECT_TRUE(Main::initialized());
        EXPECT_EQ(PoolObjects(), 1u);
        // Later reads run no second start-up.
        for (const auto& f : Fields()) f.read();
        EXPECT_EQ(steps.size(), Fields().size());
    }
}

TEST_F(MainTest, ThePoolManagerFieldKeepsItsFirstInstance) {
    PoolManager* first = Main::poolMgr();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "PoolManager");
    EXPECT_EQ(first->gameObject()->scene(), engine::SceneManager::PersistentScene());
    engine::SceneManager::LoadScene("Second");
    engine::Engine::RunFrames(2);
    EXPECT_EQ(PoolObjects(), 1u) << "the pool object survives scene loads";
    EXPECT_EQ(PoolManager::Instance(), first);

    // The id is taken while the object is alive. Comparing ids rather than addresses matters,
    // since a new object could be placed in the memory the old one freed.
    const auto firstId = first->GetInstanceID();
    GameObject::DestroyImmediate(first->gameObject());
    PoolManager* again = PoolManager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetInstanceID(), firstId) << "the accessor makes a new pool object";
    // Only the address is compared. After the destruction above, the field still holds the old
    // pointer, so it must not be dereferenced here.
    EXPECT_EQ(Main::poolMgr(), first) << "the field is never refreshed";
}
