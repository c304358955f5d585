/*
 * Pins down the game's shared rules: fish prices and grades, income tank bonuses, completion
 * rates, colours and mixer levels. Each test writes its inputs into the player, the backpack, a
 * table or a hand-made fish row, then asks the Common singleton and compares the result. Many
 * expected values depend on exact rounding, on whether a step runs in single or double precision,
 * or on the side a boundary falls, so a change that is equal on paper can still fail here. Tests
 * that reuse one tank must clear its fish between cases, because the helper for fish appends while
 * the one for decorations replaces the list.
 */
#include "world/rules/Common.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "framework/config/Consts.h"
#include "tests/framework/model/ModelTestSupport.h"

namespace game {
namespace {

using testing::ModelTest;

class CommonTest : public ModelTest {
protected:
    Common& common = *Common::Instance();

    // The default span of 0 to 100 makes a weight read as a percentage of the span, which keeps
    // the grade thresholds easy to follow.
    static Fg_fish Row(int price, float w0 = 0.0f, float w1 = 100.0f) {
        Fg_fish row;
        row.id = 1;
        row.price = price;
        row.weight = {w0, w1};
        return row;
    }
    void PutInIncomeTank(int id, int count) {
        // Adds a new fish per round, so a count above one gives several fish of the same kind,
        // which is what the bonus steps count.
        for (int i = 0; i < count; ++i) backPack().incomeTank->fishInfos.push_back(Fish(id));
    }
    void PlaceDecorations(std::vector<int> ids) {
        TankDecItemList items;
        for (int id : ids) items.push_back(std::make_shared<TankDecItem>(id, 0.0f, 0.0f));
        backPack().incomeTank->tankDecItems = items;
    }
};

struct PriceCase {
    int price;
    FishScore grade;
    int normal;
    int glitter;
};

TEST_F(CommonTest, GradePricesAreRoundedUpSinglePrecisionProductsAndGlitterTruncatesTheDoubleProduct) {
    // The normal prices fit factors of 1.7, 1.4, 1.2 and 1, rounded up: 7 at grade B is 8.4, so 9.
    // In single precision 100 times 1.2 lands just above 120 and becomes 121. Glitter takes the
    // rounded price times 1.8 and cuts the fraction: 121 gives 217.8, so 217. Grades outside the
    // four give 0.
    const PriceCase cases[] = {
        {100, FishScore::S, 170, 306}, {100, FishScore::A, 140, 252}, {100, FishScore::B, 121, 217},
        {100, FishScore::C, 100, 180}, {7, FishScore::S, 12, 21},      {7, FishScore::A, 10, 18},
        {7, FishScore::B, 9, 16},      {7, FishScore::C, 7, 12},       {10, FishScore::S, 17, 30},
        {10, FishScore::A, 14, 25},    {10, FishScore::B, 12, 21},     {10, FishScore::C, 10, 18},
        {10, static_cast<FishScore>(4), 0, 0}, {10, static_cast<FishScore>(-1), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "price " << c.price << " grade " << static_cast<int>(c.grade));
        Fg_fish row = Row(c.price);
        EXPECT_EQ(common.GetFishIncome(c.grade, row, FishVersion::Normal), c.normal);
        EXPECT_EQ(common.GetFishIncome(c.grade, row, FishVersion::Glitter), c.glitter);
    }
}

TEST_F(CommonTest, AProductBeyondTheIntRangeGivesTheSmallestInt) {
    // 2147483647 times 1.7 is about 3.65 billion, past the int range. The language leaves such a
    // conversion undefined, so a bare cast could not be relied on for this result.
    Fg_fish row = Row(std::numeric_limits<int>::max());
    EXPECT_EQ(common.GetFishIncome(FishScore::S, row, FishVersion::Normal), std::numeric_limits<int>::min());
    EXPECT_EQ(common.GetFishIncome(FishScore::C, row, FishVersion::Glitter), std::numeric_limits<int>::min());
}

TEST_F(CommonTest, WeightsOnTheThresholdsTakeTheLowerGrade) {
    Fg_fish row = Row(10, 0.0f, 100.0f);  // thresholds 48, 80 and 96
    struct Case {
        float weight;
        FishScore grade;
    } cases[] = {
        {0.0f, FishScore::C},   {48.0f, FishScore::C}, {std::nextafter(48.0f, 100.0f), FishScore::B},
        {80.0f, FishScore::B},  {80.5f, FishScore::A}, {96.0f, FishScore::A},
        {std::nextafter(96.0f, 100.0f), FishScore::S}, {100.0f, FishScore::S},
    };
    // A weight must exceed a threshold to earn the better grade: exactly 48 stays C, and the very
    // next float is B.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        EXPECT_EQ(common.GetFishScore(c.weight, row), c.grade);
    }
    Fg_fish noWeights = Row(10);
    // With both ends 0 the three thresholds fall together at 0, so any weight above it jumps
    // straight from C to S. The flat row below does the same at 3.
    noWeights.weight.clear();  // read as 0 and 0
    EXPECT_EQ(common.GetFishScore(0.0f, noWeights), FishScore::C);
    EXPECT_EQ(common.GetFishScore(0.5f, noWeights), FishScore::S);
    Fg_fish flat = Row(10, 3.0f, 3.0f);
    EXPECT_EQ(common.GetFishScore(3.0f, flat), FishScore::C);
    EXPECT_EQ(common.GetFishScore(2.0f, flat), FishScore::C);
    EXPECT_EQ(common.GetFishScore(3.01f, flat), FishScore::S);
}

TEST_F(CommonTest, ThresholdsAreComputedInDoubleFromTheSinglePrecisionSpan) {
    // d = 0.6f - 0.1f; t(0.48) = 0.48 d + w0 in double is 0.34000000149..., just
    // below the float 0.34f (0.34000000357...), which therefore grades B (a
    // threshold in single precision would round to 0.34f and grade it C).
    Fg_fish row = Row(10, 0.1f, 0.6f);
    EXPECT_EQ(common.GetFishScore(0.34f, row), FishScore::B);
    // The next float down is about 0.33999997, so the threshold is caught between two neighbouring
    // floats.
    EXPECT_EQ(common.GetFishScore(std::nextafter(0.34f, 0.0f), row), FishScore::C);
}

TEST_F(CommonTest, IncomeTankBonusCountsKindsRaritiesAndCappedTreasureKinds) {
    player().tankLevel = 40500;  // caps treasure kinds at 1
    // The expected sums fit 1 per fish at rarity 4 and 2 per fish at rarity 5, plus a step for how
    // many share a kind: three fish give 3 + 6, eight give 16 + 12.
    PutInIncomeTank(1003, 3);   // rarity 4: 3 + 6
    EXPECT_EQ(common.GetFishAdd(), 9);

    backPack().incomeTank->fishInfos.clear();
    PutInIncomeTank(2002, 8);  // rarity 5: 16 + 12
    EXPECT_EQ(common.GetFishAdd(), 28);

    backPack().incomeTank->fishInfos.clear();
    PutInIncomeTank(1002, 1);
    // Counts are kept per kind: two fish of one kind would earn a step of 4, but one each of two
    // kinds earns nothing.
    PutInIncomeTank(2001, 1);  // two rarity-3 kinds, one each
    EXPECT_EQ(common.GetFishAdd(), 0);

    // The two fish stay in the tank and still add 0, so the result is the decorations' alone. Even
    // with a cap of 5 it is 2: the repeated 17001 counts once, and 7551 and 18001 add nothing.
    PlaceDecorations({17001, 17001, 17002, 7551, 18001});
    EXPECT_EQ(common.GetFishAdd(), 1);
    player().tankLevel = 40503;  // cap 5
    EXPECT_EQ(common.GetFishAdd(), 2);
}

TEST_F(CommonTest, KindCountBonusFollowsItsSteps) {
    // Indexed by n - 1. The bonus starts at two fish and stays at 12 from the seventh on.
    const int expected[] = {0, 4, 6, 8, 10, 11, 12, 12, 12};
    for (int n = 1; n <= 9; ++n) {
        backPack().incomeTank->fishInfos.clear();
        PutInIncomeTank(1001, n);  // rarity 1 adds nothing
        EXPECT_EQ(common.GetFishAdd(), expected[n - 1]) << n;
    }
}

TEST_F(CommonTest, BonusWithOutputsSplitsTheSameResultByKind) {
    player().tankLevel = 40503;
    PutInIncomeTank(1003, 3);
    PutInIncomeTank(1001, 1);
    PutInIncomeTank(2002, 2);
    PlaceDecorations({17001, 17002});
    engine::OrderedMap<int, int> num, add;
    // Starts at a value no count can have, so the 2 expected later proves the output was written.
    int treasure = -1;
    int total = common.GetFishAdd(num, add, treasure);
    EXPECT_EQ(total, common.GetFishAdd());
    // By part: 1003 gives 3 + 6, the single 1001 nothing, 2002 gives 4 + 4, and the two treasure
    // kinds 1 each, 19 in all.
    EXPECT_EQ(total, 9 + 0 + 8 + 2);
    EXPECT_EQ(num.at(1003), 3);
    EXPECT_EQ(num.at(2002), 2);
    EXPECT_EQ(add.at(1003), 9);
    EXPECT_EQ(add.at(1001), 0);
    EXPECT_EQ(add.at(2002), 8);
    EXPECT_EQ(treasure, 2);
    // Keys come in the order the kinds first appear in the tank, not sorted by id.
    EXPECT_EQ((num.keys()), (std::vector<int>{1003, 1001, 2002}));
}

TEST_F(CommonTest, KindAddGrowsByEightPerKindUpToFortyEight) {
    EXPECT_EQ(common.GetKindAdd(), 0);
    PutInIncomeTank(1001, 2);
    PutInIncomeTank(1002, 1);
    EXPECT_EQ(common.GetKindAdd(), 16);
    // Seven kinds would make 56, so the limit of 48 takes hold.
    for (int id : {1003, 2001, 2002, 13001, 17001}) PutInIncomeTank(id, 1);
    EXPECT_EQ(common.GetKindAdd(), 48);
}

TEST_F(CommonTest, SpotRateIsASinglePrecisionSumOfCaughtOrdinaryFish) {
    std::string fish = "[";
    // Builds eighteen ordinary fish, 1001 to 1018, for one spot; the two rows added after them
    // share the spot but must not change its rate.
    for (int i = 0; i < 18; ++i) fish += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(1001 + i) + R"(, "spot": 2001})";
    fish += R"(, {"id": 13001, "spot": 2001}, {"id": 17001, "spot": 2001}])";
    SetTable("Fg_fish", fish);
    EXPECT_EQ(common.GetSpotCompletionRate(2001), 0.0f);
    for (int i = 0; i < 18; ++i) player().collection.set(1001 + i, Entry(3));
    player().collection.set(13001, Entry(3));
    player().collection.set(17001, Entry(3));
    // Each full entry is worth 1/36 + 3/108, or 1/18, so eighteen make 1 on paper; adding them in
    // single precision leaves the small excess. The exact comparison therefore also fixes how the
    // sum is built up.
    EXPECT_EQ(common.GetSpotCompletionRate(2001), 1.0000004f);
    EXPECT_EQ(common.GetSpotCompletionRate(2002), 0.0f);
    EXPECT_EQ(common.GetAllCompletionRate(), 1.0000004f / 5.0f);
}

TEST_F(CommonTest, RevealedEntriesCountOnlyForTreasures) {
    // A null entry stands for a fish that is revealed but not caught.
    player().collection.set(1001, nullptr);
    player().collection.set(13001, nullptr);
    EXPECT_EQ(common.GetSpotCompletionRate(2001), 0.0f);
    EXPECT_EQ(common.GetMiracleCompletionRate(), 0.0f);
    EXPECT_EQ(common.GetTreasuresCompletionRate(), 0.0f);

    // Shown rows between 17000 and 19000: 17001, 17002, 18001.
    player().collection.set(17001, nullptr);
    EXPECT_FLOAT_EQ(common.GetTreasuresCompletionRate(), 1.0f / 3.0f);
    player().collection.set(17003, Entry(0));  // hidden rows do not count
    player().collection.set(17002, Entry(0));
    player().collection.set(18001, Entry(0));
    // Three of three shown treasures; were the hidden 17003 counted, the rate would be 4/3.
    EXPECT_EQ(common.GetTreasuresCompletionRate(), 1.0f);

    player().collection.set(1002, Entry(1));
    player().collection.set(13001, Entry(0));
    // The entry for 1002 brings 1/36 for the catch and 1/108 for its value of 1. The caught 13001
    // adds nothing here but does raise the miracle rate.
    EXPECT_FLOAT_EQ(common.GetSpotCompletionRate(2001), 0.027777778f + 1.0f / 108.0f);
    EXPECT_FLOAT_EQ(common.GetMiracleCompletionRate(), 0.1f);
}

TEST_F(CommonTest, TreasureRateWithoutTreasureRowsIsNotANumber) {
    SetTable("Fg_fish", R"([{"id": 1001, "spot": 2001}, {"id": 19901}])");
    // Neither row lies between 17000 and 19000, so the rate is 0 divided by 0. Callers need isnan
    // to detect it, as NaN does not even equal itself.
    EXPECT_TRUE(std::isnan(common.GetTreasuresCompletionRate()));
}

TEST_F(CommonTest, ColoursFollowRarityAndGrade) {
    const Consts& c = *Consts::Instance();
    auto rare6 = Fish(13001);
    EXPECT_EQ(common.GetDarkTextColorByFisnInfo(*rare6), c.RARE_COLOR_TEXT_DARK_6);
    EXPECT_EQ(common.GetDarkTextColorByFisnInfo(6), c.RARE_COLOR_TEXT_DARK_6);
    EXPECT_EQ(common.GetColorByFisnInfo(*rare6), (ColorRGBA{1, 1, 1, 1}));
    EXPECT_EQ(common.GetLightTextColorByFisnInfo(*rare6), c.RARE_COLOR_TEXT_LIGHT_6);
    EXPECT_EQ(common.GetColorByFisnInfo(*Fish(1003)), c.RARE_COLOR_4);
    // Out of range the two ends differ: 0 falls back to the colour of rarity 1, while 7 gives
    // plain white.
    EXPECT_EQ(common.GetDarkTextColorByFisnInfo(0), c.RARE_COLOR_TEXT_DARK_1);
    EXPECT_EQ(common.GetDarkTextColorByFisnInfo(7), (ColorRGBA{1, 1, 1, 1}));
    EXPECT_EQ(common.GetQualityTextColorByFishScore(FishScore::S), c.QUALITY_COLOR_TEXT_5);
    EXPECT_EQ(common.GetQualityTextColorByFishScore(FishScore::A), c.QUALITY_COLOR_TEXT_3);
    EXPECT_EQ(common.GetQualityTextColorByFishScore(FishScore::B), c.QUALITY_COLOR_TEXT_2);
    EXPECT_EQ(common.GetQualityTextColorByFishScore(FishScore::C), c.QUALITY_COLOR_TEXT_1);
}

TEST_F(CommonTest, VolumeMapsOntoMinusTwentyToZeroWithSilenceAtTheBottom) {
    std::vector<std::pair<std::string, float>> set;
    Common::SetMixerSink([&](const std::string& name, float level) { set.emplace_back(name, level); });
    common.SetVolume("Master", 0.0f);
    common.SetVolume("BGM", 0.5f);
    common.SetVolume("SEM", 1.0f);
    common.SetVolume("EMM", 1.5f);
    // The sink holds a reference to the local list, so it is removed before the ASSERT, which
    // could leave the test early.
    Common::SetMixerSink(nullptr);
    ASSERT_EQ(set.size(), 4u);
    // Levels follow 20 times the volume minus 20, so 0.5 gives -10, and 1.5 gives +10 because
    // nothing clamps the top. Zero is the exception, going to -80 instead of -20.
    EXPECT_EQ(set[0], (std::pair<std::string, float>{"Master", -80.0f}));
    EXPECT_EQ(set[1], (std::pair<std::string, float>{"BGM", -10.0f}));
    EXPECT_EQ(set[2], (std::pair<std::string, float>{"SEM", 0.0f}));
    EXPECT_EQ(set[3], (std::pair<std::string, float>{"EMM", 10.0f}));
}

}  // namespace
}  // namespace game
