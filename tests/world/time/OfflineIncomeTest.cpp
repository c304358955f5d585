/*
 * Pins down what the player earns while away: coins from the tank fish and catches from simulated
 * fishing. The fixture sets small config tables, trusts the network time at a fixed moment and
 * backdates the last save; OfflineIncome fixes the absence when it is created, and its claim
 * methods then pay into the backpack or the basket. It is a single object that keeps its away time
 * and claimed flags, so a test that wants another absence must reset it before calling AwayFor
 * again. The last test repeats the fishing with the shipped tables.
 */
#include "world/time/OfflineIncome.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <filesystem>

#include "framework/config/ConfigDataMan.h"
#include "framework/config/Fg_bait.h"
#include "framework/model/ModelConfig.h"
#include "tests/world/time/TimeTestSupport.h"

namespace game {
namespace {

using testing::kHourStartMs;
using testing::WorldTimeTest;

constexpr int64_t kMinute = 60'000;
constexpr int64_t kHour = 60 * kMinute;

class OfflineIncomeTest : public WorldTimeTest {
protected:
    void SetUp() override {
        WorldTimeTest::SetUp();
        SetTable("Fg_const", R"([{"id": 1001, "value": 10}, {"id": 1002, "value": 30}, {"id": 1006, "value": 20}])");
        SetTable("Fg_bait", R"([{"id": 3001}, {"id": 3002}, {"id": 3003}, {"id": 3004}])");
        SetTable("Fg_spot", R"([{"id": 2001, "initial_friend": 8021, "bait_usable": [3001, 3003, 3004]}])");
        maps().Init(nullptr);
        backPack().Init(nullptr);
        // One such fish at weight 1 sells for 100, so it earns 100 coins an hour before bonuses.
        // The coin amounts in the tank tests follow from this price.
        AddFishRow(1, 100);
        // Without trusted time no tank offer is made and no fishing runs. The records are cleared
        // last, so that the event checks see what the test did and not the setup.
        TrustNetworkTime(kHourStartMs);
        ClearRecords();
    }

    // The player last saved `away` before the Start press at kHourStartMs.
    OfflineIncome& AwayFor(int64_t away) {
        // A negative `away` puts the last save after the Start press. CreateInstance leaves an
        // existing object as it is, so without a reset the returned object still has the earlier
        // absence.
        player().lastSaveTime = kHourStartMs - away;
        OfflineIncome::CreateInstance(kHourStartMs);
        return *OfflineIncome::Instance();
    }
    void OneTankFish() { backPack().incomeTank->fishInfos = {TankFish(1)}; }

    // The entries offline fishing put into the basket: one a lift (the spot has no
    // fish to catch unless a test gives it some, so every lift brings up trash).
    size_t Lifts() { return backPack().fishBasket.size(); }
    // A spot whose fish 1 the rod always lands.
    void CatchableFish() {
        // SetTable replaces the whole table, so the row repeats the baits and adds the fish list.
        SetTable("Fg_spot", R"([{"id": 2001, "initial_friend": 8021, "bait_usable": [3001, 3003, 3004],
                                 "spot_fishable": [[1, 100]]}])");
        SetTable("Fg_property", R"([{"id": 40200, "attached_value": [0, 1000]}])");
        player().strengthLevel = 40200;
    }

    // The offline page's catches, once it has opened and closed again.
    const FishList* OfflinePage() {
        // The page opens only as frames run, hence Settle before the search. The first match is
        // returned, so a test that fishes more than once clears `opened` between runs. Null means
        // that no offline page has opened.
        Settle();
        for (const auto& page : opened)
            if (page.path == Main::prefabPaths()->PageOfflineFishing) return ArgPtr<FishList>(&page.data, 0);
        return nullptr;
    }
};

// ---- tank coins ----

