/*
 * Checks how the map model starts, loads and switches spots, and how a spot gains its friends.
 * Init either opens a new game on spot 2001 or adopts the maps of a saved record, repairing each
 * one on the way. Raising a map's catch total can then unlock the second friend of its spot, which
 * is announced by an event and a log line. Some tests build a MapInfo directly, to look at one
 * spot apart from the model's current map.
 */
#include "framework/model/MapModel.h"

#include <gtest/gtest.h>

#include "tests/framework/model/ModelTestSupport.h"

namespace game {
namespace {

using testing::ModelTest;

class MapModelTest : public ModelTest {
protected:
    // A map as a file holds it: NPCs already read, catch total not yet set.
    static MapInfoPtr StoredMap(int mapId, std::vector<int> friendRows) {
        // The default constructor adds no friend, unlike the one taking a spot id, so a test
        // decides exactly what the record holds.
        auto map = std::make_shared<MapInfo>();
        map->mapId = mapId;
        // NPCs are keyed by id, not by row: 8021 / 10 gives 802, and the last digit is the level.
        for (int row : friendRows) map->unlockNpc.set(row / 10, std::make_shared<NpcInfo>(row));
        return map;
    }
    void Catch(MapInfo& map, int fish) {
        // Steps of one set every total in between, so a threshold is met on its exact value as in
        // play.
        for (int i = 0; i < fish; ++i) map.SetTotalFishesCaught(map.totalFishesCaught() + 1);
    }
};

TEST_F(MapModelTest, NewGameStartsOnTheFirstSpotWithItsFirstFriend) {
    maps().Init(nullptr);
    ASSERT_NE(maps().curMapInfo(), nullptr);
    EXPECT_EQ(maps().curMapId(), 2001);
    EXPECT_EQ(maps().unlockMap.keys(), std::vector<int>{2001});
    const MapInfo& map = *maps().curMapInfo();
    EXPECT_EQ(map.totalFishesCaught(), 0);
    EXPECT_EQ(map.minigameCooldown, 210);
    EXPECT_EQ(map.regionalSprinkleBait, 0);
    EXPECT_EQ(map.sprinkleBaitRemainTime, 0.0f);
    ASSERT_EQ(map.unlockNpc.keys(), std::vector<int>{802});
    const NpcInfo& npc = *map.unlockNpc.at(802);
    EXPECT_EQ(npc.level(), 1);
    EXPECT_EQ(npc.name, std::optional<std::string>("L8021"));
    EXPECT_EQ(npc.notUsedDialog, (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(npc.gift, 6001);
    EXPECT_EQ(npc.remainRefreshTime, 120000);
    EXPECT_EQ(npc.remainLeaveTime, -1000);
    EXPECT_TRUE(npc.canDialog);
    // The first friend comes with the spot and is not announced as an unlock.
    EXPECT_TRUE(events.empty());
}

TEST_F(MapModelTest, TheHundredSixtiethCatchUnlocksTheSecondFriendOnce) {
    maps().Init(nullptr);
    MapInfo& map = *maps().curMapInfo();
    Catch(map, 159);
    EXPECT_EQ(map.unlockNpc.size(), 1u);
    EXPECT_TRUE(events.empty());
    Catch(map, 1);
    EXPECT_EQ(map.unlockNpc.keys(), (std::vector<int>{802, 803}));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, EventType::OnNpcUnlock);
    // The event carries the friend's row, 8031, while the map keys the same NPC by id 803.
    EXPECT_EQ(ArgOr<int>(&events[0].data, 0), 8031);
    EXPECT_TRUE(LogHas("解锁NPC：8031"));
    Catch(map, 5);
    EXPECT_EQ(CountOf(EventType::OnNpcUnlock), 1u);
}

TEST_F(MapModelTest, ASpotWithoutASecondFriendNeverAnnouncesOne) {
    // The constructor already adds friend 804, the initial friend of spot 2002; its secondary
    // friend is 0, meaning none.
    auto map = std::make_shared<MapInfo>(2002);
    Catch(*map, 170);
    map->CheckNpcUnlock(true);
    EXPECT_EQ(map->unlockNpc.keys(), std::vector<int>{804});
    EXPECT_EQ(CountOf(EventType::OnNpcUnlock), 0u);
}

TEST_F(MapModelTest, AddingAnNpcTwiceKeepsTheFirst) {
    auto map = std::make_shared<MapInfo>(2001);
    auto first = map->unlockNpc.at(802);
    // Row 8022 is another level of the NPC already held, so the clash is on id 802 and the
    // existing object must survive with its progress.
    EXPECT_FALSE(map->UnlockNpc(8022));
    EXPECT_EQ(map->unlockNpc.at(802), first);
    EXPECT_TRUE(LogHas("E:id为802的Npc已经存在了，请不要重复添加!!!"));
    EXPECT_FALSE(map->UnlockNpc(0));
    // True waives the catch count: 803 joins although nothing was caught on this map.
    map->CheckNpcUnlock(true);
    EXPECT_EQ(map->unlockNpc.keys(), (std::vector<int>{802, 803}));
}

TEST_F(MapModelTest, LoadingRepairsNpcsAndRebuildsAMissingCatchTotalFromTheCatalogue) {
    player().collection.set(1001, Entry(0, 100));
    player().collection.set(1002, Entry(0, 60));
    // A null entry has no count to add, and the loader must step over it.
    player().collection.set(1003, nullptr);     // revealed only
    player().collection.set(2002, Entry(0, 9));  // another spot
    MapData record;
    record.mapId = 2002;
    record.unlockMap.emplace();
    auto first = StoredMap(2001, {8021, 8091});  // NPC 809 has no level-1 row
    auto second = StoredMap(2002, {});
    // A stored total wins over the catalogue, which would give only 9 for this spot.
    second->StoreTotalFishesCaught(12);
    record.unlockMap->set(2001, first);
    record.unlockMap->set(2002, second);
    maps().Init(&record);
    // Compared as pointers: the model takes over the record's own map object, so later changes
    // reach it.
    EXPECT_EQ(maps().curMapInfo(), second);
    EXPECT_EQ(maps().curMapId(), 2002);
    // 100 + 60 from fish 1001 and 1002. That meets the threshold of 160, so loading also unlocks
    // 803 and sends its event.
    EXPECT_EQ(first->totalFishesCaught(), 160);
    EXPECT_EQ(first->unlockNpc.keys(), (std::vector<int>{802, 803}));
    EXPECT_EQ(CountOf(EventType::OnNpcUnlock), 1u);
    EXPECT_TRUE(LogHas("删除错误npc: 809"));
    EXPECT_TRUE(LogHas("根据图鉴计算钓鱼数量 2001: 160"));
    EXPECT_EQ(second->unlockNpc.keys(), std::vector<int>{804});
    EXPECT_EQ(second->totalFishesCaught(), 12);
    EXPECT_EQ(maps().allFishesCaught(), 172);
}

TEST_F(MapModelTest, ARecordWithoutMapsOrCurrentMapStartsANewGame) {
    MapData empty;
    maps().Init(&empty);
    EXPECT_EQ(maps().curMapId(), 2001);

    MapData noCurrent;
    // Maps without a current id are dropped as a whole: 2002 is gone afterwards and the new game
    // holds just 2001.
    noCurrent.unlockMap.emplace();
    noCurrent.unlockMap->set(2002, StoredMap(2002, {8041}));
    maps().Init(&noCurrent);
    EXPECT_EQ(maps().unlockMap.keys(), std::vector<int>{2001});

    MapData unknownCurrent;
    // An id that is set but not among the stored maps does not start a new game; the model is left
    // without a current map, and callers must expect null.
    unknownCurrent.mapId = 2004;
    unknownCurrent.unlockMap.emplace();
    unknownCurrent.unlockMap->set(2002, StoredMap(2002, {8041}));
    maps().Init(&unknownCurrent);
    EXPECT_EQ(maps().curMapInfo(), nullptr);
    EXPECT_EQ(maps().curMapId(), 0);
}

TEST_F(MapModelTest, OnlyUnlockedMapsBecomeCurrentAndTotalsSumOverMaps) {
    maps().Init(nullptr);
    maps().unlockMap.set(2002, std::make_shared<MapInfo>(2002));
    // Spot 2005 has a table row but is not unlocked, so the request is ignored and the current map
    // stays.
    maps().SetCurMapId(2005);
    EXPECT_EQ(maps().curMapId(), 2001);
    maps().SetCurMapId(2002);
    EXPECT_EQ(maps().curMapId(), 2002);
    maps().unlockMap.at(2001)->StoreTotalFishesCaught(7);
    maps().unlockMap.at(2002)->StoreTotalFishesCaught(5);
    maps().unlockMap.at(2001)->totalTrashCaught = 2;
    EXPECT_EQ(maps().allFishesCaught(), 12);
    EXPECT_EQ(maps().allTrashCaught(), 2);
    maps().ReSet();
    EXPECT_EQ(maps().unlockMap.keys(), std::vector<int>{2001});
    EXPECT_EQ(maps().allFishesCaught(), 0);
}

}  // namespace
}  // namespace game
