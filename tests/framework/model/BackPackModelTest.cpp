/*
 * Drives BackPackModel through its public calls and checks holdings, events, sounds and log lines
 * together. AddItem goes by the item's row, which decides whether the item is held, applied at
 * once or both, while UseItem checks the held count and the map rules before it spends anything.
 * Gold gains also feed the merchant's favour and can raise his level within the same call;
 * diamonds do not touch him. NewGame initialises the maps and then the backpack, and clears the
 * recorded events and sounds last, so that a test sees only what it caused itself.
 */
#include "framework/model/BackPackModel.h"

#include <climits>

#include <gtest/gtest.h>

#include "tests/framework/model/ModelTestSupport.h"

namespace game {
namespace {

using testing::ModelTest;

class BackPackModelTest : public ModelTest {
protected:
    void NewGame() {
        maps().Init(nullptr);
        backPack().Init(nullptr);
        ClearRecords();
    }
    // Returns 0 both for an absent entry and for one with count 0; tests that must tell them apart
    // ask contains().
    int Held(int itemId) {
        const int* n = backPack().propHold.find(itemId);
        return n ? *n : 0;
    }
    // Ten fish of spot 2001, so the catalogue can fill the merchant's completion gates.
    void UseTenFishOfTheFirstSpot() {
        std::string fish = "[";
        // Builds the rows 1001 to 1010, with a comma before each one except the first.
        for (int i = 0; i < 10; ++i) {
            fish += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(1001 + i) +
                    R"(, "rare": 1, "weight": [1.0, 2.0], "price": 10, "spot": 2001})";
        }
        SetTable("Fg_fish", fish + "]");
    }
    // Overwrites earlier entries, so a second call can raise the goals of the same fish. The ids
    // start at 1001 to match the table built above.
    void CatchFirstSpotFish(int count, int goals) {
        for (int i = 0; i < count; ++i) player().collection.set(1001 + i, Entry(goals));
    }
};

// Checks ranges instead of fixed values, because ids and anchor points vary from tank to tank. A
// failing ASSERT leaves only this helper, and the calling test goes on.
void ExpectStarterOrnaments(const FishTankInfo& tank) {
    ASSERT_TRUE(tank.tankDecItems.has_value());
    const auto& items = *tank.tankDecItems;
    ASSERT_EQ(items.size(), 5u);
    // Slots 1, 3 and 4 must hold ids from 7547 to 7555, slots 2 and 5 ids from 7556 to 7560, both
    // ends included.
    const int low[] = {7547, 7556, 7547, 7547, 7556};
    const int high[] = {7555, 7560, 7555, 7555, 7560};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_GE(items[i]->id, low[i]) << i;
        EXPECT_LE(items[i]->id, high[i]) << i;
        EXPECT_FALSE(items[i]->flip);
    }
    // Ornaments 1 to 3 around (x1, y1), 4 and 5 around (x2, y2).
    float x1 = items[0]->posX - 40, y1 = items[0]->posY - 70;
    // The anchor is worked back from the first ornament, which stands 40 right of it. A posX of
    // -760 gives x1 = -800, and the second ornament must then be at -840.
    EXPECT_GE(x1, -900);
    EXPECT_LT(x1, -700);
    EXPECT_GE(y1, -440);
    EXPECT_LT(y1, -360);
    EXPECT_EQ(items[1]->posX, x1 - 40);
    EXPECT_EQ(items[2]->posY, y1 - 30);
    // The second group has its own anchor: a fourth ornament at 740 gives x2 = 700 and puts the
    // fifth at 660.
    float x2 = items[3]->posX - 40;
    EXPECT_GE(x2, 600);
    EXPECT_LT(x2, 800);
    EXPECT_EQ(items[4]->posX, x2 - 40);
}

TEST_F(BackPackModelTest, ConstructionHoldsNoMerchantAndATankWithoutOrnaments) {
    EXPECT_EQ(backPack().businessmanInfo, nullptr);
    EXPECT_FALSE(backPack().incomeTank->tankDecItems.has_value());
    EXPECT_TRUE(backPack().baitHold.empty());
    EXPECT_EQ(player().basketCapacity, 10);
    EXPECT_EQ(backPack().autoSellingSetting->sellingInterval(), 3600);
    EXPECT_TRUE(backPack().autoSellingSetting->retainedTreasures);
}

TEST_F(BackPackModelTest, NewGameHoldsStarterBaitTankSetAndMerchantAndKeepsDiamonds) {
    backPack().AddDiamond(7, false);
    backPack().Init(nullptr);
    const BackPackModel& b = backPack();
    EXPECT_EQ(b.diamond(), 7);
    EXPECT_EQ(b.goldCoin(), 0);
    EXPECT_EQ(b.baitHold.keys(), std::vector<int>{3002});
    EXPECT_EQ(*b.baitHold.find(3002), 40);
    EXPECT_EQ(b.tankDecHold->lightHold.items(), std::vector<int>{1});
    EXPECT_EQ(b.tankDecHold->frameHold.items(), std::vector<int>{7401});
    EXPECT_EQ(b.tankDecHold->sandHold.items(), std::vector<int>{7801});
    EXPECT_EQ(b.tankDecHold->wallHold.items(), std::vector<int>{7201});
    EXPECT_TRUE(b.tankDecHold->itemHold.empty());
    ASSERT_NE(b.businessmanInfo, nullptr);
    EXPECT_EQ(b.businessmanInfo->level(), 0);
    EXPECT_EQ(b.businessmanInfo->id, 801);
    ExpectStarterOrnaments(*b.incomeTank);
    EXPECT_TRUE(b.appreciateTanks.empty());
    EXPECT_EQ(b.curCatDec->catDecFront, 0);
}

TEST_F(BackPackModelTest, GameResetEmptiesEverythingButDiamondsAndTheStartCapacityComesFromTheConstants) {
    NewGame();
    backPack().AddDiamond(30, false);
    backPack().AddCoin(500, false);
    backPack().fishBasket.push_back(Fish(1001));
    backPack().propHold.set(6001, 1);
    backPack().catDecHold.add(7001);
    backPack().autoPurchasingSetting->autoPurchaseBait = true;
    backPack().adShopRefreshCount = 2;
    model().ReSet();
    EXPECT_EQ(backPack().diamond(), 30);
    EXPECT_EQ(backPack().goldCoin(), 0);
    EXPECT_EQ(backPack().allGoldCoin(), 0);
    EXPECT_TRUE(backPack().fishBasket.empty());
    EXPECT_TRUE(backPack().propHold.empty());
    EXPECT_TRUE(backPack().catDecHold.empty());
    // The purchase setting and the ad count survive along with the diamonds, so a reset is not a
    // full return to the constructed state.
    EXPECT_TRUE(backPack().autoPurchasingSetting->autoPurchaseBait);
    EXPECT_EQ(backPack().adShopRefreshCount, 2);
    // A newly constructed player has a capacity of 10, and starting a new game through the two
    // Init calls leaves it there. Only ReSet brings in the 20.
    EXPECT_EQ(player().basketCapacity, 20);
    ExpectStarterOrnaments(*backPack().incomeTank);
    EXPECT_EQ(maps().curMapId(), 2001);
}

// One row of the table below: the two arguments of AddCoin, the totals expected after starting
// from 1000, and then whether the event carries the amount, whether a sound plays and how many
// events arrive.
struct CoinCase {
    int num;
    bool isShowEf;
    int gold;
    int allGold;
    int favour;
    bool payload;
    bool sound;
    size_t events;
};

TEST_F(BackPackModelTest, AddCoinMovesGoldLifetimeGoldAndFavourAndAnnouncesTheChange) {
    // Spending 50 lowers only the current gold; lifetime gold and favour follow gains alone. The
    // payload and the sound depend on isShowEf, and an amount of 0 does nothing even when shown.
    const CoinCase cases[] = {
        {0, true, 1000, 1000, 1000, false, false, 0},
        {0, false, 1000, 1000, 1000, false, false, 0},
        {-50, true, 950, 1000, 1000, true, true, 1},
        {100, false, 1100, 1100, 1100, false, false, 1},
        {25, true, 1025, 1025, 1025, true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.num << (c.isShowEf ? " shown" : " quiet"));
        // Starts each row from new models, since the totals would otherwise add up from row to
        // row.
        Main::ResetForTests();
        NewGame();
        backPack().businessmanInfo->SetLevel(10);  // no upgrade attempts in this table
        backPack().AddCoin(1000, false);
        // Drops the event of the 1000 gold just added, so that only the call under test is
        // counted.
        ClearRecords();
        backPack().AddCoin(c.num, c.isShowEf);
        EXPECT_EQ(backPack().goldCoin(), c.gold);
        EXPECT_EQ(backPack().allGoldCoin(), c.allGold);
        EXPECT_EQ(backPack().businessmanInfo->favorabilityLevel(), c.favour);
        ASSERT_EQ(events.size(), c.events);
        if (c.events) {
            EXPECT_EQ(events[0].type, EventType::OnMoneyChange);
            EXPECT_EQ(events[0].hasData, c.payload);
            if (c.payload) {
                // The fallback -1 is not an amount in the table, so a missing argument cannot pass
                // by accident.
                EXPECT_EQ(ArgOr<int>(&events[0].data, 0, -1), c.num);
            }
        }
        EXPECT_EQ(sounds, c.sound ? std::vector<std::string>{"sfx_coin"} : std::vector<std::string>{});
    }
}

TEST_F(BackPackModelTest, AddDiamondAnnouncesLikeGoldWithoutTouchingTheMerchant) {
    NewGame();
    backPack().AddDiamond(0, true);
    EXPECT_TRUE(events.empty());
    backPack().AddDiamond(5, true);
    backPack().AddDiamond(-2, false);
    EXPECT_EQ(backPack().diamond(), 3);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, EventType::OnDiamondChange);
    EXPECT_EQ(ArgOr<int>(&events[0].data, 0), 5);
    // A quiet change is still announced, but without the amount.
    EXPECT_FALSE(events[1].hasData);
    EXPECT_EQ(sounds, std::vector<std::string>{"sfx_coin"});
    EXPECT_EQ(backPack().businessmanInfo->favorabilityLevel(), 0);
}

