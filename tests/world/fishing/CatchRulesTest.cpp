// The catch rules: pool weights, the pick, weight rolls, glitter, lift time,
// success, the catch count and trash. Draws are checked against a copy of the
// shared generator taken just before the rule runs.
#include <fmt/format.h>

#include "tests/world/fishing/FishingTestSupport.h"

namespace game::testing {
namespace {

// Pins down the numeric rules behind a cast by building small config tables, setting the player's
// levels and items, and comparing each rule's result with hand-worked numbers. The helpers write
// fish, spot and upgrade rows for the cases, and the tests then call the static rule functions on
// Game directly, without a running scene. Where a rule is random, a copy of the shared generator
// is taken right before the call, so the test can repeat the same draws and predict the exact
// outcome. Tables and player state have to be in place before the rule runs, and looped cases
// reset what an earlier case left behind.
class CatchRulesTest : public FishingTest {
protected:
    // Spot 2001 with one fish row (base weight `base`) and no task items.
    void OneFishSpot(const std::string& fishFields, int base = 100, int id = 10001) {
        SetTable("Fg_fish", fmt::format(R"([{{"id": {}, "weight": [1.0, 3.0], {}}}, {{"id": 18001, "rare": 2, "weight": [1, 1]}}])", id,
                                        fishFields));
        SetTable("Fg_spot", fmt::format(R"([{{"id": 2001, "spot_fishable": [[{}, {}]], "task_item": [[18001, 40]],
                                              "weather": [[1, 1]], "bait_usable": [3001, 3002], "initial_friend": 8021}}])",
                                        id, base));
    }
    // The upgrade rows in use: casting distance, strength, size (value and further
    // effects), each call at new levels (the player model keeps the rows of its levels).
    void Properties(int distance, std::vector<int> distanceBonus, int strength = 10, std::vector<int> strengthBonus = {0, 0},
                    int size = 20, std::vector<int> sizeBonus = {0, 0}) {
        // A fresh level gives fresh row ids on each call, for example 40101, 40201 and 40401 on
        // the first. Reusing an id would leave the values of the previous case in effect, because
        // the player model holds on to the rows it has looked up.
        const int level = ++levels_;
        SetTable("Fg_property", fmt::format(R"([{{"id": {}, "value": {}, "attached_value": [{}]}},
                                                {{"id": {}, "value": {}, "attached_value": [{}]}},
                                                {{"id": {}, "value": {}, "attached_value": [{}]}}])",
                                            40100 + level, distance, fmt::join(distanceBonus, ","), 40200 + level, strength,
                                            fmt::join(strengthBonus, ","), 40400 + level, size, fmt::join(sizeBonus, ",")));
        player().distanceLevel = 40100 + level;
        player().strengthLevel = 40200 + level;
        player().sizeLevel = 40400 + level;
    }
    // Asks for the pool without task items, so the single fish of OneFishSpot is expected to stand
    // alone. The size check does not stop the test, hence -1 for an empty pool: the caller then
    // reports a wrong weight instead of reading past the end.
    int PoolWeight(int baitId) {
        auto bait = ModelConfig::Row<Fg_bait>(baitId);
        int total = 0;
        FishPool pool = Game::GetAllFishInPool(bait.get(), total, false);
        EXPECT_EQ(pool.size(), 1u);
        return pool.empty() ? -1 : pool[0].weight;
    }
    FishRow Fish(int id) { return ModelConfig::Fish(id); }
    // Returned by value, so drawing from the result leaves the shared generator where it was. Take
    // the copy directly before the rule under test; a shared draw in between would shift the
    // prediction.
    static engine::Rng Draws() { return engine::Random::Shared(); }

private:
    int levels_ = 0;
};

