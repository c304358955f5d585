// Basket entry of fish, treasures, task items and trash: the basket, the
// catalogue with its goals and tips, the map's totals and task fish.
#include "tests/world/fishing/FishingTestSupport.h"

namespace game::testing {
namespace {

// The helpers work on the current map and on the player's live data, so a test sees the same
// entries that the basket code changes.
class BasketEntryTest : public FishingTest {
protected:
    // The id must have a row in the fish table, since the result is dereferenced unchecked. The
    // version is reduced to glitter or not.
    FishInfoPtr Catch(int id, float weight = 1.0f, FishVersion version = FishVersion::Normal) {
        return Game::GetFishInfo(*ModelConfig::Fish(id), weight, version == FishVersion::Glitter);
    }
    // Null covers two cases: the id is absent, or it is present with an empty entry. Tests that
    // need to tell them apart must ask the collection itself.
    std::shared_ptr<FishCataLogInfo> EntryOf(int id) {
        auto* e = player().collection.find(id);
        return e ? *e : nullptr;
    }
    MapInfo& Map() { return *maps().curMapInfo(); }
};

TEST_F(BasketEntryTest, ANewFishOpensItsCardAndCountsForTheMap) {
    Game::PutFishIntoBasket(Catch(10001, 0.8f), true);

    ASSERT_EQ(backPack().fishBasket.size(), 1u);
    auto entry = EntryOf(10001);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->gotNum, 1);
    EXPECT_FLOAT_EQ(entry->maxWeight, 0.8f);
    EXPECT_FALSE(entry->glitterUnlocked);
    EXPECT_EQ(Map().totalFishesCaught(), 1);
    engine::Engine::Step();  // the popup layer loads it
    EXPECT_EQ(calls.tips, (std::vector<std::string>{Main::prefabPaths()->FishTips, Main::prefabPaths()->UnlockFishTips}));
    // The basket change is announced before the unlock, so listeners to the first event run before
    // those of the second.
    EXPECT_EQ(EventTypes().front(), EventType::OnFishCountChange);
    EXPECT_EQ(CountOf(EventType::OnUnlockFish), 1u);

    // Known now: a heavier one raises the record, no card; offline entries show no tip.
    calls.tips.clear();
    Game::PutFishIntoBasket(Catch(10001, 1.2f), false);
    EXPECT_EQ(EntryOf(10001)->gotNum, 2);
    EXPECT_FLOAT_EQ(EntryOf(10001)->maxWeight, 1.2f);
    engine::Engine::Step();  // the popup layer loads it
    EXPECT_TRUE(calls.tips.empty());
    EXPECT_EQ(CountOf(EventType::OnUnlockFish), 1u);
}

TEST_F(BasketEntryTest, AnEmptyCatalogueEntryIsFilledAsANewFish) {
    // The key exists but holds null, so looking for the key alone would take this fish as known
    // and then use an empty entry.
    player().collection.set(10002, nullptr);  // revealed by an item, not caught
    Game::PutFishIntoBasket(Catch(10002), true);
    ASSERT_TRUE(EntryOf(10002));
    EXPECT_EQ(EntryOf(10002)->gotNum, 1);
    engine::Engine::Step();  // the popup layer loads it
    EXPECT_EQ(calls.tips.back(), Main::prefabPaths()->UnlockFishTips);
}

TEST_F(BasketEntryTest, GoalsAreReachedOnceEach) {
    // The entry starts at 29 catches, one short of the goal of 30, so the next catch reaches it.
    player().collection.set(10001, Entry(0, 29));
    // Drops what the setup recorded, so the event counts below start from zero.
    ClearRecords();
    Game::PutFishIntoBasket(Catch(10001), true);
    auto entry = EntryOf(10001);
    EXPECT_EQ(entry->gotNum, 30);
    EXPECT_TRUE(entry->goalsCompleted.contains(FishGoals::NumReached));
    EXPECT_TRUE(entry->newBadge);
    EXPECT_EQ(CountOf(EventType::OnUnlockFish), 1u);

    // The badge is still on from the first goal; it is cleared to show that the glitter goal
    // raises it again by itself.
    entry->newBadge = false;
    Game::PutFishIntoBasket(Catch(10001, 1.0f, FishVersion::Glitter), true);
    EXPECT_TRUE(entry->glitterUnlocked);
    EXPECT_TRUE(entry->goalsCompleted.contains(FishGoals::GlitterUnlocked));
    EXPECT_TRUE(entry->newBadge);
    EXPECT_EQ(CountOf(EventType::OnUnlockFish), 2u) << "30 is not reached again";

    // The heaviest grade reaches the weight goal; once.
    Game::PutFishIntoBasket(Catch(10001, 1.5f), true);
    Game::PutFishIntoBasket(Catch(10001, 1.5f), true);
    EXPECT_TRUE(entry->goalsCompleted.contains(FishGoals::WeightReached));
    // Four catches give three events: the 30th fish, the first glitter and the first heavy one.
    // The second heavy one repeats a goal already reached and adds none.
    EXPECT_EQ(CountOf(EventType::OnUnlockFish), 3u);
}

TEST_F(BasketEntryTest, TreasuresAndTaskItemsStayOffTheMapTotalAndTaskFishAreStruckOff) {
    // The same task fish is listed twice, and one catch may strike off only one of them.
    Map().taskFishs = {18001, 18001};
    Game::PutFishIntoBasket(Catch(17001), true);
    Game::PutFishIntoBasket(Catch(18001), true);
    EXPECT_EQ(Map().totalFishesCaught(), 0);
    EXPECT_EQ(Map().taskFishs, (std::vector<int>{18001}));
    EXPECT_EQ(backPack().fishBasket.size(), 2u);
    // A treasure gets a catalogue entry but reaches no goal on its first catch.
    EXPECT_TRUE(EntryOf(17001)->goalsCompleted.size() == 0);
}

TEST_F(BasketEntryTest, TrashCountsItselfAndBoot19903GivesItsDecorationEveryTime) {
    Game::PutTrashIntoBasket(std::make_shared<FishInfo>(true, 19901));
    EXPECT_EQ(Map().totalTrashCaught, 1);
    EXPECT_EQ(Map().totalFishesCaught(), 0);
    ASSERT_TRUE(EntryOf(19901));
    EXPECT_EQ(EntryOf(19901)->gotNum, 1);
    EXPECT_FLOAT_EQ(EntryOf(19901)->maxWeight, 0.0f);
    engine::Engine::Step();  // the popup layer loads it
    EXPECT_TRUE(calls.tips.empty());
    // Trash changes the basket and so sends the count event, but its new catalogue entry is not
    // announced as an unlocked fish.
    EXPECT_EQ(CountOf(EventType::OnFishCountChange), 1u);
    EXPECT_EQ(CountOf(EventType::OnUnlockFish), 0u);

    Game::PutTrashIntoBasket(std::make_shared<FishInfo>(true, 19903));
    // The second boot finds the decoration already held and must still be counted as usual.
    Game::PutTrashIntoBasket(std::make_shared<FishInfo>(true, 19903));
    EXPECT_TRUE(backPack().catDecHold.contains(7036));
    EXPECT_EQ(EntryOf(19903)->gotNum, 2);
    // One piece of 19901 and two boots make 3, and all three also take a place in the basket.
    EXPECT_EQ(Map().totalTrashCaught, 3);
    EXPECT_EQ(backPack().fishBasket.size(), 3u);
}

}  // namespace
}  // namespace game::testing