TEST_F(BackPackModelTest, GoldAndFavourWrapAtTheIntLimit) {
    NewGame();
    backPack().businessmanInfo->SetLevel(10);
    backPack().AddCoin(INT_MAX, false);
    EXPECT_EQ(backPack().goldCoin(), INT_MAX);
    backPack().AddCoin(INT_MAX, false);
    // INT_MAX twice is 4294967294, which wraps modulo 2^32 to -2. Lifetime gold and favour take
    // the same two gains and wrap alike, as a merchant at level 10 spends no favour on upgrades.
    EXPECT_EQ(backPack().goldCoin(), -2);
    EXPECT_EQ(backPack().allGoldCoin(), -2);
    EXPECT_EQ(backPack().businessmanInfo->favorabilityLevel(), -2);
    backPack().AddDiamond(INT_MAX, false);
    backPack().AddDiamond(1, false);
    EXPECT_EQ(backPack().diamond(), INT_MIN);
}

TEST_F(BackPackModelTest, GoldGainUpgradesTheMerchantThroughItsGatesBeforeTheMoneyEvent) {
    UseTenFishOfTheFirstSpot();
    NewGame();
    // 8 of 36 for spot 2001: below the 25 % gate, the merchant stays at level 0.
    CatchFirstSpotFish(8, 0);
    // Favour of 5000 is far more than the 100 that the first level costs, so only the completion
    // gate holds him back: 8 of 36 is about 22 %.
    backPack().AddCoin(5000, false);
    EXPECT_EQ(backPack().businessmanInfo->level(), 0);
    EXPECT_EQ(EventTypes(), std::vector<EventType>{EventType::OnMoneyChange});

    // Ten fish with all goals: both gates of levels 0 and 1 are met; level 2 has
    // a special dialog, so the chain stops there.
    CatchFirstSpotFish(10, 3);
    ClearRecords();
    // The gates are looked at when gold is gained, so one more coin is enough to use the favour
    // saved up earlier.
    backPack().AddCoin(1, false);
    EXPECT_EQ(backPack().businessmanInfo->level(), 2);
    // Each level takes its price out of the favour: 5001 - 100 - 200 = 4701 is left.
    EXPECT_EQ(backPack().businessmanInfo->favorabilityLevel(), 5001 - 100 - 200);
    EXPECT_EQ(EventTypes(), (std::vector<EventType>{EventType::OnBusinussManUpgrade, EventType::OnBusinussManUpgrade,
                                                    EventType::OnMoneyChange}));
    EXPECT_EQ(backPack().businessmanInfo->specialDialog, 990);
    EXPECT_EQ(backPack().businessmanInfo->usedDialog, (std::vector<int>{900, 901, 902}));
}