struct PoolCase {
    const char* name;
    int id;
    std::string fish;  // row fields besides id and weight
    int castDistance;
    // Effects in ten-thousandths, so 1000 adds 10 %. Which of the four applies depends on the
    // rarity of the fish: 5 reads the first, 4 the second, 3 the third and 6 the fourth.
    std::vector<int> distanceBonus;
    int bait;
    std::vector<int> items;
    int goals;  // -1: not in the catalogue
    int expected;
    // Last and defaulted, so that a case gives a base weight only when its rounding needs a
    // special one.
    int base = 100;
};

TEST_F(CatchRulesTest, PoolWeightsFollowDistanceWeatherTimeBaitBoostAndRarity) {
    const std::string far = R"("rare": 1, "max_distance": 30, "bait": [3002])";
    // The factors apply in sequence. Each unit short of max_distance costs 5 %, down to 1 %; a
    // wrong weather or time band leaves a quarter; a bait not taken leaves a fifth. Boosts come
    // last and are summed before multiplying: 50 x (1 + 0.1 + 0.1) = 60 for rarity 4. With bait
    // 3008 the weight 12 loses 12 / 5 = 2 four times over, giving 8 and not 9.6. Item 6024 alone
    // is worth 5 %, so 10 becomes 10.5 and rounds to the even 10.
    const std::vector<PoolCase> cases = {
        {"within reach keeps its base", 10001, R"("rare": 1, "max_distance": 10, "bait": [3002])", 20, {0, 0, 0, 0}, 3002, {}, -1, 100},
        {"ten units short loses half", 10001, far, 20, {0, 0, 0, 0}, 3002, {}, -1, 50},
        {"the loss stops at one percent", 10001, R"("rare": 1, "max_distance": 200, "bait": [3002])", 0, {0, 0, 0, 0}, 3002, {}, -1, 1},
        {"both boost items on a new fish", 10001, far, 20, {0, 0, 0, 0}, 3002, {6024, 6026}, -1, 55},
        {"rarity 4 adds the distance row's second effect", 10001, R"("rare": 4, "max_distance": 30, "bait": [3002])", 20,
         {0, 1000, 0, 0}, 3002, {6024, 6026}, -1, 60},
        {"rarity 3 adds the third effect", 10001, R"("rare": 3, "max_distance": 10, "bait": [3002])", 20, {0, 0, 1000, 0}, 3002, {}, -1, 110},
        {"rarity 5 adds the first effect", 10001, R"("rare": 5, "max_distance": 10, "bait": [3002])", 20, {2000, 0, 0, 0}, 3002, {}, -1, 120},
        {"rarity 6 adds the fourth effect", 10001, R"("rare": 6, "max_distance": 10, "bait": [3002])", 20, {0, 0, 0, 500}, 3002, {}, -1, 105},
        {"out of its weather keeps a quarter", 10001, R"("rare": 1, "max_distance": 30, "weather_limit": [2, 3], "bait": [3002])", 20,
         {0, 0, 0, 0}, 3002, {}, -1, 12},
        {"in its weather keeps all", 10001, R"("rare": 1, "max_distance": 10, "weather_limit": [1], "bait": [3002])", 20,
         {0, 0, 0, 0}, 3002, {}, -1, 100},
        {"out of its time band keeps a quarter", 10001, R"("rare": 1, "max_distance": 10, "time_limit": [[1, 4]], "bait": [3002])", 20,
         {0, 0, 0, 0}, 3002, {}, -1, 25},
        {"in its time band keeps all", 10001, R"("rare": 1, "max_distance": 10, "time_limit": [[2]], "bait": [3002])", 20,
         {0, 0, 0, 0}, 3002, {}, -1, 100},
        {"a bait it does not take leaves a fifth", 10001, R"("rare": 1, "max_distance": 10, "bait": [3003])", 20, {0, 0, 0, 0}, 3002, {},
         -1, 20},
        {"bait 3008 leaves four fifths", 10001, R"("rare": 1, "max_distance": 10, "bait": [3003])", 20, {0, 0, 0, 0}, 3008, {}, -1, 80},
        {"bait 3008 rounds the fifth down first", 10001, R"("rare": 1, "max_distance": 30, "weather_limit": [2], "bait": [3003])", 20,
         {0, 0, 0, 0}, 3008, {}, -1, 8},
        {"no bait list attracts nothing", 10001, R"("rare": 1, "max_distance": 10, "bait": [])", 20, {0, 0, 0, 0}, 3002, {}, -1, 20},
        {"two goals still boosted", 10001, far, 20, {0, 0, 0, 0}, 3002, {6024, 6026}, 2, 55},
        {"three goals complete the entry", 10001, far, 20, {0, 0, 0, 0}, 3002, {6024, 6026}, 3, 50},
        {"a miracle fish is complete with one goal", 13001, far, 20, {0, 0, 0, 0}, 3002, {6024, 6026}, 1, 50},
        {"a miracle fish without goals is boosted", 13001, far, 20, {0, 0, 0, 0}, 3002, {6024, 6026}, 0, 55},
        {"a treasure is complete once caught", 17001, far, 20, {0, 0, 0, 0}, 3002, {6024, 6026}, 0, 50},
        // Halves go to the even neighbour exactly: 180 out of its weather keeps 45, boosted 45 x 1.1 = 49.5.
        {"a boosted half rounds up to even", 10010, R"("rare": 3, "max_distance": 10, "weather_limit": [3], "bait": [3003])", 13,
         {0, 0, 0, 0}, 3003, {6024, 6026}, -1, 50, 180},
        // 30 not taken by the bait keeps 6; 6 x (1 + 0.1 + 0.15) = 7.5.
        {"a half with the rarity bonus rounds to even", 10017, R"("rare": 5, "max_distance": 22, "bait": [3004])", 85,
         {1500, 2000, 2500, 1000}, 3003, {6024, 6026}, -1, 8, 30},
        {"a half above an even number rounds down", 10001, R"("rare": 1, "max_distance": 10, "bait": [3002])", 20, {0, 0, 0, 0}, 3002,
         {6024}, -1, 10, 10},
        // 1 - 0.05 x 9 = 0.55 of 100 is 55 exactly, not a hair below.
        {"a distance share is taken exactly", 10001, R"("rare": 1, "max_distance": 29, "bait": [3002])", 20, {0, 0, 0, 0}, 3002, {}, -1,
         55},
    };
    SetGameHour(12);  // band 2
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OneFishSpot(c.fish, c.base, c.id);
        Properties(c.castDistance, c.distanceBonus);
        // Items and catalogue entries outlive a case, so both are cleared before the new ones go
        // in. Otherwise a boost from one case would raise the weights of the next.
        backPack().propHold.clear();
        for (int item : c.items) backPack().propHold.set(item, 1);
        player().collection.clear();
        // No entry and an entry with 0 goals are different states: a treasure with 0 goals already
        // counts as complete and loses the boost, while an absent one would not be caught yet.
        if (c.goals >= 0) player().collection.set(c.id, Entry(c.goals));
        EXPECT_EQ(PoolWeight(c.bait), c.expected);
    }
}

