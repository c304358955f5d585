/*
 * Checks how BackPackModel::Init turns a saved record into live state. The settings version
 * decides which migrations touch gold, diamonds and the old tank list. Sections absent from the
 * record get their new-game values, while present ones are adopted and cleaned up. The repairs of
 * task items, special-task fish and level gifts read the unlocked maps and the NPC levels, so the
 * maps must be initialised, and the NPCs adjusted, before a record is loaded.
 */
#include <climits>

#include <gtest/gtest.h>

#include "framework/model/BackPackModel.h"
#include "tests/framework/model/ModelTestSupport.h"

namespace game {
namespace {

using testing::ModelTest;

class BackPackInitTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        maps().Init(nullptr);  // map 2001 with NPC 802 at level 1
    }
    // Returns a reference into the live map state, so a level or task set through it before Load
    // is what Init sees.
    NpcInfo& Npc802() { return *maps().unlockMap.at(2001)->unlockNpc.at(802); }
    // Init takes the version from the settings model, not from the record, so it has to be set
    // first. With the default 1.2.0 the gold in these tests loads unchanged.
    void Load(BackPackData& record, const char* version = "1.2.0") {
        model().settingModel.version = version;
        backPack().Init(&record);
    }
};

TEST_F(BackPackInitTest, VersionMigrationsOfGoldAndDiamonds) {
    // Version 0.4.7 loses both currencies. Version 0.5.1 caps gold at 800000, so 900000 is cut and
    // 700000 stays. From 0.6 on nothing changes, and versions without a usable minor number, such
    // as 0 or 0., are not treated as old.
    struct Case {
        const char* version;
        int gold;
        int diamond;
        int expectedGold;
        int expectedDiamond;
    } cases[] = {
        {"0.4.7", 5000, 30, 0, 0},        {"0.5.1", 900000, 30, 800000, 30}, {"0.5.1", 700000, 30, 700000, 30},
        {"0.6", 900000, 30, 900000, 30}, {"0", 900000, 30, 900000, 30},     {"", 900000, 30, 900000, 30},
        {"0.", 5000, 30, 5000, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        BackPackData record;
        record.goldCoin = c.gold;
        record.diamond = c.diamond;
        // Lifetime gold must survive every row, even those where the current gold is dropped or
        // capped.
        record.allGoldCoin = 123;
        Load(record, c.version);
        EXPECT_EQ(backPack().goldCoin(), c.expectedGold);
        EXPECT_EQ(backPack().diamond(), c.expectedDiamond);
        EXPECT_EQ(backPack().allGoldCoin(), 123);
    }
}

TEST_F(BackPackInitTest, ANullSettingsVersionLoadsLikeAnyOtherVersion) {
    SettingData settings;
    settings.version = std::nullopt;
    model().settingModel.Init(&settings);
    BackPackData record;
    record.goldCoin = 900000;
    record.diamond = 4;
    backPack().Init(&record);
    // 900000 is above the cap applied to 0.5.1, so its survival shows that a missing version
    // starts no migration.
    EXPECT_EQ(backPack().goldCoin(), 900000);
    EXPECT_EQ(backPack().diamond(), 4);
}

TEST_F(BackPackInitTest, OldSingleTankListMovesIntoTheIncomeTank) {
    BackPackData record;
    record.fishTank = FishList{Fish(1001), Fish(1002)};
    Load(record, "0.4.2");
    EXPECT_EQ(backPack().fishTank.size(), 2u);
    EXPECT_EQ(backPack().incomeTank->fishInfos, backPack().fishTank);
    ASSERT_TRUE(backPack().incomeTank->tankDecItems.has_value());
    EXPECT_EQ(backPack().incomeTank->tankDecItems->size(), 5u);

    BackPackData later;
    later.fishTank = FishList{Fish(1003)};
    Load(later, "1.0.0");
    // Still the two fish of the first load: at 1.0.0 the old list is not moved, and a record
    // without an income tank leaves the current one in place.
    EXPECT_EQ(backPack().incomeTank->fishInfos.size(), 2u);
}

TEST_F(BackPackInitTest, MissingSectionsGetTheirNewGameValues) {
    BackPackData record;
    record.goldCoin = 10;
    Load(record);
    EXPECT_EQ(*backPack().baitHold.find(3002), 40);
    ASSERT_NE(backPack().businessmanInfo, nullptr);
    EXPECT_EQ(backPack().businessmanInfo->level(), 0);
    EXPECT_EQ(backPack().tankDecHold->lightHold.items(), std::vector<int>{1});
    EXPECT_EQ(backPack().tankDecHold->wallHold.items(), std::vector<int>{7201});
    EXPECT_EQ(backPack().incomeTank->tankDecItems->size(), 5u);
}

TEST_F(BackPackInitTest, LoadedSectionsAreAdoptedAndRepaired) {
    BackPackData record;
    // Assigning an empty map makes the section present. An absent one would be replaced by the
    // starter bait, as in the test above.
    record.baitHold = IntCountMap();
    record.baitHold->set(3003, 7);
    record.propHold = IntCountMap();
    // A prop with count 0 is dropped on load; only 6007 is left below.
    record.propHold->set(6005, 0);
    record.propHold->set(6007, 2);
    record.propShopStock = IntCountMap();
    record.propShopStock->set(5001, 3);
    record.lastShopRefreshTime = 3600000;
    auto merchant = std::make_shared<BusinessmanInfo>();
    merchant->SetLevel(4);
    record.businessmanInfo = merchant;
    auto tank = std::make_shared<FishTankInfo>();
    auto decorated = std::make_shared<FishTankInfo>();
    // An empty list is not a missing one: the first tank has no list and gets the five starter
    // ornaments, while this one stays bare.
    decorated->tankDecItems = TankDecItemList{};
    record.appreciateTanks = std::vector<FishTankInfoPtr>{tank, decorated};
    record.tankDecHold = std::make_shared<TankDecorationStorage>();
    record.tankDecHold->sandHold.add(7805);
    record.catDecHold = engine::OrderedSet<int>();
    record.catDecHold->add(7003);
    Load(record);
    EXPECT_EQ(backPack().baitHold.keys(), std::vector<int>{3003});
    EXPECT_EQ(backPack().propHold.keys(), std::vector<int>{6007});
    EXPECT_EQ(*backPack().propShopStock.find(5001), 3);
    EXPECT_EQ(backPack().lastShopRefreshTime, 3600000);
    // The same pointer, not an equal copy: the model takes over the record's merchant, so both
    // refer to one object afterwards.
    EXPECT_EQ(backPack().businessmanInfo, merchant);
    EXPECT_EQ(backPack().appreciateTanks[0]->tankDecItems->size(), 5u);
    EXPECT_TRUE(backPack().appreciateTanks[1]->tankDecItems->empty());
    // The default sand 7801 is added behind the loaded 7805, and the empty wall list gets 7201.
    // Lights get no such repair and stay empty.
    EXPECT_EQ(backPack().tankDecHold->sandHold.items(), (std::vector<int>{7805, 7801}));
    EXPECT_EQ(backPack().tankDecHold->wallHold.items(), std::vector<int>{7201});
    EXPECT_TRUE(backPack().tankDecHold->lightHold.empty());
    EXPECT_EQ(backPack().catDecHold.items(), std::vector<int>{7003});
}

TEST_F(BackPackInitTest, ShopRefreshAdCountRestartsOnALaterLocalDay) {
    // A last time of 0 keeps the count, although it lies far in the past. The row 400 days back is
    // sure to cross a year boundary.
    struct Case {
        int64_t last;
        int expected;
    } cases[] = {
        {0, 2},
        {testing::kTestNow - 3600000, 2},        // 22:30 local, the same day
        {testing::kTestNow - 24 * 3600000LL, 0},  // yesterday
        {testing::kTestNow - 3600000 * 24 * 400LL, 0},
    };
    for (const auto& c : cases) {
        BackPackData record;
        record.adShopRefreshCount = 2;
        record.lastAdShopRefreshTime = c.last;
        Load(record);
        EXPECT_EQ(backPack().adShopRefreshCount, c.expected) << c.last;
        // Only the count restarts; the stored time stays as loaded.
        EXPECT_EQ(backPack().lastAdShopRefreshTime, c.last);
    }
    // 23:30 local: half an hour later it is a new local day.
    BackPackData record;
    record.adShopRefreshCount = 1;
    record.lastAdShopRefreshTime = testing::kTestNow;
    // 1800001 ms is 30 minutes and 1 ms, which puts the clock just past midnight.
    SetNow(testing::kTestNow + 1800001);
    Load(record);
    EXPECT_EQ(backPack().adShopRefreshCount, 0);
}

TEST_F(BackPackInitTest, TaskItemsOfNpcsPastLevelThreeAreDroppedAndInconsistentOnesKept) {
    // Level 3 itself is enough for 18001 to be dropped.
    Npc802().SetLevel(3);
    SetTable("Fg_fish", R"([{"id": 1001, "spot": 2001}, {"id": 18001, "spot": 2001}, {"id": 18002, "spot": 2003},
                            {"id": 18005, "spot": 2001}])");
    BackPackData record;
    record.goldCoin = 77;
    auto keptA = Fish(18002);  // map 2003 is locked
    auto keptB = Fish(18005);  // NPC 806 is not on map 2001
    auto keptC = Fish(18009);  // no fish row
    record.fishBasket = FishList{Fish(18001), Fish(1001), keptA, Fish(18001), keptB, keptC};
    Load(record);
    const FishList& basket = backPack().fishBasket;
    // Six fish go in and both copies of 18001 go; the others keep their order. Task items that
    // cannot be matched to a row, an unlocked map or an NPC there are kept.
    ASSERT_EQ(basket.size(), 4u);
    EXPECT_EQ(basket[0]->fishCfgId, 1001);
    EXPECT_EQ(basket[1], keptA);
    EXPECT_EQ(basket[2], keptB);
    EXPECT_EQ(basket[3], keptC);
    EXPECT_EQ(backPack().goldCoin(), 77);
    EXPECT_TRUE(LogHas("删除多余任务道具：18001"));
    EXPECT_TRUE(LogHas("W:任务道具18002"));
}

