/*
 * Checks the shop: the hourly decoration offer, the stock refill, automatic buying and automatic
 * selling. The offer is drawn from a seed made of the UTC month, day and hour, so it repeats
 * within an hour and can be tested without chance. Buying reads the commodity table, the gold, the
 * stock and what is already held, then changes the backpack and sends events. Tests that check
 * those events clear the recorder after their setup, because changing the gold leaves records of
 * its own.
 */
#include <set>

#include <gtest/gtest.h>

#include "framework/model/BackPackModel.h"
#include "framework/model/DecorOffer.h"
#include "tests/framework/model/ModelTestSupport.h"

namespace game {
namespace {

using testing::kTestNow;
using testing::ModelTest;

constexpr int64_t kHour = 3600000;

class ShopTest : public ModelTest {
protected:
    // Both models are filled without records, so each test starts from the new-game backpack, with
    // 40 of bait 3002. The records left by filling are dropped last.
    void SetUp() override {
        ModelTest::SetUp();
        maps().Init(nullptr);
        backPack().Init(nullptr);
        ClearRecords();
    }
    // `count` decoration rows 6001.. (items 7501..) of stock 5 and price 10,
    // all sold from merchant level 0, after the default bait rows.
    void DecorationRows(int count, const std::string& extra = "") {
        std::string rows = R"([{"id": 5001, "item_id": 3002, "type": 1, "price": 30, "stock": 50, "condition": 0})";
        for (int i = 0; i < count; ++i) {
            rows += R"(, {"id": )" + std::to_string(6001 + i) + R"(, "item_id": )" + std::to_string(7501 + i) +
                    R"(, "type": 4, "price": 10, "stock": 5, "condition": 0})";
        }
        SetTable("Fg_commodity", rows + extra + "]");
    }
    static std::vector<int> Ids(const std::vector<DecorOffer::Row>& offer) {
        std::vector<int> ids;
        for (const auto& row : offer) ids.push_back(row->id);
        return ids;
    }
    // Adds the difference to the current amount, which also lets a test reach a negative balance.
    void SetGold(int gold) { backPack().AddCoin(gold - backPack().goldCoin(), false); }
    // A bait without an entry counts as none held.
    int Bait(int id) {
        const int* n = backPack().baitHold.find(id);
        return n ? *n : 0;
    }
    Framework::AutoPurchasingSetting& purchasing() { return *backPack().autoPurchasingSetting; }
};

// The digits are month, day, hour and four zeros: 12 March at 15h gives 3 12 15 0000. Nine hours
// later it is 00:30 on 13 March, hence 3 13 00 0000. The minutes do not enter, which keeps the
// offer steady for an hour. The offer size grows by one at each odd level, from 3 at level 0 to 8
// at level 10.
TEST_F(ShopTest, TheSeedIsTheUtcMonthDayAndHour) {
    EXPECT_EQ(DecorOffer::Seed(kTestNow), 312150000);  // 12 March, 15:30 UTC
    EXPECT_EQ(DecorOffer::Seed(kTestNow + 9 * kHour), 313000000);
    for (int level : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) EXPECT_EQ(DecorOffer::OfferSize(level), (level + 1) / 2 + 3);
}

// The clock starts at 15:30, so the second draw is still in the same hour and the third falls
// exactly on the next one, where the new seed applies.
TEST_F(ShopTest, TheOfferStaysTheSameWithinAnHourAndChangesWithTheNext) {
    DecorationRows(20);
    auto first = Ids(backPack().GetCurrentRandomDecor());
    SetNow(kTestNow + 29 * 60000 - 1);  // 15:58:59.999
    EXPECT_EQ(Ids(backPack().GetCurrentRandomDecor()), first);
    SetNow(kTestNow + 30 * 60000);  // 16:00
    EXPECT_NE(Ids(backPack().GetCurrentRandomDecor()), first);
}

TEST_F(ShopTest, LevelZeroOffersThreeDistinctCandidates) {
    DecorationRows(6);
    for (int hour = 0; hour < 24; ++hour) {
        // Draw is called directly with a level and a time, so neither the clock nor the backpack
        // has to change for each hour.
        auto ids = Ids(DecorOffer::Draw(ModelConfig::Rows<Fg_commodity>(), 0, kTestNow + hour * kHour));
        ASSERT_EQ(ids.size(), 3u) << hour;
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 3u);
        for (int id : ids) EXPECT_TRUE(id >= 6001 && id <= 6006);
    }
}

// Level 4 offers five rows. Of the twenty candidates, 6001 to 6014 are the first fourteen and may
// supply one at most, so at least four come from the six rows 6015 to 6020.
TEST_F(ShopTest, FromLevelOneAtMostOneOfTheFirstFourteenCandidatesIsOffered) {
    DecorationRows(20);
    backPack().businessmanInfo->SetLevel(4);
    for (int hour = 0; hour < 48; ++hour) {
        SetNow(kTestNow + hour * kHour);
        auto ids = Ids(backPack().GetCurrentRandomDecor());
        ASSERT_EQ(ids.size(), 5u) << hour;
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 5u);
        int low = 0;
        for (int id : ids) low += id - 6001 < 14;
        EXPECT_LE(low, 1) << hour;
    }
}

