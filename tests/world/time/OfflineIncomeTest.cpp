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
        AddFishRow(1, 100);
        TrustNetworkTime(kHourStartMs);
        InstallCatchRules();
        ClearRecords();
    }

    // The player last saved `away` before the Start press at kHourStartMs.
    OfflineIncome& AwayFor(int64_t away) {
        player().lastSaveTime = kHourStartMs - away;
        OfflineIncome::CreateInstance(kHourStartMs);
        return *OfflineIncome::Instance();
    }
    void OneTankFish() { backPack().incomeTank->fishInfos = {TankFish(1)}; }

    // Catch rules that succeed on every other lift (the first one holds) and
    // record the bait each lift was made with.
    void InstallCatchRules() {
        TimeServices& links = TimeLinks();
        links.liftOnce = [this](const Fg_bait* bait, const std::function<void()>& seed) {
            seed();
            liftBaits.push_back(bait ? bait->id : 0);
            OfflineLift lift;
            lift.success = liftBaits.size() % 2 == 1;
            if (lift.success) lift.fish = Fish(1);
            return lift;
        };
        links.putFishIntoBasket = [this](const FishInfoPtr& fish) { backPack().fishBasket.push_back(fish); };
        links.putTrashIntoBasket = [this](const FishInfoPtr& trash) {
            backPack().fishBasket.push_back(trash);
            ++trashes;
        };
    }
    const FishList* OfflinePage() const {
        for (const auto& page : opened)
            if (page.path == TimePaths::PageOfflineFishing()) return ArgPtr<FishList>(&page.data, 0);
        return nullptr;
    }

    std::vector<int> liftBaits;
    int trashes = 0;
};

// ---- tank coins ----

TEST_F(OfflineIncomeTest, TankPaysTheSalePricePerHourAwayTimesTheMultiplier) {
    struct Case {
        int64_t away;
        int multiplier;
        int coins;
    };
    const Case cases[] = {
        {90 * kMinute, 1, 150}, {90 * kMinute, 2, 300}, {6 * kHour, 1, 400}, {4 * kHour, 1, 400},
        {119'999, 1, 4},  // a few coins: the ceiling of 3.33 for the fish
    };
    for (const Case& c : cases) {
        OfflineIncome::ResetForTests();
        OneTankFish();
        OfflineIncome& income = AwayFor(c.away);
        income.multiplierThisTIme = c.multiplier;
        const int gold = backPack().goldCoin();
        income.ClaimTankOfflineIncome();
        EXPECT_EQ(backPack().goldCoin() - gold, c.coins) << c.away;
        EXPECT_TRUE(income.HasClaimed(OfflineIncome::e_OfflineIncomeType::Tank));
    }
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
    EXPECT_EQ(income.m_underlineTime, -3 * kHour);
    EXPECT_EQ(income.CalcTankOfflineIncome(), 0);
    const int gold = backPack().goldCoin();
    income.ClaimTankOfflineIncome();
    income.TryClaimFishingOfflineIncome();
    EXPECT_EQ(backPack().goldCoin(), gold);
    EXPECT_TRUE(liftBaits.empty());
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

    income.TryClaimFishingOfflineIncome();
    const size_t lifts = liftBaits.size();
    EXPECT_GT(lifts, 0u);
    income.TryClaimFishingOfflineIncome();
    EXPECT_EQ(liftBaits.size(), lifts);
}

// ---- offline fishing ----

TEST_F(OfflineIncomeTest, FishingCountsOneCatchPerCastTimeUpToFourHours) {
    struct Case {
        int64_t away;
        int multiplier;
        int strengthLevel;  // 40201 cuts the cast wait by half
        size_t catches;
    };
    const Case cases[] = {
        {4 * kHour, 1, 40200, 288}, {4 * kHour, 2, 40200, 576}, {6 * kHour, 1, 40200, 288},
        {4 * kHour, 1, 40201, 360}, {100 * 1000 + 120'000, 1, 40200, 4},
    };
    SetTable("Fg_property", R"([{"id": 40200, "attached_value": [0]}, {"id": 40201, "attached_value": [5000]}])");
    for (const Case& c : cases) {
        OfflineIncome::ResetForTests();
        player().strengthLevel = c.strengthLevel;
        player().basketCapacity = 10'000;
        player().baitId = 3001;
        backPack().fishBasket.clear();
        liftBaits.clear();
        opened.clear();
        OfflineIncome& income = AwayFor(c.away);
        income.multiplierThisTIme = c.multiplier;
        income.TryClaimFishingOfflineIncome();
        EXPECT_EQ(liftBaits.size(), c.catches) << c.away;
        ASSERT_NE(OfflinePage(), nullptr);
        EXPECT_EQ(OfflinePage()->size(), c.catches);
        EXPECT_EQ(backPack().fishBasket.size(), c.catches);
        EXPECT_TRUE(income.HasClaimed(OfflineIncome::e_OfflineIncomeType::Fishing));
    }
    EXPECT_TRUE(LogHas("I:开始计算离线收益"));
    EXPECT_TRUE(LogHas("I:钓鱼离线时间14400000"));
    EXPECT_TRUE(LogHas("I:钓鱼离线时间：14400秒"));
}

TEST_F(OfflineIncomeTest, AFullBasketEndsTheFishingAndFailedLiftsBringTrash) {
    player().baitId = 3001;
    player().basketCapacity = 10;
    AwayFor(4 * kHour).TryClaimFishingOfflineIncome();
    EXPECT_EQ(liftBaits.size(), 10u);
    EXPECT_EQ(backPack().fishBasket.size(), 10u);
    EXPECT_EQ(trashes, 5);
    for (const FishInfoPtr& entry : *OfflinePage()) {
        if (!entry->isTrash) continue;
        const bool ordinary = entry->fishCfgId >= 19901 && entry->fishCfgId <= 19904;
        EXPECT_TRUE(ordinary || entry->fishCfgId == 19990) << entry->fishCfgId;
    }
    const std::vector<EventType> order = EventTypes();
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[order.size() - 2], EventType::OnFishCountChange);
    EXPECT_EQ(order.back(), EventType::OnBaitNumChange);
}

TEST_F(OfflineIncomeTest, AUsedUpBaitSwitchesToTheLastUsableHeldBaitOrTheFreeOne) {
    struct Case {
        std::vector<int> held;  // besides one of 3002
        std::string usable;
        int next;
    };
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
        player().basketCapacity = 3;
        player().baitId = 3002;
        liftBaits.clear();
        ClearRecords();
        AwayFor(4 * kHour).TryClaimFishingOfflineIncome();
        EXPECT_FALSE(backPack().baitHold.contains(3002));
        EXPECT_EQ(player().baitId, c.next);
        ASSERT_EQ(liftBaits.size(), 3u);
        EXPECT_EQ(liftBaits[0], 3002);  // the first catch uses the bait it spends
        EXPECT_EQ(liftBaits[1], c.next);
        EXPECT_TRUE(LogHas("切换鱼饵：3002"));
        if (c.next != 3001) {
            EXPECT_EQ(*backPack().baitHold.find(c.next), 3);
        }
        EXPECT_EQ(backPack().baitHold.size(), c.held.size());  // no holding of a missing bait appears
    }
}