TEST_F(CatchRulesTest, TimeBandsOfTheGameHour) {
    // First and last hours of the bands, plus midnight. Band 4 wraps around the day, from 21
    // through 3, so it can't be tested as a single rising range.
    const std::vector<std::pair<int, int>> bands = {{4, 1}, {8, 1}, {9, 2}, {15, 2}, {16, 3}, {20, 3}, {21, 4}, {0, 4}, {3, 4}};
    for (auto [h, band] : bands) EXPECT_EQ(Game::TimeBandOf(h), band) << "hour " << h;
}

TEST_F(CatchRulesTest, TaskItemsJoinThePoolOnlyWhenAskedForAndNotWithTheFreeBait) {
    OneFishSpot(R"("rare": 1, "max_distance": 10, "bait": [3002])");
    Properties(20, {0, 0, 0, 0});
    // Replaces the rows from OneFishSpot to give the task item a max_distance of 20, equal to the
    // casting distance, so its base weight of 40 arrives without a distance loss. The spot row
    // with the task item stays in place.
    SetTable("Fg_fish", R"([{"id": 10001, "rare": 1, "max_distance": 10, "bait": [3002]},
                           {"id": 18001, "rare": 2, "max_distance": 20}])");
    MapInfo& map = *maps().curMapInfo();
    auto bait = ModelConfig::Row<Fg_bait>(3002);
    int total = 0;

    // The spot lists 18001 as a task item, but that alone is not enough: the map must also hold it
    // in taskFishs.
    map.taskFishs = {};
    EXPECT_EQ(Game::GetAllFishInPool(bait.get(), total, true).size(), 1u) << "not asked for";

    map.taskFishs = {18001};
    FishPool pool = Game::GetAllFishInPool(bait.get(), total, true);
    ASSERT_EQ(pool.size(), 2u);
    EXPECT_EQ(pool[1].fish->id, 18001);
    EXPECT_EQ(pool[1].weight, 40) << "no weather, time, bait, boost or rarity rule";
    EXPECT_EQ(total, 140);
    // Now 80 units short. Task items bottom out at 3 % rather than the 1 % of ordinary fish, which
    // would have left 0.4 and so no weight at all.
    SetTable("Fg_fish", R"([{"id": 10001, "rare": 1, "max_distance": 10, "bait": [3002]},
                           {"id": 18001, "rare": 2, "max_distance": 100}])");
    EXPECT_EQ(Game::GetAllFishInPool(bait.get(), total, true)[1].weight, 1) << "40 x 3 %, truncated";
    EXPECT_EQ(Game::GetAllFishInPool(bait.get(), total, false).size(), 1u) << "the mini-game leaves task items out";

    map.unlockNpc.find(802)->get()->specialDialog = 5;
    EXPECT_EQ(Game::GetAllFishInPool(bait.get(), total, true).size(), 1u) << "its NPC has a story to tell first";
    // Put back to 0 so that the next check can fail or pass on the bait alone.
    map.unlockNpc.find(802)->get()->specialDialog = 0;

    // The bait passed in is still 3002. The exclusion therefore follows the player's current bait
    // and not the argument.
    player().baitId = 3001;
    EXPECT_EQ(Game::GetAllFishInPool(bait.get(), total, true).size(), 1u) << "the free bait catches no task items";
}

