/*
 * Checks the small value records of the model layer: fish prices and categories, the cat's hat
 * slot, the automatic selling timer and tank decorations. Expected prices depend on the
 * configuration rows provided by the ModelTest fixture, or on a table a test substitutes before
 * creating its fish. Several setters accept out-of-range input, and the tests pin the corrected
 * value seen through the getter.
 */
#include <set>

#include <gtest/gtest.h>

#include "framework/model/AutoSellingSetting.h"
#include "framework/model/CatDecorationSet.h"
#include "framework/model/FishInfo.h"
#include "framework/model/TankDecItem.h"
#include "tests/framework/model/ModelTestSupport.h"

namespace game {
namespace {

using testing::ModelTest;

class RecordsTest : public ModelTest {};

// 7 / 3 = 2.33 gives 2 and 8 / 3 = 2.67 gives 3, so the division must not simply truncate. The
// fish table is replaced for each price, and the fish is created after that.
TEST_F(RecordsTest, TankIncomeIsAThirdOfThePriceRoundedHalfToEven) {
    struct Case {
        int price;
        int income;
    } cases[] = {{7, 2}, {8, 3}, {0, 0}, {9, 3}, {3, 1}};
    for (const auto& c : cases) {
        SetTable("Fg_fish", R"([{"id": 1001, "weight": [1.0, 2.0], "price": )" + std::to_string(c.price) + "}]");
        auto fish = Fish(1001, 1.0f);  // grade C: the row's price
        EXPECT_EQ(fish->price(), c.price);
        EXPECT_EQ(fish->tankIncome(), c.income) << c.price;
    }
}

TEST_F(RecordsTest, TrashSellsForItsRowPriceWhateverWeightAndVersion) {
    FishInfo trash(true, 19901);
    trash.weight = 99.0f;
    trash.fishVersion = FishVersion::Glitter;
    EXPECT_EQ(trash.price(), 1);
    // The product has to stay in float. 1.7f lies slightly above 1.7, so in double precision 10 x
    // 1.7f is about 17.0000005 and would round up to 18.
    FishInfo fish = *Fish(1001, 1.99f, FishVersion::Glitter);  // S: ceil(10 x 1.7f) = 17, glitter 30
    EXPECT_EQ(fish.price(), 30);
    // No row has this id, so price and income are 0 instead of a failure.
    FishInfo unknown = *Fish(4242);
    EXPECT_EQ(unknown.price(), 0);
    EXPECT_EQ(unknown.tankIncome(), 0);
}

// A catch built from a row starts as new and unlocked, while trash is not marked new. Both take
// their time from the test clock.
TEST_F(RecordsTest, ConstructorsStampTheTrustedTimeAndMarkNewCatches) {
    auto row = ModelConfig::Fish(1002);
    FishInfo caught(*row, 1.2f, FishVersion::Glitter);
    EXPECT_EQ(caught.fishCfgId, 1002);
    EXPECT_EQ(caught.getTime, testing::kTestNow);
    EXPECT_TRUE(caught.isNew);
    EXPECT_FALSE(caught.isLocked);
    FishInfo trash(true, 19902);
    EXPECT_TRUE(trash.isTrash);
    EXPECT_FALSE(trash.isNew);
    EXPECT_EQ(trash.fishVersion, FishVersion::Normal);
    EXPECT_EQ(trash.getTime, testing::kTestNow);
}

// Task items cover 18000 to 18999 inclusive, and decoration items begin at 17000. SetFishCfg
// stores the row's id, from which fishCfg() finds the row again.
TEST_F(RecordsTest, CategoriesFollowTheIdRanges) {
    EXPECT_TRUE(Fish(18000)->isTaskItem());
    EXPECT_TRUE(Fish(18999)->isTaskItem());
    EXPECT_FALSE(Fish(19000)->isTaskItem());
    EXPECT_TRUE(Fish(17000)->isDecorItem());
    EXPECT_FALSE(Fish(16999)->isDecorItem());
    FishInfo fish;
    fish.SetFishCfg(ModelConfig::Fish(1003).get());
    EXPECT_EQ(fish.fishCfgId, 1003);
    EXPECT_EQ(fish.fishCfg()->id, 1003);
}

TEST_F(RecordsTest, HatSlotNeverNamesARowBelow7150) {
    CatDecorationSet set;
    EXPECT_EQ(set.catDecHat(), 7150);
    set.SetCatDecHat(7200);
    EXPECT_EQ(set.catDecHat(), 7200);
    // An id below 7150 reads as 7150, and a repeated read gives the same answer.
    set.SetCatDecHat(12);
    EXPECT_EQ(set.catDecHat(), 7150);
    EXPECT_EQ(set.catDecHat(), 7150);
}

// Intervals below 300 seconds become 300, and the countdown may not exceed the interval. With an
// interval of 600, a countdown of 3000 becomes 600; raising the interval to 3600 afterwards does
// not bring the longer countdown back.
TEST_F(RecordsTest, SellingIntervalHasAFloorAndTheCountdownFollowsIt) {
    Framework::AutoSellingSetting s;
    EXPECT_EQ(s.sellingInterval(), 3600);
    EXPECT_EQ(s.remainSeconds(), 3600);
    s.SetSellingInterval(120);
    EXPECT_EQ(s.sellingInterval(), 300);
    s.SetSellingInterval(600);
    s.SetRemainSeconds(3000);
    EXPECT_EQ(s.remainSeconds(), 600);
    s.SetSellingInterval(3600);
    EXPECT_EQ(s.remainSeconds(), 600);  // the shortened countdown was kept
    s.SetSellingInterval(100);
    s.SetRemainSeconds(1000);
    EXPECT_EQ(s.remainSeconds(), 300);
}

TEST_F(RecordsTest, DecorationInstanceIdsStayUniqueWithoutALiveGenerator) {
    std::set<std::string> ids;
    // Five decorations with identical arguments must still get five different ids, so the id
    // cannot be derived from the item and its position alone.
    for (int i = 0; i < 5; ++i) ids.insert(TankDecItem(7547, 0, 0).instanceId);
    EXPECT_EQ(ids.size(), 5u);
    TankDecItem item(7550, 3.5f, -2.0f);
    EXPECT_EQ(item.id, 7550);
    EXPECT_EQ(item.posX, 3.5f);
    EXPECT_EQ(item.posY, -2.0f);
    EXPECT_FALSE(item.flip);
    EXPECT_NE(item.instanceId.find('_'), std::string::npos);
}

}  // namespace
}  // namespace game