TEST_F(BackPackInitTest, SoldTaskFishOfAPendingSpecialTaskBecomeCatchableOnce) {
    Npc802().specialTask = 601;  // asks for 1002 and 1003
    // Both fish are in the catalogue but only 1003 is in the basket, which leaves 1002 as the one
    // to catch again.
    player().collection.set(1002, Entry(0));
    player().collection.set(1003, Entry(0));
    MapInfo& map = *maps().unlockMap.at(2001);
    // The second load finds 1002 already listed and must not add it twice.
    for (int pass = 0; pass < 2; ++pass) {
        BackPackData record;
        record.fishBasket = FishList{Fish(1003)};
        Load(record);
    }
    EXPECT_EQ(map.taskFishs, std::vector<int>{1002});
    EXPECT_TRUE(LogHas("重新钓误出售的任务道具：1002"));

    BackPackData withoutBasket;
    // Emptied so that any new entry would show. A record without a basket starts no repair,
    // although the special task is still pending.
    map.taskFishs.clear();
    Load(withoutBasket);
    EXPECT_TRUE(map.taskFishs.empty());
}

TEST_F(BackPackInitTest, ASpecialTaskWithoutARowSkipsOnlyItsRepair) {
    Npc802().specialTask = 699;
    BackPackData record;
    record.fishBasket = FishList{Fish(1001)};
    record.goldCoin = 9;
    Load(record);
    // Gold and basket show that the rest of Init still ran after the warning.
    EXPECT_EQ(backPack().goldCoin(), 9);
    EXPECT_EQ(backPack().fishBasket.size(), 1u);
    EXPECT_TRUE(LogHas("W:特殊任务配置不存在：699"));
}

