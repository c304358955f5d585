/*
 * Tests the id generator, whose ids join the local device time in ticks with a running number.
 * That number is static and saved in the preferences, so it continues across runs. The first
 * generator becomes the live instance and survives scene changes; later ones remove themselves.
 */
#include "framework/core/UniqueIDGenerator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Prefs.h"
#include "engine/util/DateTime.h"
#include "tests/framework/core/SimClockFixture.h"

using namespace game;

namespace {
class UniqueIDGeneratorTest : public SimClockTest {
protected:
    void SetUp() override {
        SimClockTest::SetUp();
        engine::Prefs::Reload();  // the store of the fresh data folder
    }
    static UniqueIDGenerator* Spawn(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<UniqueIDGenerator>();
    }
    // The saved value: what a restart would read.
    static int SavedNextId() {
        // Reloading discards values that were set but not saved. The default of -1 tells a missing
        // key from a real counter.
        engine::Prefs::Reload();
        return engine::Prefs::GetInt(UniqueIDGenerator::kPrefsKey, -1);
    }
};
}  // namespace

TEST_F(UniqueIDGeneratorTest, IdsOfOneTickDifferBySequenceAndTheCounterIsSaved) {
    EXPECT_EQ(UniqueIDGenerator::Instance(), nullptr);
    UniqueIDGenerator* gen = Spawn("ids");
    ASSERT_EQ(UniqueIDGenerator::Instance(), gen);
    // Local ticks: the simulated device date at UTC+8.
    const int64_t ticks = engine::DateTime::UnixEpochTicks +
                          (kStartMs + 8 * 3600 * 1000LL) * engine::DateTime::TicksPerMillisecond;
    EXPECT_EQ(gen->GenerateUniqueId(), std::to_string(ticks) + "_1");
    EXPECT_EQ(gen->GenerateUniqueId(), std::to_string(ticks) + "_2");
    // The store holds the next number to hand out, so after "_1" and "_2" it is 3.
    EXPECT_EQ(SavedNextId(), 3);
    engine::Engine::RunFor(1.0);
    EXPECT_EQ(gen->GenerateUniqueId(), std::to_string(ticks + engine::DateTime::TicksPerSecond) + "_3");

    gen->ResetIds();
    EXPECT_EQ(SavedNextId(), 1);
    // One second later the tick text has the same length, so cutting that many characters leaves
    // the sequence part.
    EXPECT_EQ(gen->GenerateUniqueId().substr(std::to_string(ticks).size()), "_1");
}

TEST_F(UniqueIDGeneratorTest, ANewRunContinuesFromTheStoredValue) {
    engine::Prefs::SetInt(UniqueIDGenerator::kPrefsKey, 41);
    engine::Prefs::Save();
    UniqueIDGenerator* gen = Spawn("ids");
    const std::string id = gen->GenerateUniqueId();
    EXPECT_EQ(id.substr(id.find('_')), "_41");
    EXPECT_EQ(SavedNextId(), 42);
}

TEST_F(UniqueIDGeneratorTest, MissingKeyStartsAtOne) {
    engine::Prefs::SetInt(UniqueIDGenerator::kPrefsKey, 9);  // unsaved: forgotten
    engine::Prefs::Reload();
    // A leftover from an earlier run in the same process; a new generator must overwrite it even
    // when the store has no key.
    UniqueIDGenerator::nextId = 77;
    Spawn("ids");
    EXPECT_EQ(UniqueIDGenerator::nextId, 1);
}

TEST_F(UniqueIDGeneratorTest, ALaterGeneratorDestroysItselfAndTheFirstStaysLive) {
    UniqueIDGenerator* first = Spawn("first");
    engine::SceneManager::Register("Later", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Later");
    engine::Engine::RunFrames(1);
    ASSERT_EQ(UniqueIDGenerator::Instance(), first);  // survived the scene change
    first->GenerateUniqueId();
    // A decoy: if the second generator read the store, nextId would become 50 instead of staying
    // at 2.
    engine::Prefs::SetInt(UniqueIDGenerator::kPrefsKey, 50);

    // Held through a Ref so that its destruction can be checked after the frame without touching a
    // dead object.
    engine::Ref<engine::GameObject> second = engine::GameObject::Create("second");
    second->AddComponent<UniqueIDGenerator>();
    engine::Engine::RunFrames(1);
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(UniqueIDGenerator::Instance(), first);
    EXPECT_EQ(UniqueIDGenerator::nextId, 2);  // the second one did not re-read the store
    EXPECT_NE(engine::GameObject::Find("first"), nullptr);
}