// Each extra row breaks one condition: no stock, negative stock, a level above 0, or a type other
// than decoration. Exactly three valid rows remain for an offer of three, so a wrongly admitted
// row could push one of them out. The order of the draw is not checked.
TEST_F(ShopTest, OnlyDecorationRowsInStockAndWithinTheLevelAreCandidates) {
    DecorationRows(3, R"(, {"id": 6100, "item_id": 7600, "type": 4, "price": 1, "stock": 0, "condition": 0},
                          {"id": 6101, "item_id": 7601, "type": 4, "price": 1, "stock": -1, "condition": 0},
                          {"id": 6102, "item_id": 7602, "type": 4, "price": 1, "stock": 3, "condition": 1},
                          {"id": 6103, "item_id": 7603, "type": 3, "price": 1, "stock": 3, "condition": 0})");
    auto ids = Ids(backPack().GetCurrentRandomDecor());
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), (std::set<int>{6001, 6002, 6003}));
}

// From level 1 the candidates beyond the first fourteen, plus one of those fourteen, are all that
// can be drawn. Sixteen candidates at level 3 thus give 2 + 1 = 3 although the offer size is 5,
// and ten at level 1 give 1. A draw that repeated until the offer was full would never end here.
TEST_F(ShopTest, TooFewCandidatesGiveEveryDrawableOneWithoutHanging) {
    struct Case {
        int candidates;
        int level;
        size_t size;
    } cases[] = {{0, 0, 0}, {2, 0, 2}, {0, 3, 0}, {10, 1, 1}, {14, 9, 1}, {16, 3, 3}, {15, 10, 2}, {30, 10, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.candidates << " candidates at level " << c.level);
        DecorationRows(c.candidates);
        auto ids = Ids(DecorOffer::Draw(ModelConfig::Rows<Fg_commodity>(), c.level, kTestNow));
        EXPECT_EQ(ids.size(), c.size);
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), ids.size());
        // Picks the cases in which the candidates, not the offer size, set the limit: 16 - 13 = 3
        // and 15 - 13 = 2. With 30 candidates the size of 8 is the limit, so this check does not
        // apply.
        if (c.level >= 1 && c.candidates > 14 && static_cast<int>(c.size) == c.candidates - 13) {
            // Every candidate beyond the first fourteen is offered, and one of those.
            int low = 0;
            for (int id : ids) low += id - 6001 < 14;
            EXPECT_EQ(low, 1);
        }
    }
}

// The refresh time is rounded down to the hour: at 15:30 it becomes 15:00. At 15:50 the stock is
// left alone, and at 16:10 it refills and the time becomes 16:00. Refilling empties the map, since
// a row without an entry has the full stock of its table row.
TEST_F(ShopTest, StockRefillsOnceAtEachNewUtcHourOfTheTrustedTime) {
    backPack().propShopStock.set(5001, 3);
    backPack().CheckShopRefresh();
    EXPECT_EQ(backPack().lastShopRefreshTime, kTestNow - 30 * 60000);
    EXPECT_TRUE(backPack().propShopStock.empty());
    backPack().propShopStock.set(5001, 2);
    SetNow(kTestNow + 20 * 60000);
    backPack().CheckShopRefresh();
    EXPECT_EQ(*backPack().propShopStock.find(5001), 2);
    SetNow(kTestNow + 40 * 60000);
    backPack().CheckShopRefresh();
    EXPECT_TRUE(backPack().propShopStock.empty());
    EXPECT_EQ(backPack().lastShopRefreshTime, kTestNow + 30 * 60000);
}