TEST_F(BackPackModelTest, AddBaitCreatesOrRaisesTheEntryAndKeepsEmptyOnes) {
    NewGame();
    backPack().AddBait(3005, 2);
    // The new game starts with 40 of bait 3002, so this brings it to exactly 0. The entry stays,
    // unlike a prop, which leaves the holdings when it is used up.
    backPack().AddBait(3002, -40);
    EXPECT_EQ(*backPack().baitHold.find(3005), 2);
    EXPECT_EQ(*backPack().baitHold.find(3002), 0);
    EXPECT_EQ(EventTypes(), (std::vector<EventType>{EventType::OnBaitNumChange, EventType::OnBaitNumChange}));
}

TEST_F(BackPackModelTest, AddItemHoldsUsesOrReplacesByTheItemRow) {
    NewGame();
    backPack().AddItem(6001, 1);
    backPack().AddItem(6001, 3);
    EXPECT_EQ(Held(6001), 1);  // not stackable
    backPack().AddItem(6005, 2);
    backPack().AddItem(6005, 3);
    EXPECT_EQ(Held(6005), 5);

    ClearRecords();
    backPack().AddItem(6009, 4);  // does not enter the backpack: applied, never held
    EXPECT_FALSE(backPack().propHold.contains(6009));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, EventType::OnUnlockUI);
    EXPECT_EQ(ArgOr<int>(&events[0].data, 0), 6009);

    ClearRecords();
    backPack().AddItem(6107, 1);  // no use pattern: applied and held
    EXPECT_EQ(EventTypes(), std::vector<EventType>{EventType::OnUnlockDecoration});
    EXPECT_EQ(Held(6107), 1);

    backPack().propHold.set(6002, 1);
    backPack().AddItem(6004, 1);  // replaces 6001 and 6002
    // 6001, held since the start of the test, goes together with 6002, and the replacement is
    // added at the end.
    EXPECT_EQ(backPack().propHold.keys(), (std::vector<int>{6005, 6107, 6004}));
}

