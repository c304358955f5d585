// The game's fish arithmetic in one place: grades from weights, sale prices,
// the income-tank bonus, catalogue completion rates, the colours of rarities
// and grades, and the slider-to-mixer volume level.
//
// Number types are part of the rules: grade thresholds are double, grade price
// factors are single-precision products rounded up, the glitter factor is a
// double product truncated toward zero, completion rates are float sums.
#pragma once
#include <functional>
#include <string>

#include "engine/util/OrderedMap.h"
#include "framework/config/ColorRGBA.h"
#include "framework/config/Enums.h"

namespace game {

struct Fg_fish;
struct FishInfo;

class Common {
public:
    static Common* Instance();

    // Grade of a weight on a fish row (inclusive bounds: a weight exactly on a
    // threshold gets the lower grade). A record without a fish row grades C.
    FishScore GetFishScore(const FishInfo& fishInfo);
    FishScore GetFishScore(float weight, const Fg_fish& fishCfg);

    // Sale price of a grade (0 for a grade outside S..C); a record without a
    // fish row prices at 0.
    int GetFishIncome(FishScore fishScore, const FishInfo& fishInfo);
    int GetFishIncome(FishScore fishScore, const Fg_fish& fishCfg, FishVersion fishVersion);

    // The income tank's bonus in percent (kinds, rarities, capped treasure kinds).
    int GetFishAdd();
    // The same, with the fish count and bonus share of every kind and the treasure share.
    int GetFishAdd(engine::OrderedMap<int, int>& fishNumInfo, engine::OrderedMap<int, int>& fishAddInfo,
                   int& treasureAddInfo);
    int GetKindAdd();

    ColorRGBA GetColorByFisnInfo(const FishInfo& fishInfo);
    ColorRGBA GetDarkTextColorByFisnInfo(const FishInfo& fishInfo);
    ColorRGBA GetDarkTextColorByFisnInfo(int rare);
    ColorRGBA GetLightTextColorByFisnInfo(const FishInfo& fishInfo);
    ColorRGBA GetQualityTextColorByFishScore(FishScore fishScore);

    float GetSpotCompletionRate(int spotId);
    float GetMiracleCompletionRate();
    float GetAllCompletionRate();
    // found / total over the shown treasure and task-item rows; NaN without such rows.
    float GetTreasuresCompletionRate();

    // Sets the mixer parameter `name` to 20 x volume - 20 dB (exactly -20 becomes -80).
    void SetVolume(const std::string& name, float volume);
    static float VolumeLevel(float volume);
    // Where mixer levels go; the audio manager installs its mixer (silent until then).
    using MixerSink = std::function<void(const std::string& name, float level)>;
    static void SetMixerSink(MixerSink sink);

    // Scratch counts of GetFishAdd(); no meaning between calls.
    engine::OrderedMap<int, int> datas;

private:
    Common() = default;
};

}  // namespace game