TEST_F(BackPackInitTest, MissingLevelGiftsAreGrantedAgain) {
    NpcInfo& npc = Npc802();
    npc.SetLevel(4);
    BackPackData record;
    // Present but empty, so whatever is held after the load can only come from the gift repair.
    record.propHold = IntCountMap();
    Load(record);
    // The level-4 gift replaces 6001 and 6002; the level-2 gift 6002 then comes back too.
    EXPECT_EQ(backPack().propHold.keys(), (std::vector<int>{6004, 6002}));
    EXPECT_TRUE(LogHas("道具缺失：6004"));

    npc.specialDialog = 110;  // a pending special dialog hands the gift over later
    BackPackData again;
    again.propHold = IntCountMap();
    Load(again);
    EXPECT_TRUE(backPack().propHold.empty());
}

TEST_F(BackPackInitTest, TheClockItemStandsInForTheSecondLevelGiftOfNpc802) {
    Npc802().SetLevel(2);
    BackPackData record;
    record.propHold = IntCountMap();
    // At level 2 the repair would otherwise grant 6002, as the next test shows; holding 6010
    // prevents that.
    record.propHold->set(6010, 1);
    Load(record);
    EXPECT_EQ(backPack().propHold.keys(), std::vector<int>{6010});
}

TEST_F(BackPackInitTest, NpcsWithoutTheirGiftRowsAreSkippedAndTheRestLoads) {
    MapInfo& map = *maps().unlockMap.at(2001);
    map.unlockNpc.set(803, std::make_shared<NpcInfo>(8031));
    map.unlockNpc.at(803)->SetLevel(4);  // rows 8032 and 8034 do not exist
    Npc802().SetLevel(2);
    BackPackData record;
    record.propHold = IntCountMap();
    record.goldCoin = 5;
    Load(record);
    EXPECT_EQ(backPack().goldCoin(), 5);
    // NPC 803 adds nothing, but it does not stop NPC 802 from getting its level-2 gift.
    EXPECT_EQ(backPack().propHold.keys(), std::vector<int>{6002});
    EXPECT_TRUE(LogHas("W:NPC803缺少4级配置"));
}

}  // namespace
}  // namespace game