TEST_F(BackPackModelTest, ItemsWithoutARowAreRefusedWithAWarning) {
    NewGame();
    backPack().AddItem(6999, 1);
    backPack().UseItem(6999, 1);
    EXPECT_TRUE(backPack().propHold.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(LogHas("W:道具配置不存在：6999"));
}

TEST_F(BackPackModelTest, UsingMoreThanHeldLogsAndChangesNothing) {
    NewGame();
    backPack().propHold.set(6100, 2);
    // All or nothing: asking for 3 does not use up the 2 that are held.
    backPack().UseItem(6100, 3);
    EXPECT_EQ(Held(6100), 2);
    EXPECT_EQ(player().basketCapacity, 10);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(LogHas("E:使用数量大于拥有数量！！！"));
}

TEST_F(BackPackModelTest, BasketCapacityRisesPerUnitWithOneEventEach) {
    NewGame();
    backPack().propHold.set(6100, 5);
    backPack().UseItem(6100, 3);
    // Each unit adds 10, so three units raise the starting 10 to 40.
    EXPECT_EQ(player().basketCapacity, 40);
    EXPECT_EQ(Held(6100), 2);
    EXPECT_EQ(CountOf(EventType::OnBasketCapacityChange), 3u);
    backPack().UseItem(6100, 2);
    EXPECT_FALSE(backPack().propHold.contains(6100));
    backPack().AddItem(6108, 2);  // applied at once, not consumable
    // The two units used just before made it 60, and two more of 10 each make it 80.
    EXPECT_EQ(player().basketCapacity, 80);

    player().basketCapacity = INT_MAX - 5;
    backPack().AddItem(6108, 1);
    // INT_MAX - 5 + 10 is five past the limit and wraps to INT_MIN + 4.
    EXPECT_EQ(player().basketCapacity, INT_MIN + 4);
}

TEST_F(BackPackModelTest, AnItemRowWithoutParametersUsesZero) {
    NewGame();
    // Row 6200 has no parameter at all and row 6201 has an empty list; both must read as 0.
    SetTable("Fg_item", R"([{"id": 6200, "enter_backpack": 0, "function": 2},
                            {"id": 6201, "enter_backpack": 0, "function": 4, "parameter": []}])");
    backPack().AddItem(6200, 2);
    EXPECT_EQ(player().basketCapacity, 10);
    // Each unit is announced even though it adds 0, so listeners cannot take the event as proof of
    // a larger basket.
    EXPECT_EQ(CountOf(EventType::OnBasketCapacityChange), 2u);
    backPack().AddItem(6201, 1);  // chum for map 0, which is never unlocked
    EXPECT_EQ(CountOf(EventType::OnSprinkleBateNumChange), 0u);
}

