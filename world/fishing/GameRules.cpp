// The catch rules: which fish bites, its weight, glitter, lift time, success,
// how many come up and which trash a failure brings. Every draw uses the shared
// generator; the order of draws of a cast is: pool (weather lookups reseed),
// pick, weight, glitter; later the success draw; then the extra-catch draws or
// the two trash draws.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/util/Random.h"
#include "framework/config/Consts.h"
#include "framework/core/Log.h"
#include "world/fishing/FishingModel.h"
#include "world/fishing/FishingClock.h"
#include "world/fishing/Game.h"

namespace game {
using namespace fishing;

namespace {

// The chance (per mille) that a hooked fish stays on the line: 960 less 60 a rarity step (up to
// five steps); a rod short of the fish's difficulty loses 10 a point, kept within 250..1000; the
// free bait holds at most 400; the first eight catches of a player always stay on.
constexpr int kHoldBase = 960, kHoldLossPerRarity = 60, kHoldRarityCap = 5, kHoldLossPerShortPoint = 10;
constexpr int kHoldFloor = 250, kHoldCeiling = 1000, kHoldFreeBaitCap = 400, kAlwaysHeldCatches = 8;

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// numerator / denominator (denominator > 0) rounded to the nearest integer,
// halves to even, worked in integers so a half is always seen as a half.
int64_t DivideHalfEven(int64_t numerator, int64_t denominator) {
    int64_t quotient = numerator / denominator;
    int64_t rest = numerator % denominator;
    if (rest < 0) {
        rest += denominator;
        --quotient;
    }
    const int64_t twice = 2 * rest;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) ++quotient;
    return quotient;
}

int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Rounded to 4 decimals, halves to even.
float RoundWeight(float weight) { return std::nearbyint(weight * 10000.0f) / 10000.0f; }

// A catalogue entry counts as complete: ordinary fish with 3 goals, miracle
// fish with 1, everything from 14000 on as soon as it was caught.
bool IsCatalogueComplete(int fishId) {
    const auto* entry = Player().collection.find(fishId);
    if (!entry || !*entry) return false;
    const size_t goals = (*entry)->goalsCompleted.size();
    if (Consts::IsOrdinaryFish(fishId)) return goals >= 3;
    if (fishId <= Consts::MIRACLE_FISH_LAST) return goals >= 1;
    return true;
}

// The part of a base weight a fish keeps when it swims farther out than the rod
// casts: the share 1 - (loss / 100) x shortfall, never below floorPercent / 100,
// of the base, truncated. Shares are counted in hundredths so none is lost to rounding.
int DistanceWeight(int base, int maxDistance, int castDistance, int floorPercent) {
    const int64_t loss = ConstValue(Consts::CONST_DISTANCE_LOSS);
    const int64_t shortfall = std::max<int64_t>(0, int64_t{maxDistance} - castDistance);
    const int64_t sharePercent = std::max<int64_t>(100 - loss * shortfall, floorPercent);
    return ClampToInt(sharePercent * base / 100);
}

// The rarity bonus of the casting distance row, in 1/10000: rarity 3, 4, 5, 6
// use the row's further effects 2, 1, 0, 3.
int RarityBonus(int rare, const PropertyView& distance) {
    switch (rare) {
        case 3: return distance.attached(2);
        case 4: return distance.attached(1);
        case 5: return distance.attached(0);
        case 6: return distance.attached(3);
        default: return 0;
    }
}

// The weight roll between w0 + floorRaise and the reachable upper end.
float RollWeight(const Fg_fish& fishCfg, float floorRaise) {
    const PropertyView size{Player().sizeCfg()};
    const float w0 = fishCfg.MinWeight();
    const float w1 = fishCfg.MaxWeight();
    const float s = static_cast<float>(size.attached(1)) / 10000.0f;
    const int k = std::max(std::min(size.value() - fishCfg.weight_difficulty, 100), 20);
    const float upper = w0 + (w1 * (1.0f + s) - w0) * static_cast<float>(k) / 100.0f;
    return RoundWeight(engine::Random::Range(w0 + floorRaise, upper));
}

}  // namespace

