/*
 * Checks how a stored PlayerData record becomes the live player model, what ReSet puts back, and
 * how a configuration row is looked up from an id. Tests of loading start from the valid baseline
 * in Record(), alter the fields under test and pass the record to Init. A filled model ignores a
 * second Init, so loops over cases call Main::ResetForTests() before each load. Whatever else Init
 * depends on, such as the settings version, is set between that reset and Init.
 */
#include "framework/model/PlayerModel.h"

#include <climits>

#include <gtest/gtest.h>

#include "tests/framework/model/ModelTestSupport.h"

namespace game {
namespace {

using testing::kTestNow;
using testing::ModelTest;

class PlayerModelTest : public ModelTest {
protected:
    // The save time equals the test clock, so no time away accrues unless a test moves it. The
    // bait charges already stand at five, the limit these tests use, which keeps the refill out of
    // tests about other fields.
    static PlayerData Record() {
        PlayerData r;
        r.distanceLevel = 40105;
        r.strengthLevel = 40205;
        r.attractionLevel = 40305;
        r.sizeLevel = 40405;
        r.tankLevel = 40599;
        r.baitId = 3004;
        r.basketCapacity = 30;
        r.curRemainSprinkleBateNum = 5;
        r.lastSaveTime = kTestNow;
        return r;
    }
};

// awaySeconds is real time, while remain and expectedRemain are seconds of the slower refill time.
// A negative awaySeconds puts the save later than the test clock.
struct ChumCase {
    int64_t awaySeconds;
    int charges;
    int remain;
    int expectedCharges;
    int expectedRemain;
};

// Away time is divided by nine and then spent on the running timer before whole 600-second
// charges. For 7200 s that gives 800: 10 finish the third charge, 600 more the fourth, and the
// last 190 leave 600 - 190 = 410 on the timer. Reaching the limit of 5 puts the timer back to 600,
// but a record that was already full keeps its timer.
TEST_F(PlayerModelTest, ChumRefillsWhileAwayAtANinthOfRealTime) {
    const ChumCase cases[] = {
        {5400, 2, 100, 3, 100},   // l = 600: one charge, 100 s to the next
        {7200, 2, 10, 4, 410},    // l = 800: two charges
        {72000, 1, 300, 5, 600},  // 20 hours: full
        {90, 2, 250, 2, 240},     // l = 10: only the timer runs
        {5400, 5, 100, 5, 100},   // already full: nothing changes
        {-3600, 2, 100, 2, 100},  // saved in the future: no time away
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.awaySeconds);
        Main::ResetForTests();
        PlayerData r = Record();
        // Record times are in milliseconds, hence the factor of 1000.
        r.lastSaveTime = kTestNow - c.awaySeconds * 1000;
        r.curRemainSprinkleBateNum = c.charges;
        r.baitRestoreRemainTime = c.remain;
        r.baitChumLimit = 5;
        player().Init(&r);
        EXPECT_EQ(player().curRemainSprinkleBateNum, c.expectedCharges);
        EXPECT_EQ(player().baitRestoreRemainTime, c.expectedRemain);
    }
}

TEST_F(PlayerModelTest, BasketCapacityRoundsUpToTensOrFallsBackToTheConstant) {
    // 23 rounds up to 30, while an exact multiple such as 30 stays. Zero and negative values take
    // the constant, 20. So does INT_MAX, because the next multiple of ten does not fit in an int.
    const std::pair<int, int> cases[] = {{23, 30}, {30, 30}, {1, 10}, {0, 20}, {-5, 20}, {INT_MAX, 20}};
    for (const auto& [stored, expected] : cases) {
        Main::ResetForTests();
        PlayerData r = Record();
        r.basketCapacity = stored;
        player().Init(&r);
        EXPECT_EQ(player().basketCapacity, expected) << stored;
    }
}

// Under 0.4.1 distance, strength and size are cut to 40109, 40209 and 40409, while attraction
// passes unchanged even at 40315. Versions 0.5.0 and 0 keep all four. The tank rule does not
// depend on that cut: 40300 under 0.4.1 and 40499 under 0.5.0 both become 40503, and 40500 is
// kept.
TEST_F(PlayerModelTest, LevelsAreTakenWithTheirMigrations) {
    struct Case {
        const char* version;
        int distance, strength, attraction, size, tank;
        int eDistance, eStrength, eAttraction, eSize, eTank;
    } cases[] = {
        {"0.4.1", 40112, 40210, 40315, 40499, 40300, 40109, 40209, 40315, 40409, 40503},
        {"0.4.1", 40109, 40209, 40309, 40410, 40599, 40109, 40209, 40309, 40409, 40599},
        {"0.5.0", 40112, 40210, 40315, 40410, 40499, 40112, 40210, 40315, 40410, 40503},
        {"0", 40112, 40210, 40315, 40410, 40500, 40112, 40210, 40315, 40410, 40500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        Main::ResetForTests();
        model().settingModel.version = c.version;
        PlayerData r = Record();
        r.distanceLevel = c.distance;
        r.strengthLevel = c.strength;
        r.attractionLevel = c.attraction;
        r.sizeLevel = c.size;
        r.tankLevel = c.tank;
        player().Init(&r);
        EXPECT_EQ(player().distanceLevel, c.eDistance);
        EXPECT_EQ(player().strengthLevel, c.eStrength);
        EXPECT_EQ(player().attractionLevel, c.eAttraction);
        EXPECT_EQ(player().sizeLevel, c.eSize);
        EXPECT_EQ(player().tankLevel, c.eTank);
    }
}

TEST_F(PlayerModelTest, LoadingTakesTheRecordOnceAndStampsTheAdRefreshTimes) {
    PlayerData r = Record();
    r.collection = FishCollection();
    r.collection->set(1001, Entry(1, 4));
    r.timesOfTasksComplete = 9;
    r.timesOfSprinkleBait = 3;
    r.adAddBaitCount = 2;
    r.lastAdAddBaitTime = kTestNow - 3600000;  // the same local day
    // A limit of zero is replaced by 5 and a timer of zero by the full 600 seconds.
    r.baitChumLimit = 0;
    r.baitRestoreRemainTime = 0;
    // Set before loading to show that Init itself clears the counter instead of leaving the old
    // value.
    player().rvEntryCount = 4;
    player().Init(&r);
    EXPECT_EQ(player().baitId, 3004);
    EXPECT_EQ(player().collection.keys(), std::vector<int>{1001});
    EXPECT_EQ(player().timesOfTasksComplete, 9);
    EXPECT_EQ(player().timesOfSprinkleBait, 3);
    EXPECT_EQ(player().adAddBaitCount, 2);
    EXPECT_EQ(player().baitChumLimit, 5);
    EXPECT_EQ(player().baitRestoreRemainTime, 600);
    EXPECT_EQ(player().rvEntryCount, 0);
    EXPECT_EQ(player().lastNpcAdRefreshTime, kTestNow);
    EXPECT_EQ(player().lastMiniGameAdRefreshTime, kTestNow);

    // The second record differs in bait and capacity, so taking any of these two fields from it
    // would show. Both keep the values of the first load.
    PlayerData other = Record();
    other.baitId = 3009;
    other.basketCapacity = 90;
    player().Init(&other);
    EXPECT_EQ(player().baitId, 3004);
    EXPECT_EQ(player().basketCapacity, 30);
}

// Exactly 24 hours earlier is the previous local day, so the count of 3 drops to 0. The stored
// time is not restamped by loading; it stays as the record had it.
TEST_F(PlayerModelTest, AdBaitCountRestartsOnALaterLocalDay) {
    PlayerData r = Record();
    r.adAddBaitCount = 3;
    r.lastAdAddBaitTime = kTestNow - 24 * 3600000LL;
    player().Init(&r);
    EXPECT_EQ(player().adAddBaitCount, 0);
    EXPECT_EQ(player().lastAdAddBaitTime, r.lastAdAddBaitTime);
}

// A null record still sets the filled flag, so a real record passed afterwards is ignored and the
// bait stays 3002 instead of 3004. The capacity is the construction value 10, not the 20 that
// ReSet reads from the constant table.
TEST_F(PlayerModelTest, WithoutARecordTheConstructionValuesStayAndTheModelCountsAsFilled) {
    player().Init(nullptr);
    EXPECT_TRUE(player().inited());
    EXPECT_EQ(player().basketCapacity, 10);
    EXPECT_EQ(player().tankLevel, 40599);
    EXPECT_EQ(player().curRemainSprinkleBateNum, 5);
    PlayerData r = Record();
    player().Init(&r);
    EXPECT_EQ(player().baitId, 3002);
}

// ReSet returns levels, bait, charges, collection and capacity to their start values but leaves
// the task counter. Since the filled flag also survives, Init would still ignore a record after a
// reset.
TEST_F(PlayerModelTest, GameResetKeepsTheCountersAndTheFilledFlag) {
    PlayerData r = Record();
    r.timesOfTasksComplete = 4;
    r.collection = FishCollection();
    r.collection->set(1001, Entry(0));
    player().Init(&r);
    player().curRemainSprinkleBateNum = 1;
    player().ReSet();
    EXPECT_EQ(player().distanceLevel, 40100);
    EXPECT_EQ(player().tankLevel, 40599);
    EXPECT_EQ(player().baitId, 3002);
    EXPECT_EQ(player().curRemainSprinkleBateNum, 5);
    EXPECT_TRUE(player().collection.empty());
    EXPECT_EQ(player().basketCapacity, 20);
    EXPECT_EQ(player().timesOfTasksComplete, 4);
    EXPECT_TRUE(player().inited());
}

TEST_F(PlayerModelTest, RowMembersFollowTheirIds) {
    player().tankLevel = 40500;
    auto first = player().tankCfg();
    ASSERT_NE(first, nullptr);
    // Comparing pointers shows that an unchanged id yields the same row object. Changing tankLevel
    // must then give the new row, and an id without a row gives null rather than the previous row.
    EXPECT_EQ(player().tankCfg(), first);
    player().tankLevel = 40503;
    EXPECT_EQ(player().tankCfg()->id, 40503);
    player().tankLevel = 40777;
    EXPECT_EQ(player().tankCfg(), nullptr);
}

TEST_F(PlayerModelTest, WithoutTheConstantRowTheStartCapacityIsTen) {
    // The empty table removes row 1006, which normally supplies 20; ReSet then falls back to 10
    // and logs a warning.
    SetTable("Fg_const", "[]");
    player().ReSet();
    EXPECT_EQ(player().basketCapacity, 10);
    EXPECT_TRUE(LogHas("W:常量配置不存在：1006"));
}

}  // namespace
}  // namespace game