TEST_F(BackPackModelTest, DisplayTankItemAddsOneTankWithStarterOrnamentsWhateverTheCount) {
    NewGame();
    backPack().propHold.set(6101, 3);
    // All three units are spent although just one tank is added, so the count does not multiply
    // this effect as it does for the basket.
    backPack().UseItem(6101, 3);
    ASSERT_EQ(backPack().appreciateTanks.size(), 1u);
    EXPECT_FALSE(backPack().propHold.contains(6101));
    const FishTankInfo& tank = *backPack().appreciateTanks[0];
    EXPECT_EQ(tank.currentFrame, 7401);
    EXPECT_TRUE(tank.fishInfos.empty());
    ExpectStarterOrnaments(tank);
}

TEST_F(BackPackModelTest, MapItemsAreRefusedWithoutSpendingWhenTheirMapRuleFails) {
    NewGame();
    backPack().propHold.set(6103, 2);  // chum for map 2002, still locked
    // The two kinds of item have opposite rules: chum needs its map unlocked, the unlocking item
    // needs it still locked. Either way the refusal comes before the count is reduced.
    backPack().UseItem(6103, 1);
    EXPECT_EQ(Held(6103), 2);
    EXPECT_TRUE(events.empty());

    backPack().propHold.set(6102, 2);  // unlocks map 2002
    backPack().UseItem(6102, 1);
    EXPECT_EQ(Held(6102), 1);
    ASSERT_TRUE(maps().unlockMap.contains(2002));
    EXPECT_EQ(maps().unlockMap.at(2002)->unlockNpc.keys(), std::vector<int>{804});
    // Kept to show that a repeated unlock does not put a new map object in place of this one and
    // lose its state.
    auto unlocked = maps().unlockMap.at(2002);
    backPack().UseItem(6102, 1);  // already unlocked: refused, the map stays as it is
    EXPECT_EQ(Held(6102), 1);
    EXPECT_EQ(maps().unlockMap.at(2002), unlocked);

    backPack().UseItem(6103, 2);
    EXPECT_FALSE(backPack().propHold.contains(6103));
    // Two units add 2 in one step with a single event, unlike the basket capacity, which sends one
    // per unit.
    EXPECT_EQ(unlocked->regionalSprinkleBait, 2);
    EXPECT_EQ(CountOf(EventType::OnSprinkleBateNumChange), 1u);
}