TEST_F(OfflineIncomeTest, NoFishingForANewGameShortAbsenceOrUntrustedTimeAndItMayTryAgain) {
    player().baitId = 3001;
    OfflineIncome& income = AwayFor(4 * kHour);
    const int64_t lastSave = player().lastSaveTime;

    player().lastSaveTime = 0;  // a new game
    income.TryClaimFishingOfflineIncome();
    player().lastSaveTime = lastSave;
    NetworkTimeManager::Instance()->SetStatus(NetworkTimeManager::e_SyncStatus::Failed);
    income.TryClaimFishingOfflineIncome();
    EXPECT_TRUE(liftBaits.empty());
    EXPECT_FALSE(income.HasClaimed(OfflineIncome::e_OfflineIncomeType::Fishing));
    EXPECT_EQ(CountOf(EventType::OnFishCountChange), 0u);

    NetworkTimeManager::Instance()->SetStatus(NetworkTimeManager::e_SyncStatus::Success);
    income.TryClaimFishingOfflineIncome();
    EXPECT_FALSE(liftBaits.empty());

    OfflineIncome::ResetForTests();
    liftBaits.clear();
    AwayFor(119'999).TryClaimFishingOfflineIncome();
    EXPECT_TRUE(liftBaits.empty());
    EXPECT_FALSE(OfflineIncome::Instance()->HasClaimed(OfflineIncome::e_OfflineIncomeType::Fishing));
}

// The shipped tables and the fishing controller's own catch rules and basket entry.
TEST_F(OfflineIncomeTest, TheFishingControllersRulesFillTheBasketWithTheShippedTables) {
    ConfigDataMan::LoadFolder(std::filesystem::path(PEBBLECAST_SOURCE_DIR) / "assets" / "configs");
    ModelConfig::Tables().ClearTables();
    Main::ResetForTests();
    TimeServices& links = TimeLinks();
    const TimeServices recorders = links;
    ResetTimeServices();
    links.openPopup = recorders.openPopup;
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
    EXPECT_EQ(*backPack().baitHold.find(3002), held - player().basketCapacity);
}

TEST_F(OfflineIncomeTest, FishingWaitsWhileTheCatchRulesAreMissing) {
    TimeLinks().liftOnce = nullptr;
    player().baitId = 3002;
    backPack().baitHold.set(3002, 1);
    OfflineIncome& income = AwayFor(4 * kHour);
    income.TryClaimFishingOfflineIncome();
    EXPECT_EQ(*backPack().baitHold.find(3002), 1);
    EXPECT_FALSE(income.HasClaimed(OfflineIncome::e_OfflineIncomeType::Fishing));
}

}  // namespace
}  // namespace game