TEST_F(CatchRulesTest, APickWalksThePoolAndAPoolWithoutWeightYieldsNoFish) {
    // Entries without weight surround the one with weight 3, so a draw of 0 must step over the
    // first entry and a high draw must not run on to the last.
    FishPool pool = {{Fish(10001), 0}, {Fish(10002), 3}, {Fish(10003), 0}};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Game::GetFishByWeight(pool, 3)->id, 10002);

    pool = {{Fish(10001), 2}, {Fish(10002), 3}};
    engine::Rng draws = Draws();
    // The total passed to the pick has to be the sum of the weights, here 2 + 3. Draws 0 and 1
    // fall to the first fish, draws from 2 on to the second.
    const int r = draws.Range(0, 5);
    EXPECT_EQ(Game::GetFishByWeight(pool, 5)->id, r < 2 ? 10001 : 10002);

    // A total of 0 gives a null row whether the pool holds weightless fish or nothing, so callers
    // need to handle null.
    EXPECT_EQ(Game::GetFishByWeight({{Fish(10001), 0}, {Fish(10002), 0}}, 0), nullptr);
    EXPECT_EQ(Game::GetFishByWeight({}, 0), nullptr);

    // Base weights that truncate to 0 far out of reach.
    SetTable("Fg_spot", R"([{"id": 2001, "spot_fishable": [[10001, 1], [10002, 50]], "weather": [[1, 1]], "initial_friend": 8021}])");
    SetTable("Fg_fish", R"([{"id": 10001, "max_distance": 100}, {"id": 10002, "max_distance": 100}])");
    // Starts at -1 to show that the pool function sets the total itself rather than leaving or
    // adding to the caller's value.
    int total = -1;
    pool = Game::GetAllFishInPool(ModelConfig::Row<Fg_bait>(3002).get(), total, false);
    // Weightless fish stay in the pool: 50 x 1 % = 0.5 ends as 0, yet the entry is kept. An empty
    // check on the pool is thus no substitute for checking the total.
    EXPECT_EQ(pool.size(), 2u);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(Game::GetFishByWeight(pool, total), nullptr);
}

