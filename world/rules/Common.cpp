/*
 * Works out grades, prices, the income tank's bonus, completion rates and display colours from
 * config rows and the player's model. The FishInfo overloads look up the fish row and pass it on,
 * or return a fixed result when there is none. Tank and collection data are fetched afresh through
 * Main::model(), and a missing model is treated as an empty one. Two things outlive a call: the
 * scratch map datas, which the short GetFishAdd clears on entry, and the static mixer sink, which
 * must be installed before SetVolume has an effect.
 */
#include "world/rules/Common.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/util/MathUtil.h"
#include "framework/config/Consts.h"
#include "framework/model/FishInfo.h"
#include "framework/model/Model.h"
#include "framework/model/ModelConfig.h"

namespace game {
namespace {

// The income tank's bonus for kinds of fish: 8 a kind, counted up to six kinds.
constexpr int kKindAddPerKind = 8, kKindAddKinds = 6;
// A spot's completion: 1/36 a caught ordinary fish (in single precision) and 1/108 a goal reached,
// so 18 fish with their three goals each make a whole spot; the game's completion is the mean of its
// five spots. Each caught miracle fish adds a tenth to the miracle completion.
constexpr float kSpotShareOfAFish = 0.027777778f;
constexpr float kGoalsPerSpot = 108.0f;
constexpr float kSpotCount = 5.0f;
constexpr float kMiracleShareOfAFish = 0.1f;

// A float-to-int conversion as the x86 conversion does it: truncation toward
// zero, and the smallest int for NaN, infinities and values out of range.
int32_t TruncateToInt(double value) {
    // The bounds lie just outside the int range, so -2147483648.5 still truncates to the smallest
    // int. NaN fails both comparisons and is caught by the negation. The cast below would be
    // undefined for the values turned away here.
    if (!(value > -2147483649.0 && value < 2147483648.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// ceil(p x factor) of a single-precision product.
int32_t CeilOfFloatProduct(int price, float factor) {
    // Rounding to float before the ceil changes prices: 10 x 1.2f is exactly a hair over 12 and
    // would be raised to 13, but in single precision it rounds to 12 and stays there.
    float product = static_cast<float>(price) * factor;
    return TruncateToInt(std::ceil(static_cast<double>(product)));
}

// Counted per fish, not per kind: three fish of one kind with rarity 5 bring 3 x 2 = 6, on top of
// their kind bonus of 6.
int RarityBonus(int rare) {
    if (rare >= 5) return 2;
    if (rare == 4) return 1;
    return 0;
}

// The bonus of n fish of one kind: 2n for 2..5, n + 5 for 6 and 7, 12 from 8.
int KindCountBonus(int n) {
    // The bonus flattens towards its limit: five fish give 10, six 11, seven 12, and the eighth
    // adds nothing more. A single fish gives 0.
    if (n >= 8) return 12;
    if (n >= 6) return n + 5;
    if (n >= 2) return 2 * n;
    return 0;
}

// The pointer is borrowed from the model; null means there is no model or no income tank, and
// callers must test for it.
const FishTankInfo* IncomeTank() {
    Model* model = Main::model();
    return model ? model->backPackModel.incomeTank.get() : nullptr;
}

// Distinct treasure kinds among the income tank's placed ornaments, capped at
// element 0 of the tank level's attached values.
int CappedTreasureKinds(const FishTankInfo& tank) {
    // The set drops repeats, so two ornaments with the same id count once.
    engine::OrderedSet<int> kinds;
    if (tank.tankDecItems) {
        for (const auto& item : *tank.tankDecItems) {
            if (item && Consts::IsTreasure(item->id)) kinds.add(item->id);
        }
    }
    Model* model = Main::model();
    auto tankCfg = model ? model->playerModel.tankCfg() : nullptr;
    // Without a model or a tank level row the cap is 0 and treasures add nothing. Five kinds under
    // a cap of 3 count as 3.
    int cap = tankCfg ? tankCfg->AttachedValueAt(0) : 0;
    return std::min(static_cast<int>(kinds.size()), cap);
}

// Null when there is no model; the completion rates then count nothing as caught.
const FishCollection* Collection() {
    Model* model = Main::model();
    return model ? &model->playerModel.collection : nullptr;
}

// A static inside the function is built on first use, so a sink can be installed during static
// initialisation without depending on the order of source files.
Common::MixerSink& Sink() {
    static Common::MixerSink sink;
    return sink;
}

const ColorRGBA kWhite{1, 1, 1, 1};

}  // namespace

// Made on the first call and not deleted here, so it can still be used while other statics are
// being destroyed.
Common* Common::Instance() {
    static Common* instance = new Common();
    return instance;
}

FishScore Common::GetFishScore(const FishInfo& fishInfo) {
    auto row = fishInfo.fishCfg();
    return row ? GetFishScore(fishInfo.weight, *row) : FishScore::C;
}

// For weights from 2 to 12 the thresholds are 6.8, 10 and 11.6, so 10 grades B and 11 grades A.
// The weight is not clamped: below the minimum it grades C, above the maximum S. When both bounds
// are equal, that weight itself grades C.
FishScore Common::GetFishScore(float weight, const Fg_fish& fishCfg) {
    float w0 = fishCfg.MinWeight();
    float w1 = fishCfg.MaxWeight();
    float d = w1 - w0;
    auto threshold = [&](double k) { return static_cast<double>(d) * k + static_cast<double>(w0); };
    double w = weight;
    if (w <= threshold(0.48)) return FishScore::C;
    if (w <= threshold(0.8)) return FishScore::B;
    if (w <= threshold(0.96)) return FishScore::A;
    return FishScore::S;
}

int Common::GetFishIncome(FishScore fishScore, const FishInfo& fishInfo) {
    auto row = fishInfo.fishCfg();
    return row ? GetFishIncome(fishScore, *row, fishInfo.fishVersion) : 0;
}

int Common::GetFishIncome(FishScore fishScore, const Fg_fish& fishCfg, FishVersion fishVersion) {
    int p = fishCfg.price;
    int price = 0;
    switch (fishScore) {
        case FishScore::S: price = CeilOfFloatProduct(p, 1.7f); break;
        case FishScore::A: price = CeilOfFloatProduct(p, 1.4f); break;
        case FishScore::B: price = CeilOfFloatProduct(p, 1.2f); break;
        case FishScore::C: price = p; break;
        default: price = 0; break;
    }
    // Glitter multiplies the grade price after it was rounded up, and the order shows: price 105
    // at S gives 178.5, raised to 179, then 322.2, cut to 322. Starting from the unrounded 178.5
    // would end at 321.
    if (fishVersion == FishVersion::Glitter) price = TruncateToInt(static_cast<double>(price) * 1.8);
    return price;
}

// Counts the fish of each kind in one pass while adding their rarity bonuses, then turns the
// counts into kind bonuses. Three fish of one kind with rarity 4 give 3 x 1 + 6 = 9, before the
// treasures.
int Common::GetFishAdd() {
    // Counts left from the previous call would inflate this one, and clearing before the tank test
    // leaves the map empty when there is no tank.
    datas.clear();
    const FishTankInfo* tank = IncomeTank();
    if (!tank) return 0;
    int bonus = 0;
    for (const auto& fish : tank->fishInfos) {
        if (!fish) continue;
        datas[fish->fishCfgId] += 1;
        // A fish without a config row earns no rarity bonus but has already been counted towards
        // its kind.
        if (auto row = fish->fishCfg()) bonus += RarityBonus(row->rare);
    }
    for (const auto& [id, n] : datas) bonus += KindCountBonus(n);
    return bonus + CappedTreasureKinds(*tank);
}

// Gives the same total as the short overload, so a change to one rule has to be made in both. The
// outputs are reset first, and a caller gets empty maps and 0 when there is no tank.
int Common::GetFishAdd(engine::OrderedMap<int, int>& fishNumInfo, engine::OrderedMap<int, int>& fishAddInfo,
                       int& treasureAddInfo) {
    fishNumInfo = {};
    fishAddInfo = {};
    treasureAddInfo = 0;
    const FishTankInfo* tank = IncomeTank();
    if (!tank) return 0;
    for (const auto& fish : tank->fishInfos) {
        if (!fish) continue;
        fishNumInfo[fish->fishCfgId] += 1;
        auto row = fish->fishCfg();
        // Adding 0 for a missing row still creates the entry, which keeps the keys of both maps
        // equal; the at() below depends on that.
        fishAddInfo[fish->fishCfgId] += row ? RarityBonus(row->rare) : 0;
    }
    int bonus = 0;
    for (auto& [id, add] : fishAddInfo) {
        add += KindCountBonus(fishNumInfo.at(id));
        bonus += add;
    }
    treasureAddInfo = CappedTreasureKinds(*tank);
    return bonus + treasureAddInfo;
}

// GetFishAdd does not include this bonus. Four kinds give 32, and nine are held at six and give
// 48.
int Common::GetKindAdd() {
    const FishTankInfo* tank = IncomeTank();
    if (!tank) return 0;
    engine::OrderedSet<int> kinds;
    for (const auto& fish : tank->fishInfos) {
        if (fish) kinds.add(fish->fishCfgId);
    }
    int k = static_cast<int>(kinds.size());
    return std::min(k, kKindAddKinds) * kKindAddPerKind;
}

ColorRGBA Common::GetColorByFisnInfo(const FishInfo& fishInfo) {
    auto row = fishInfo.fishCfg();
    const Consts& c = *Consts::Instance();
    // A missing row becomes -1 and ends in white. Rarities 0 and 6 do so too, unlike in the text
    // colours below.
    switch (row ? row->rare : -1) {
        case 1: return c.RARE_COLOR_1;
        case 2: return c.RARE_COLOR_2;
        case 3: return c.RARE_COLOR_3;
        case 4: return c.RARE_COLOR_4;
        case 5: return c.RARE_COLOR_5;
        default: return kWhite;
    }
}

ColorRGBA Common::GetDarkTextColorByFisnInfo(const FishInfo& fishInfo) {
    auto row = fishInfo.fishCfg();
    return row ? GetDarkTextColorByFisnInfo(row->rare) : kWhite;
}

ColorRGBA Common::GetDarkTextColorByFisnInfo(int rare) {
    const Consts& c = *Consts::Instance();
    switch (rare) {
        case 0:
        case 1: return c.RARE_COLOR_TEXT_DARK_1;
        case 2: return c.RARE_COLOR_TEXT_DARK_2;
        case 3: return c.RARE_COLOR_TEXT_DARK_3;
        case 4: return c.RARE_COLOR_TEXT_DARK_4;
        case 5: return c.RARE_COLOR_TEXT_DARK_5;
        case 6: return c.RARE_COLOR_TEXT_DARK_6;
        default: return kWhite;
    }
}

// Rarity 0 shares the colour of 1, while the -1 of a missing row falls through to white.
ColorRGBA Common::GetLightTextColorByFisnInfo(const FishInfo& fishInfo) {
    auto row = fishInfo.fishCfg();
    const Consts& c = *Consts::Instance();
    switch (row ? row->rare : -1) {
        case 0:
        case 1: return c.RARE_COLOR_TEXT_LIGHT_1;
        case 2: return c.RARE_COLOR_TEXT_LIGHT_2;
        case 3: return c.RARE_COLOR_TEXT_LIGHT_3;
        case 4: return c.RARE_COLOR_TEXT_LIGHT_4;
        case 5: return c.RARE_COLOR_TEXT_LIGHT_5;
        case 6: return c.RARE_COLOR_TEXT_LIGHT_6;
        default: return kWhite;
    }
}

ColorRGBA Common::GetQualityTextColorByFishScore(FishScore fishScore) {
    const Consts& c = *Consts::Instance();
    switch (fishScore) {
        case FishScore::S: return c.QUALITY_COLOR_TEXT_5;
        case FishScore::A: return c.QUALITY_COLOR_TEXT_3;
        case FishScore::B: return c.QUALITY_COLOR_TEXT_2;
        case FishScore::C: return c.QUALITY_COLOR_TEXT_1;
        default: return kWhite;
    }
}

// Walks the collection, not the fish table, so a fish counts only once it has an entry, and its
// config row decides the spot it belongs to.
float Common::GetSpotCompletionRate(int spotId) {
    float rate = 0.0f;
    const FishCollection* collection = Collection();
    if (!collection) return rate;
    for (const auto& [id, entry] : *collection) {
        if (!Consts::IsOrdinaryFish(id) || !entry) continue;
        auto row = ModelConfig::Fish(id);
        if (!row || row->spot != spotId) continue;
        rate += kSpotShareOfAFish;
        // A caught fish with two goals reached adds 1/36 + 2/108, about 0.046, in all.
        rate += static_cast<float>(entry->goalsCompleted.size()) / kGoalsPerSpot;
    }
    return rate;
}

float Common::GetMiracleCompletionRate() {
    float rate = 0.0f;
    const FishCollection* collection = Collection();
    if (!collection) return rate;
    for (const auto& [id, entry] : *collection) {
        if (entry && Consts::IsMiracleFish(id)) rate += kMiracleShareOfAFish;
    }
    return rate;
}

float Common::GetAllCompletionRate() {
    float sum = 0.0f;
    for (const auto& spot : ModelConfig::Rows<Fg_spot>()) sum += GetSpotCompletionRate(spot->id);
    // The divisor is fixed, not the number of rows: adding a spot row means changing kSpotCount
    // too, or the mean could pass 1.
    return sum / kSpotCount;
}

float Common::GetTreasuresCompletionRate() {
    const FishCollection* collection = Collection();
    int total = 0;
    int found = 0;
    for (const auto& row : ModelConfig::Rows<Fg_fish>()) {
        if (row->id < Consts::TREASURE_PAGE_FIRST) continue;
        // Stopping here relies on the rows coming in ascending id order; in an unsorted table it
        // would cut the count short.
        if (row->id > Consts::TREASURE_PAGE_LAST) break;
        // Skipped before both counters, so a hidden row that was found does not raise the rate
        // either.
        if (row->hidden == 1) continue;
        ++total;
        if (collection && collection->contains(row->id)) ++found;
    }
    return static_cast<float>(found) / static_cast<float>(total);
}

float Common::VolumeLevel(float volume) {
    // The linear remap of 0..1 onto -20..0 dB, step by step in single precision.
    const float oldMin = 0.0f, oldMax = 1.0f, newMin = -20.0f, newMax = 0.0f;
    float level = (volume - oldMin) * (newMax - newMin) / (oldMax - oldMin) + newMin;
    // A volume of 0.5 gives 0.5 x 20 - 20 = -10, and 0.01 gives about -19.8. Volume 0 comes out as
    // exactly -20, so the equality test catches it and drops the level to -80.
    return level == -20.0f ? -80.0f : level;
}

void Common::SetVolume(const std::string& name, float volume) {
    float level = VolumeLevel(volume);
    // Without a sink the level is dropped, not kept for later, so volumes set before the mixer is
    // installed must be set again.
    if (auto& sink = Sink()) sink(name, level);
}

// Replaces the previous sink; passing an empty function silences the output again.
void Common::SetMixerSink(MixerSink sink) { Sink() = std::move(sink); }

}  // namespace game