TEST_F(OfflineIncomeTest, TankPaysTheSalePricePerHourAwayTimesTheMultiplier) {
    struct Case {
        int64_t away;
        int multiplier;
        int coins;
    };
    // One fish earns 100 an hour: 1.5 h gives 150, and multiplier 2 makes it 300. The absence
    // counts up to 4 h, so 6 h pays the same 400 as 4 h. For 119,999 ms the share is 100 x 119,999
    // / 3,600,000 = 3.33, rounded up to 4.
    const Case cases[] = {
        {90 * kMinute, 1, 150}, {90 * kMinute, 2, 300}, {6 * kHour, 1, 400}, {4 * kHour, 1, 400},
        {119'999, 1, 4},  // a few coins: the ceiling of 3.33 for the fish
    };
    for (const Case& c : cases) {
        // The claimed flag lives in the object, so each case needs a new one. The coins in the
        // backpack carry over, hence the difference taken below.
        OfflineIncome::ResetForTests();
        OneTankFish();
        OfflineIncome& income = AwayFor(c.away);
        income.multiplierThisTIme = c.multiplier;
        const int gold = backPack().goldCoin();
        income.ClaimTankOfflineIncome();
        EXPECT_EQ(backPack().goldCoin() - gold, c.coins) << c.away;
        EXPECT_TRUE(income.HasClaimed(OfflineIncome::e_OfflineIncomeType::Tank));
    }
    // The log line holds the amount before the multiplier, 150 x 2, and not the 300 coins paid.
    EXPECT_TRUE(LogHas(fmt::format("[GameTime] 领取离线收益: {0} x {1}", 150, 2)));
    EXPECT_TRUE(sounds.empty());  // no coin effect
}

TEST_F(OfflineIncomeTest, TankIncomeCountsTheTankBonus) {
    backPack().incomeTank->fishInfos = {TankFish(1), TankFish(1)};  // two of a kind: +4 %
    EXPECT_EQ(AwayFor(90 * kMinute).CalcTankOfflineIncome(), 312);   // ceil(1.04 x 300)
}

TEST_F(OfflineIncomeTest, OfferNeedsTrustedTimeTwoMinutesAwayAndCoins) {
    struct Case {
        int64_t away;
        bool fish, trusted;
        bool offer;
    };
    // The first row meets all the conditions and each later row breaks one of them. The two-minute
    // floor belongs to the offer and not to the claim: the tank test above is paid 4 coins for
    // 119,999 ms.
    const Case cases[] = {
        {120'000, true, true, true},  {119'999, true, true, false}, {120'000, false, true, false},
        {120'000, true, false, false}, {-kHour, true, true, false},
    };
    for (const Case& c : cases) {
        OfflineIncome::ResetForTests();
        backPack().incomeTank->fishInfos.clear();
        if (c.fish) OneTankFish();
        NetworkTimeManager::Instance()->SetStatus(c.trusted ? NetworkTimeManager::e_SyncStatus::Success
                                                            : NetworkTimeManager::e_SyncStatus::Failed);
        EXPECT_EQ(AwayFor(c.away).CheckHasTankOfflineIncome(), c.offer) << c.away;
    }
}

TEST_F(OfflineIncomeTest, ALastSaveInTheFuturePaysNothingAndNothingNegative) {
    OneTankFish();
    OfflineIncome& income = AwayFor(-3 * kHour);
    // The away time keeps its sign; it is the calculation that turns -3 h into 0 coins. With
    // nothing to pay, no money event is sent either.
    EXPECT_EQ(income.m_underlineTime, -3 * kHour);
    EXPECT_EQ(income.CalcTankOfflineIncome(), 0);
    const int gold = backPack().goldCoin();
    income.ClaimTankOfflineIncome();
    income.TryClaimFishingOfflineIncome();
    EXPECT_EQ(backPack().goldCoin(), gold);
    EXPECT_EQ(Lifts(), 0u);
    EXPECT_EQ(CountOf(EventType::OnMoneyChange), 0u);
}

TEST_F(OfflineIncomeTest, ASecondStartInTheSameRunPaysNothingMore) {
    OneTankFish();
    AwayFor(90 * kMinute).ClaimTankOfflineIncome();
    AwayFor(10 * kMinute);  // a later press keeps the first object and its away time
    OfflineIncome& income = *OfflineIncome::Instance();
    EXPECT_EQ(income.m_underlineTime, 90 * kMinute);
    EXPECT_FALSE(income.CheckHasTankOfflineIncome());
    const int gold = backPack().goldCoin();
    income.ClaimTankOfflineIncome();
    EXPECT_EQ(backPack().goldCoin(), gold);

    // Claims are tracked per kind: the tank is already claimed, yet fishing still pays, and then
    // only once.
    income.TryClaimFishingOfflineIncome();
    const size_t lifts = Lifts();
    EXPECT_GT(lifts, 0u);
    income.TryClaimFishingOfflineIncome();
    EXPECT_EQ(Lifts(), lifts);
}

// ---- offline fishing ----

TEST_F(OfflineIncomeTest, FishingCountsOneCatchPerCastTimeUpToFourHours) {
    struct Case {
        int64_t away;
        int multiplier;
        int strengthLevel;  // 40201 cuts the cast wait by half
        size_t catches;
    };
    // At level 40200 a catch takes 50 s: 14,400 s / 50 = 288, or 576 with multiplier 2. At 40201
    // it takes 40 s, giving 360, so the wait that is halved makes up 20 s of the 50. The last row
    // is 220 s away, which gives 4 catches and drops the unfinished fifth.
    const Case cases[] = {
        {4 * kHour, 1, 40200, 288}, {4 * kHour, 2, 40200, 576}, {6 * kHour, 1, 40200, 288},
        {4 * kHour, 1, 40201, 360}, {100 * 1000 + 120'000, 1, 40200, 4},
    };
    SetTable("Fg_property", R"([{"id": 40200, "attached_value": [0]}, {"id": 40201, "attached_value": [5000]}])");
    for (const Case& c : cases) {
        OfflineIncome::ResetForTests();
        player().strengthLevel = c.strengthLevel;
        // The largest case needs 576 places, so here time ends the fishing and not a full basket.
        player().basketCapacity = 10'000;
        player().baitId = 3001;
        backPack().fishBasket.clear();
        opened.clear();
        OfflineIncome& income = AwayFor(c.away);
        income.multiplierThisTIme = c.multiplier;
        income.TryClaimFishingOfflineIncome();
        EXPECT_EQ(Lifts(), c.catches) << c.away;
        ASSERT_NE(OfflinePage(), nullptr);
        EXPECT_EQ(OfflinePage()->size(), c.catches);
        EXPECT_EQ(backPack().fishBasket.size(), c.catches);
        EXPECT_TRUE(income.HasClaimed(OfflineIncome::e_OfflineIncomeType::Fishing));
    }
    EXPECT_TRUE(LogHas("I:开始计算离线收益"));
    EXPECT_TRUE(LogHas("I:钓鱼离线时间14400000"));
    EXPECT_TRUE(LogHas("I:钓鱼离线时间：14400秒"));
}

TEST_F(OfflineIncomeTest, AFullBasketEndsTheFishingAndLiftsWithoutAFishBringTrash) {
    // The pass with nothing to catch has to come first, because CatchableFish swaps tables that
    // nothing puts back before the next pass.
    for (const bool catchable : {false, true}) {
        SCOPED_TRACE(catchable ? "a fish the rod lands" : "nothing to catch");
        OfflineIncome::ResetForTests();
        if (catchable) CatchableFish();
        backPack().fishBasket.clear();
        opened.clear();
        ClearRecords();
        // The trash count belongs to the map and carries over between the passes, so its growth is
        // compared and not its value.
        const int trashBefore = maps().curMapInfo()->totalTrashCaught;
        player().baitId = 3001;
        player().basketCapacity = 10;
        AwayFor(4 * kHour).TryClaimFishingOfflineIncome();
        EXPECT_EQ(Lifts(), 10u);
        ASSERT_NE(OfflinePage(), nullptr);
        EXPECT_EQ(*OfflinePage(), backPack().fishBasket);
        for (const FishInfoPtr& entry : backPack().fishBasket) {
            EXPECT_EQ(entry->isTrash, !catchable);
            if (!entry->isTrash) {
                EXPECT_EQ(entry->fishCfgId, 1);
                continue;
            }
            const bool ordinary = entry->fishCfgId >= 19901 && entry->fishCfgId <= 19904;
            EXPECT_TRUE(ordinary || entry->fishCfgId == 19990) << entry->fishCfgId;
        }
        EXPECT_EQ(maps().curMapInfo()->totalTrashCaught - trashBefore, catchable ? 0 : 10);
        const std::vector<EventType> order = EventTypes();
        // The size check keeps size() - 2 from wrapping around. The last two events are fixed,
        // fish count before bait count; what comes earlier is left open.
        ASSERT_GE(order.size(), 2u);
        EXPECT_EQ(order[order.size() - 2], EventType::OnFishCountChange);
        EXPECT_EQ(order.back(), EventType::OnBaitNumChange);
    }
}

TEST_F(OfflineIncomeTest, AUsedUpBaitSwitchesToTheLastUsableHeldBaitOrTheFreeOne) {
    struct Case {
        std::vector<int> held;  // besides one of 3002
        std::string usable;
        int next;
    };
    // No case lists 3002 as usable, yet the first lift still spends the one held. The next bait is
    // then sought among the held ones on the spot's list: with both 3003 and 3004 held it is the
    // later one, 3004. With none held it is 3001, even where the list lacks it.
    const Case cases[] = {
        {{3003}, "[3001, 3003, 3004]", 3003},
        {{3003, 3004}, "[3001, 3003, 3004]", 3004},
        {{}, "[3001, 3003, 3004]", 3001},
        {{}, "[3003, 3004]", 3001},  // nothing usable held, no free bait listed: the free bait
    };
    for (const Case& c : cases) {
        OfflineIncome::ResetForTests();
        SetTable("Fg_spot", R"([{"id": 2001, "initial_friend": 8021, "bait_usable": )" + c.usable + "}]");
        backPack().baitHold.clear();
        backPack().baitHold.set(3002, 1);
        for (int id : c.held) backPack().baitHold.set(id, 5);
        backPack().fishBasket.clear();
        // Three lifts show both baits at work: one spends 3002 and two spend the next bait, so 5 -
        // 2 = 3 of that one remain.
        player().basketCapacity = 3;
        player().baitId = 3002;
        ClearRecords();
        AwayFor(4 * kHour).TryClaimFishingOfflineIncome();
        EXPECT_FALSE(backPack().baitHold.contains(3002)) << "the first lift spent the last one";
        EXPECT_EQ(player().baitId, c.next);
        ASSERT_EQ(Lifts(), 3u);
        EXPECT_TRUE(LogHas("切换鱼饵：3002"));
        if (c.next != 3001) {
            EXPECT_EQ(*backPack().baitHold.find(c.next), 3) << "the other two lifts spent the next bait";
        }
        EXPECT_EQ(backPack().baitHold.size(), c.held.size());  // no holding of a missing bait appears
    }
}

TEST_F(OfflineIncomeTest, NoFishingForANewGameShortAbsenceOrUntrustedTimeAndItMayTryAgain) {
    player().baitId = 3001;
    OfflineIncome& income = AwayFor(4 * kHour);
    const int64_t lastSave = player().lastSaveTime;

    // The object already holds an absence of 4 h, so the refusal comes from lastSaveTime being 0
    // at the moment of the claim. The value is put back afterwards so that the untrusted time is
    // tested alone.
    player().lastSaveTime = 0;  // a new game
    income.TryClaimFishingOfflineIncome();
    player().lastSaveTime = lastSave;
    NetworkTimeManager::Instance()->SetStatus(NetworkTimeManager::e_SyncStatus::Failed);
    income.TryClaimFishingOfflineIncome();
    EXPECT_EQ(Lifts(), 0u);
    EXPECT_FALSE(income.HasClaimed(OfflineIncome::e_OfflineIncomeType::Fishing));
    EXPECT_EQ(CountOf(EventType::OnFishCountChange), 0u);

    // A refused attempt leaves the claim open, which is why the same object can still fish once
    // the time is trusted.
    NetworkTimeManager::Instance()->SetStatus(NetworkTimeManager::e_SyncStatus::Success);
    income.TryClaimFishingOfflineIncome();
    EXPECT_GT(Lifts(), 0u);

    OfflineIncome::ResetForTests();
    backPack().fishBasket.clear();
    // This is one millisecond under two minutes. Unlike the tank claim, the fishing claim checks
    // this floor itself.
    AwayFor(119'999).TryClaimFishingOfflineIncome();
    EXPECT_EQ(Lifts(), 0u);
    EXPECT_FALSE(OfflineIncome::Instance()->HasClaimed(OfflineIncome::e_OfflineIncomeType::Fishing));
}

// The shipped tables and the fishing controller's own catch rules and basket entry.
TEST_F(OfflineIncomeTest, TheFishingControllersRulesFillTheBasketWithTheShippedTables) {
    // The shipped tables take the place of the small ones from SetUp, so the models are reset and
    // initialised again on top of them. The trusted time set in SetUp is still needed for the
    // claim.
    ConfigDataMan::LoadFolder(std::filesystem::path(PEBBLECAST_SOURCE_DIR) / "assets" / "configs");
    ModelConfig::Tables().ClearTables();
    Main::ResetForTests();
    maps().Init(nullptr);
    backPack().Init(nullptr);  // a new game: 40 of bait 3002
    player().baitId = 3002;
    const int held = *backPack().baitHold.find(3002);

    AwayFor(4 * kHour).TryClaimFishingOfflineIncome();
    const FishList& basket = backPack().fishBasket;
    ASSERT_EQ(static_cast<int>(basket.size()), player().basketCapacity);
    ASSERT_NE(OfflinePage(), nullptr);
    EXPECT_EQ(*OfflinePage(), basket);
    for (const FishInfoPtr& entry : basket) EXPECT_NE(entry->fishCfg(), nullptr) << entry->fishCfgId;
    // Each lift costs one bait. The read relies on the basket having fewer places than the 40
    // baits held, because a bait that runs out loses its entry.
    EXPECT_EQ(*backPack().baitHold.find(3002), held - player().basketCapacity);
}

}  // namespace
}  // namespace game