FishPool Game::GetAllFishInPool(const Fg_bait* bait, int& allWeight, bool task) {
    allWeight = 0;
    FishPool pool;
    MapInfo* map = CurMap();
    auto spot = map ? map->mapCfg() : nullptr;
    if (!spot) return pool;
    const PropertyView distance{Player().distanceCfg()};
    const auto& props = BackPack().propHold;

    for (const auto& pair : spot->spot_fishable) {
        if (pair.size() < 2) continue;
        FishRow fish = ModelConfig::Fish(pair[0]);
        if (!fish) continue;
        int w = DistanceWeight(pair[1], fish->max_distance, distance.value(), 1);
        if (!IsInCurWeather(*fish) || !IsInCurTime(*fish)) w = w / 4;
        if (!IsFishInBaitData(bait, *fish)) {
            w = (bait && bait->id == Consts::BAIT_MILD_PENALTY) ? (w / 5) * 4 : w / 5;
        }
        // The boost factor in 1/10000: 5 % per boost item on a fish not yet complete, plus the rarity bonus.
        int64_t boost = 10000;
        if (!IsCatalogueComplete(fish->id)) {
            if (props.contains(Consts::ITEM_GOAL_BOOST_1)) boost += 500;
            if (props.contains(Consts::ITEM_GOAL_BOOST_2)) boost += 500;
        }
        boost += RarityBonus(fish->rare, distance);
        const int weight = ClampToInt(DivideHalfEven(boost * w, 10000));
        pool.push_back({fish, weight});
        allWeight += weight;
    }

    if (task && Player().baitId != Consts::FREE_BAIT) {
        for (const auto& pair : spot->task_item) {
            if (pair.size() < 2) continue;
            const int id = pair[0];
            if (!Contains(map->taskFishs, id)) continue;
            const auto* npc = map->unlockNpc.find(id % 100 + Consts::MERCHANT_NPC);
            if (npc && *npc && (*npc)->specialDialog != 0) continue;
            FishRow item = ModelConfig::Fish(id);
            if (!item) continue;
            const int weight = DistanceWeight(pair[1], item->max_distance, distance.value(), 3);
            pool.push_back({item, weight});
            allWeight += weight;
        }
    }
    return pool;
}

FishRow Game::GetFishByWeight(const FishPool& pool, int allWeight) {
    const int r = engine::Random::Range(0, allWeight);
    int sum = 0;
    for (const auto& entry : pool) {
        sum += entry.weight;
        if (sum > r) return entry.fish;
    }
    return nullptr;
}

bool Game::IsInCurWeather(const Fg_fish& fishCfg) {
    if (fishCfg.WeatherLimitAt(0) == 0) return true;
    MapInfo* map = CurMap();
    auto spot = map ? map->mapCfg() : nullptr;
    if (!spot) return false;
    return Contains(fishCfg.weather_limit, WeatherOf(*spot));
}

bool Game::IsInCurTime(const Fg_fish& fishCfg) {
    if (fishCfg.TimeLimitAt(0) == 0) return true;
    return Contains(fishCfg.TimeBands(), TimeBandOf(GameHour()));
}

bool Game::IsFishInBaitData(const Fg_bait* bait, const Fg_fish& fishCfg) {
    return bait && Contains(fishCfg.bait, bait->id);
}

int Game::TimeBandOf(int gameHour) {
    if (gameHour >= 4 && gameHour <= 8) return 1;
    if (gameHour >= 9 && gameHour <= 15) return 2;
    if (gameHour >= 16 && gameHour <= 20) return 3;
    return 4;
}

bool Game::IsRarityFish(const Fg_fish& fishCfg) {
    if (!Consts::IsOrdinaryFish(fishCfg.id)) return false;
    const PropertyView size{Player().sizeCfg()};
    const int reach = std::max(std::min(size.value() - fishCfg.weight_difficulty, 100), 12);
    const int chance = size.attached(0) + reach * ConstValue(Consts::CONST_GLITTER_FACTOR) / 10;
    return engine::Random::Range(0, 10000) < chance;
}