TEST_F(CatchRulesTest, WeightRollsReachUpWithSizeAndTheOfflineFloorRisesWithTheCatches) {
    SetTable("Fg_fish", R"([{"id": 10001, "weight": [1.0, 3.0], "weight_difficulty": 10}])");
    // The size bonus stretches the top weight and the reach decides how far up the range a roll
    // can go: 1 + (3 x 1.2 - 1) x 40 / 100 = 2.04, the upper bound checked below.
    Properties(5, {0, 0, 0, 0}, 10, {0, 0}, 50, {0, 2000});  // size 50 - 10 = 40, bonus 20 %
    const FishRow row = Fish(10001);
    const Fg_fish& fish = *row;
    // Starting values lie outside the possible rolls on the opposite side, so the first roll
    // replaces both.
    float low = 10, high = 0;
    for (int i = 0; i < 400; ++i) {
        const float w = Game::GetSceneFishWeight(fish);
        low = std::min(low, w);
        high = std::max(high, w);
        EXPECT_FLOAT_EQ(w, std::nearbyint(w * 10000.0f) / 10000.0f) << "four decimals";
    }
    EXPECT_GE(low, 1.0f);
    EXPECT_LE(high, 2.04f + 1e-6f);
    // The full range is 1.04 wide. A spread above 0.9 over 400 rolls shows that they use the range
    // and do not cluster at one end.
    EXPECT_GT(high - low, 0.9f);

    // Without a catalogue entry the offline roll has no floor.
    const float upper = 1.0f + (3.0f * (1.0f + 0.2f) - 1.0f) * 40.0f / 100.0f;
    // One float draw between the lower and upper weight, then rounding to four decimals; the
    // prediction repeats the steps in that order.
    engine::Rng draws = Draws();
    EXPECT_FLOAT_EQ(Game::GetFishRealWeight(fish), std::nearbyint(draws.Range(1.0f, upper) * 10000.0f) / 10000.0f);

    // With 0 goals and 55 as its second value the entry lifts the floor to 1.4. The upper bound
    // stays 2.04, so just the low rolls disappear.
    player().collection.set(10001, Entry(0, 55));
    for (int i = 0; i < 200; ++i) {
        const float w = Game::GetFishRealWeight(fish);
        EXPECT_GE(w, 1.4f - 1e-6f);
        EXPECT_LE(w, 2.04f + 1e-6f);
    }
    // A fish that already reached its weight goal gets no floor.
    player().collection.find(10001)->get()->goalsCompleted.add(FishGoals::WeightReached);
    draws = Draws();
    EXPECT_FLOAT_EQ(Game::GetFishRealWeight(fish), std::nearbyint(draws.Range(1.0f, upper) * 10000.0f) / 10000.0f);

    // A small size reach counts as 20 %.
    Properties(5, {0, 0, 0, 0}, 10, {0, 0}, 10, {0, 0});
    draws = Draws();
    EXPECT_FLOAT_EQ(Game::GetSceneFishWeight(fish),
                    std::nearbyint(draws.Range(1.0f, 1.0f + (3.0f - 1.0f) * 20.0f / 100.0f) * 10000.0f) / 10000.0f);
}

struct GlitterCase {
    int id;
    int sizeValue;
    int weightDifficulty;
    int sizeBonus;
    int chance;  // in 10000; -1: no draw at all
};