TEST_F(BackPackModelTest, RevealingItemsAddCatalogueKeysWithoutEntries) {
    NewGame();
    backPack().propHold.set(6104, 5);
    backPack().UseItem(6104, 1);
    EXPECT_EQ(player().collection.keys(), std::vector<int>{1002});  // 1001 is rarity 1
    // The key exists but its entry is null, so code that walks the collection has to allow for
    // null values.
    EXPECT_EQ(*player().collection.find(1002), nullptr);
    backPack().UseItem(6104, 3);  // 1003, then nothing is left to reveal
    EXPECT_EQ(player().collection.keys(), (std::vector<int>{1002, 1003}));
    // 5 - 1 - 3 = 1: all three units are spent, though only 1003 was left to reveal.
    EXPECT_EQ(Held(6104), 1);

    backPack().propHold.set(6105, 2);
    backPack().UseItem(6105, 2);
    EXPECT_EQ(player().collection.keys(), (std::vector<int>{1002, 1003, 13001}));
    EXPECT_FALSE(backPack().propHold.contains(6105));
}

TEST_F(BackPackModelTest, AutoSellShorteningItemLowersTheIntervalFromItsFloor) {
    NewGame();
    backPack().propHold.set(6106, 2);
    backPack().UseItem(6106, 1);
    // One use takes 100 off the starting 3600.
    EXPECT_EQ(backPack().autoSellingSetting->sellingInterval(), 3500);
    backPack().autoSellingSetting->SetSellingInterval(120);
    backPack().UseItem(6106, 1);
    // 120 is already below the floor of 300, so this use raises the interval to 300 instead of
    // shortening it.
    EXPECT_EQ(backPack().autoSellingSetting->sellingInterval(), 300);
}

TEST_F(BackPackModelTest, CatDecorationsAreOwnedOnce) {
    NewGame();
    backPack().AddCatDec(7010);
    backPack().AddCatDec(7010);
    // The second add leaves the list alone and only logs a warning.
    EXPECT_EQ(backPack().catDecHold.items(), std::vector<int>{7010});
    EXPECT_TRUE(LogHas("W:已有装饰：7010"));
}

TEST_F(BackPackModelTest, TankDecorationsGoToTheirCategory) {
    NewGame();
    TankDecorationStorage& hold = *backPack().tankDecHold;
    hold.itemHold.set(7501, 3);
    // Only itemHold keeps counts. For walls, lights, frames and sand the change plays no part:
    // 7205 is added with -1 and 7405 with 0.
    struct Case {
        int id;
        int change;
    } cases[] = {{7205, -1}, {7302, 1}, {7405, 0}, {7802, 1}, {7501, -5}, {7502, 2}, {17001, 1},
                 {17001, 2}, {75000, 1}, {75001, 1}, {7605, 1}, {7105, 1}, {250, 1}};
    for (const auto& c : cases) backPack().ChangeTankDecorHold(c.id, c.change);
    // 7605, 7105 and 75001 turn up in none of the five holdings, so an id without a category is
    // dropped, while 250 lands among the walls.
    EXPECT_EQ(hold.wallHold.items(), (std::vector<int>{7201, 7205, 250}));
    EXPECT_EQ(hold.lightHold.items(), (std::vector<int>{1, 7302}));
    EXPECT_EQ(hold.frameHold.items(), (std::vector<int>{7401, 7405}));
    EXPECT_EQ(hold.sandHold.items(), (std::vector<int>{7801, 7802}));
    // 7501 fell below 1 and left; 7502 took its slot.
    EXPECT_EQ(hold.itemHold.keys(), (std::vector<int>{7502, 17001, 75000}));
    // Two changes of the same ornament add up: 1 + 2 = 3.
    EXPECT_EQ(*hold.itemHold.find(17001), 3);
    EXPECT_EQ(*hold.itemHold.find(75000), 1);
}

}  // namespace
}  // namespace game