TEST_F(ShopTest, RefillAndOfferFollowTheTrustedHourNotTheDeviceClock) {
    DecorationRows(20);
    auto offerAtTestNow = Ids(backPack().GetCurrentRandomDecor());
    // The network says 15:30 UTC; the device clock was set five hours ahead.
    NetworkTimeManager::Instance()->ApplySyncResult(NetworkTimeManager::e_TimeSource::NTP,
                                                    engine::DateTime::FromUnixMs(kTestNow).Ticks());
    // Moves the device clock after the synchronisation, so refill and offer must still belong to
    // the 15:00 hour. Using the device time would give 20:00 and another seed.
    SetNow(kTestNow + 5 * kHour);
    backPack().CheckShopRefresh();
    EXPECT_EQ(backPack().lastShopRefreshTime, kTestNow - 30 * 60000);
    EXPECT_EQ(Ids(backPack().GetCurrentRandomDecor()), offerAtTestNow);
}

// 100 gold buys three baits at 30, which leaves 10 gold, 43 baits and a stock of 50 - 3 = 47. Row
// 5002 has to be judged by the remaining 10, not the original 100, and gets no stock entry because
// nothing is bought. The gold is taken in one change of -90.
TEST_F(ShopTest, BaitBuyingSpendsOnlyTheGoldLeftByEarlierRowsAndChargesOnce) {
    SetGold(100);
    ClearRecords();
    purchasing().AutoPurchaseBait();
    EXPECT_EQ(Bait(3002), 43);
    EXPECT_EQ(Bait(3003), 0);
    EXPECT_EQ(Bait(3004), 0);  // row 5003 needs merchant level 3
    EXPECT_EQ(backPack().goldCoin(), 10);
    EXPECT_EQ(*backPack().propShopStock.find(5001), 47);
    EXPECT_FALSE(backPack().propShopStock.contains(5002));
    EXPECT_EQ(EventTypes(), (std::vector<EventType>{EventType::OnBaitNumChange, EventType::OnMoneyChange,
                                                    EventType::OnBaitNumChange, EventType::OnRefreshPageShop}));
    EXPECT_EQ(ArgOr<int>(&events[1].data, 0), -90);
    EXPECT_EQ(sounds, std::vector<std::string>{"sfx_coin"});
}

// From 990 held, ten more reach the cap of 1000 and cost 300. A bait already above the cap stays
// at 1001 and is not cut back. In the second part the stock of 2 is the tighter limit, although
// gold and cap would allow more.
TEST_F(ShopTest, BaitBuyingStopsAtTheHourlyStockAndAThousandHeld) {
    SetGold(100000);
    backPack().baitHold.set(3002, 990);
    backPack().baitHold.set(3003, 1001);
    purchasing().AutoPurchaseBait();
    EXPECT_EQ(Bait(3002), 1000);
    EXPECT_EQ(Bait(3003), 1001);
    EXPECT_EQ(*backPack().propShopStock.find(5001), 40);
    EXPECT_EQ(backPack().goldCoin(), 100000 - 300);

    backPack().baitHold.set(3002, 0);
    backPack().propShopStock.set(5001, 2);
    purchasing().AutoPurchaseBait();
    EXPECT_EQ(Bait(3002), 2);
    EXPECT_EQ(*backPack().propShopStock.find(5001), 0);
}

TEST_F(ShopTest, BaitBuyingWithoutGoldBuysAndSendsNothing) {
    SetGold(29);
    ClearRecords();
    purchasing().AutoPurchaseBait();
    EXPECT_TRUE(events.empty());
    // Negative gold is a separate case because -50 / 30 is -1 in integer division; a count taken
    // from it unchecked would remove bait. The holding must stay at 40.
    SetGold(-50);
    ClearRecords();
    purchasing().AutoPurchaseBait();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Bait(3002), 40);
}

// With 18 held, two fill the cap of 20; with 21 held, none are bought; the third row is limited by
// its stock of 5. Seven pieces at 10 gold cost 70.
TEST_F(ShopTest, DecorationBuyingTakesTheHoursOfferUpToTwentyHeld) {
    DecorationRows(6);
    auto offer = backPack().GetCurrentRandomDecor();
    ASSERT_EQ(offer.size(), 3u);
    backPack().tankDecHold->itemHold.set(offer[0]->item_id, 18);
    backPack().tankDecHold->itemHold.set(offer[1]->item_id, 21);
    SetGold(1000);
    ClearRecords();
    purchasing().AutoPurchaseDecor();
    const auto& hold = backPack().tankDecHold->itemHold;
    EXPECT_EQ(*hold.find(offer[0]->item_id), 20);
    EXPECT_EQ(*hold.find(offer[1]->item_id), 21);
    EXPECT_EQ(*hold.find(offer[2]->item_id), 5);
    EXPECT_EQ(backPack().goldCoin(), 1000 - 70);
    EXPECT_EQ(EventTypes(), (std::vector<EventType>{EventType::OnMoneyChange, EventType::OnRefreshPageShop}));
}