TEST_F(CatchRulesTest, GlitterChanceComesFromSizeAndOnlyOrdinaryFishGlitter) {
    // The reach is size minus weight difficulty, held between 12 and 100, and each point is worth
    // 5 in 10000 on top of the bonus: 15 - 10 = 5 counts as 12 and gives 60. Ids 12999 and 13000
    // mark the edge between fish that can glitter and those that can't.
    const std::vector<GlitterCase> cases = {
        {10001, 40, 10, 100, 250},   // 100 + 30 x 50 / 10
        {10001, 15, 10, 0, 60},      // a reach below 12 counts as 12
        {10001, 300, 0, 0, 500},     // at most 100
        {12999, 40, 10, 100, 250},
        {13000, 40, 10, 100, -1},
        {18001, 40, 10, 100, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        SetTable("Fg_fish", fmt::format(R"([{{"id": {}, "weight_difficulty": {}}}])", c.id, c.weightDifficulty));
        Properties(5, {0, 0, 0, 0}, 10, {0, 0}, c.sizeValue, {c.sizeBonus, 0});
        for (int i = 0; i < 50; ++i) {
            engine::Rng draws = Draws();
            const bool glitter = Game::IsRarityFish(*Fish(c.id));
            if (c.chance < 0) {
                EXPECT_FALSE(glitter);
                // Equal next numbers prove that the shared generator did not move. The comparison
                // itself advances it by one, which does no harm since the next round takes a new
                // copy.
                EXPECT_EQ(draws.NextU32(), engine::Random::Shared().NextU32()) << "no draw";
            } else {
                EXPECT_EQ(glitter, draws.Range(0, 10000) < c.chance);
            }
        }
    }
}

struct JudgeCase {
    const char* name;
    int rare;
    int relativeDiff;
    int strengthBonus;
    int bait;
    int chance;  // per mille
};

TEST_F(CatchRulesTest, SuccessRollAndTheFirstEightFishAlwaysSucceed) {
    // The strength bonus counts in ten-thousandths while the chance is per mille, so 200 adds 20.
    // It goes on top of the 900 limit, giving 920, but the free bait's limit of 400 comes after it
    // and swallows a bonus of 300.
    const std::vector<JudgeCase> cases = {
        {"rarity 4 a little too strong", 4, -12, 300, 3002, 630},
        {"the free bait caps the chance", 4, -12, 300, 3001, 400},
        {"far stronger rod, no limits", 1, 35, 0, 3002, 900},
        {"far stronger rod with bonus", 1, 35, 200, 3002, 920},
        {"hopeless fight stops at 25 %", 5, -80, 0, 3002, 250},
        {"rarity above 5 counts as 5", 6, 0, 0, 3002, 660},
    };
    // Eight catches are the point at which the guaranteed success ends; with fewer, the rolls
    // below would not decide anything.
    maps().curMapInfo()->StoreTotalFishesCaught(8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Properties(5, {0, 0, 0, 0}, 10, {0, c.strengthBonus});
        // Strength is 10 in these cases, so the difficulty is worked back from the wanted
        // difference: -12 needs difficulty 22, and 35 needs -25.
        SetTable("Fg_fish", fmt::format(R"([{{"id": 10001, "rare": {}, "difficulty": {}}}])", c.rare, 10 - c.relativeDiff));
        // JudgeResult takes no bait argument and reads this static instead, so it must be set for
        // each case before the roll.
        Game::baitCfg = ModelConfig::Row<Fg_bait>(c.bait);
        int diff = 0;
        // Supplies the strength difference as a by-product of the lift time, and that value is
        // what JudgeResult expects as its second argument.
        Game::GetRodLiftTime(*Fish(10001), diff);
        EXPECT_EQ(diff, c.relativeDiff);
        for (int i = 0; i < 40; ++i) {
            engine::Rng draws = Draws();
            bool result = false;
            Game::JudgeResult(*Fish(10001), diff, result);
            EXPECT_EQ(result, draws.Range(0, 1000) < c.chance);
        }
    }
    // Seven fish caught over all maps (trash does not count): every cast succeeds.
    maps().curMapInfo()->StoreTotalFishesCaught(7);
    maps().curMapInfo()->totalTrashCaught = 50;
    SetTable("Fg_fish", R"([{"id": 10001, "rare": 5, "difficulty": 200}])");
    for (int i = 0; i < 100; ++i) {
        bool result = false;
        Game::JudgeResult(*Fish(10001), -190, result);
        EXPECT_TRUE(result);
    }
    EXPECT_TRUE(LogHas("成功！"));
}

TEST_F(CatchRulesTest, LiftTimeByStrengthAgainstDifficulty) {
    // Both sides of each step: 30 and above takes 1 s, 0 to 29 takes 10 s, -30 to -1 takes 20 s,
    // and anything lower 30 s.
    const std::vector<std::pair<int, float>> table = {{30, 1}, {45, 1}, {29, 10}, {0, 10}, {-1, 20}, {-30, 20}, {-31, 30}};
    for (auto [d, seconds] : table) {
        SetTable("Fg_fish", fmt::format(R"([{{"id": 10001, "difficulty": {}}}])", 10 - d));
        int diff = 0;
        EXPECT_EQ(Game::GetRodLiftTime(*Fish(10001), diff), seconds) << "d " << d;
        EXPECT_EQ(diff, d);
    }
}

TEST_F(CatchRulesTest, CatchCountAndTrashDraws) {
    // With neither item held the count is 1 and the generator stays untouched, so owning an item
    // changes later random results as well.
    engine::Rng draws = Draws();
    EXPECT_EQ(Game::GetMultipleFishNum(), 1);
    EXPECT_EQ(draws.NextU32(), engine::Random::Shared().NextU32()) << "no items, no draws";

    backPack().propHold.set(6014, 1);
    backPack().propHold.set(6022, 1);
    int seen[4] = {};
    for (int i = 0; i < 2000; ++i) {
        draws = Draws();
        // Each item has its own 5 % draw and adds one fish, in this order. Either alone gives 2
        // and both together 3, which 2000 rounds reach about 2000 x 0.05 x 0.05 = 5 times. The
        // array has four slots so that the count can serve as the index.
        int expected = draws.Value() < 0.05f ? 2 : 1;
        if (draws.Value() < 0.05f) expected += 1;
        const int n = Game::GetMultipleFishNum();
        EXPECT_EQ(n, expected);
        seen[n] += 1;
    }
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[3], 0);

    for (int i = 0; i < 500; ++i) {
        draws = Draws();
        const float r1 = draws.Value();
        const float r2 = draws.Value();
        // Both draws are made each time, even when the second one decides for 19990. The first is
        // spread over four ids, 0.5 giving 19903, and the upper clamp keeps a draw of exactly 1
        // from producing 19905.
        const int expected = r2 < 0.006f ? 19990 : std::min(19901 + static_cast<int>(r1 * 4), 19904);
        FishInfoPtr trash = Game::MakeTrashInfo();
        EXPECT_EQ(trash->fishCfgId, expected);
        EXPECT_TRUE(trash->isTrash);
        EXPECT_EQ(trash->fishVersion, FishVersion::Normal);
    }
}

TEST_F(CatchRulesTest, CatchRecordsOfTaskItemsNeverGlitter) {
    FishInfoPtr fish = Game::GetFishInfo(*Fish(10001), 1.25f, true);
    EXPECT_EQ(fish->fishVersion, FishVersion::Glitter);
    EXPECT_FLOAT_EQ(fish->weight, 1.25f);
    // Glitter is requested here too, but the record drops it for 18001. The guard therefore sits
    // in the record as well as in the glitter roll.
    EXPECT_EQ(Game::GetFishInfo(*Fish(18001), 1.0f, true)->fishVersion, FishVersion::Normal);
}

}  // namespace
}  // namespace game::testing