float Game::GetSceneFishWeight(const Fg_fish& fishCfg) { return RollWeight(fishCfg, 0.0f); }

float Game::GetFishRealWeight(const Fg_fish& fishCfg) {
    float raise = 0.0f;
    const auto* entry = Player().collection.find(fishCfg.id);
    if (entry && *entry && fishCfg.id <= Consts::MULTI_CATCH_FISH_LAST &&
        !(*entry)->goalsCompleted.contains(FishGoals::WeightReached) && (*entry)->gotNum >= 46) {
        raise = (fishCfg.MaxWeight() - fishCfg.MinWeight()) * static_cast<float>((*entry)->gotNum - 45) / 50.0f;
    }
    return RollWeight(fishCfg, raise);
}

FishInfoPtr Game::GetFishInfo(const Fg_fish& fishCfg, float realWeight, bool isRatity) {
    const bool glitter = isRatity && !Consts::IsTaskItem(fishCfg.id);
    return std::make_shared<FishInfo>(fishCfg, realWeight, glitter ? FishVersion::Glitter : FishVersion::Normal);
}

float Game::GetRodLiftTime(const Fg_fish& fishCfg, int& outRelativeDiff) {
    const PropertyView strength{Player().strengthCfg()};
    const int d = strength.value() - fishCfg.difficulty;
    outRelativeDiff = d;
    if (d >= 30) return 1.0f;
    if (d >= 0) return 10.0f;
    if (d >= -30) return 20.0f;
    return 30.0f;
}

void Game::JudgeResult(const Fg_fish& fishCfg, int diff, bool& fishingResult) {
    const PropertyView strength{Player().strengthCfg()};
    int t = kHoldBase - std::min(fishCfg.rare, kHoldRarityCap) * kHoldLossPerRarity;
    if (diff <= 0) t = std::clamp(t + kHoldLossPerShortPoint * diff, kHoldFloor, kHoldCeiling);
    t += strength.attached(1) / 10;
    if (Game::baitCfg && Game::baitCfg->id == Consts::FREE_BAIT) t = std::min(t, kHoldFreeBaitCap);
    fishingResult = engine::Random::Range(0, 1000) < t || TheModel().mapModel.allFishesCaught() < kAlwaysHeldCatches;
    Log::Info(fishingResult ? "成功！" : "失败！");
}

int Game::GetMultipleFishNum() {
    const auto& props = BackPack().propHold;
    int n = 1;
    if (props.contains(Consts::ITEM_DOUBLE_CATCH) && engine::Random::Value() < 0.05f) n = 2;
    if (props.contains(Consts::ITEM_EXTRA_CATCH) && engine::Random::Value() < 0.05f) n += 1;
    return n;
}

FishInfoPtr Game::MakeTrashInfo() {
    const float r1 = engine::Random::Value();
    const float r2 = engine::Random::Value();
    const int kinds = Consts::Instance()->NUM_OF_TRASH_TYPES;
    const int id = r2 < 0.006f ? Consts::RARE_TRASH
                               : std::min(Consts::FIRST_TRASH + static_cast<int>(r1 * static_cast<float>(kinds)),
                                          Consts::FIRST_TRASH + kinds - 1);
    return std::make_shared<FishInfo>(true, id);
}

bool Game::IsBaitUsable(const Fg_bait& bait) { return Contains(bait.spot_usable, TheModel().mapModel.curMapId()); }

int Game::FindUsableHeldBait(const Fg_spot& mapCfg) {
    const auto& held = BackPack().baitHold;
    for (auto it = mapCfg.bait_usable.rbegin(); it != mapCfg.bait_usable.rend(); ++it) {
        if (*it == Consts::FREE_BAIT || held.contains(*it)) return *it;
    }
    return 0;
}

}  // namespace game