// The bait and decoration switches act just while the general switch is on, so turning that on
// last triggers the purchase: 60 gold buys two baits. With 20 gold a bait at 30 is out of reach,
// and turning decorations on buys two pieces. With the general switch off, an explicit check
// spends nothing.
TEST_F(ShopTest, SwitchesBuyAtOnceWhenTurnedOn) {
    DecorationRows(6);
    SetGold(60);
    purchasing().SetAutoPurchaseBait(true);  // automatic buying is off: nothing yet
    EXPECT_EQ(Bait(3002), 40);
    purchasing().SetAutoPurchase(true);
    EXPECT_EQ(Bait(3002), 42);
    EXPECT_EQ(backPack().goldCoin(), 0);
    SetGold(20);
    purchasing().SetAutoPurchaseDecor(true);
    EXPECT_EQ(backPack().goldCoin(), 0);
    SetGold(30);
    purchasing().SetAutoPurchase(false);
    purchasing().CheckIfAutoPurchase();
    EXPECT_EQ(backPack().goldCoin(), 30);
}

struct RetainCase {
    const char* what;
    FishInfoPtr fish;
    bool retained;
};

// A lock keeps even trash, and a task item is kept without matching any rule. Trash is otherwise
// sold even if its rarity is in the retained set, and treasures follow their own switch. For other
// fish a single match in rarity, grade or version is enough, so each of those rows matches one
// set.
TEST_F(ShopTest, ShouldRetainFollowsLockTaskItemsTreasuresAndTheRetainedSets) {
    Framework::AutoSellingSetting rules;
    rules.retainedTreasures = false;
    rules.retainedRarities.add(4);
    rules.retainedRarities.add(0);
    rules.retainedQualities.add(static_cast<int>(FishScore::S));
    rules.retainedVersions.add(FishVersion::Glitter);
    auto locked = std::make_shared<FishInfo>(true, 19901);
    locked->isLocked = true;
    const RetainCase cases[] = {
        {"locked trash", locked, true},
        {"trash of a retained rarity", std::make_shared<FishInfo>(true, 19901), false},
        {"treasure", Fish(17001), false},
        {"task item", Fish(18001, 1.0f), true},
        {"retained rarity", Fish(1003, 1.0f), true},
        {"retained grade", Fish(1001, 1.99f), true},
        {"retained version", Fish(1001, 1.0f, FishVersion::Glitter), true},
        {"nothing retained", Fish(1002, 1.5f), false},
    };
    for (const auto& c : cases) EXPECT_EQ(rules.ShouldRetain(*c.fish), c.retained) << c.what;
    rules.retainedTreasures = true;
    EXPECT_TRUE(rules.ShouldRetain(*Fish(17001)));
}

// The fish at 10 and the trash at 1 bring 11 gold, and the two retained items keep their order.
// The second run sells nothing, so it makes no sound and no money event, yet it still announces
// the basket and logs a total of 0.
TEST_F(ShopTest, AutoSellSellsWhatIsNotRetainedAndAnnouncesTheBasketInEveryCase) {
    auto treasure = Fish(17001);
    auto fish = Fish(1001, 1.0f);
    auto task = Fish(18001);
    backPack().fishBasket = {fish, treasure, task, std::make_shared<FishInfo>(true, 19901)};
    backPack().autoSellingSetting->retainedTreasures = true;
    backPack().AutoSell();
    EXPECT_EQ(backPack().fishBasket, (FishList{treasure, task}));
    EXPECT_EQ(backPack().goldCoin(), 11);
    EXPECT_EQ(EventTypes(), (std::vector<EventType>{EventType::OnMoneyChange, EventType::OnFishCountChange}));
    EXPECT_EQ(sounds, std::vector<std::string>{"sfx_coin"});
    EXPECT_TRUE(LogHas("自动出售：11"));

    ClearRecords();
    backPack().AutoSell();
    EXPECT_EQ(EventTypes(), std::vector<EventType>{EventType::OnFishCountChange});
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(LogHas("自动出售：0"));
}

}  // namespace
}  // namespace game
