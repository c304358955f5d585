// The camp's medal board: per spot a silver medal once every ordinary fish of the
// spot is in the catalogue and a gold one once its completion is full; the same pair
// for the treasures (silver from half of them). Medals are only ever switched on.
#include <cmath>

#include "framework/config/Consts.h"
#include "framework/model/Model.h"
#include "framework/model/ModelConfig.h"
#include "world/camp/Campsite.h"
#include "world/rules/Common.h"

namespace game {

namespace {

constexpr int kMedalSpots = 5;
constexpr int kTreasureMedal = 5;
constexpr int kSilverFishLast = 13000;  // the silver walk counts ids up to this one

// A completion rate whose whole part is 1. A NaN rate (no rows to complete) is
// never reached; it must not be truncated to an integer.
bool Complete(float rate) { return !std::isnan(rate) && rate >= 1.0f && rate < 2.0f; }

bool Shown(const std::vector<engine::Ref<engine::GameObject>>& medals, int k) {
    return k < static_cast<int>(medals.size()) && medals[k] && medals[k]->activeSelf();
}

void Show(std::vector<engine::Ref<engine::GameObject>>& medals, int k, bool on) {
    if (k < static_cast<int>(medals.size()) && medals[k]) medals[k]->SetActive(on);
}

bool EveryOrdinaryFishCaught(int spot) {
    const FishCollection& collection = Main::model()->playerModel.collection;
    for (const auto& row : ModelConfig::Rows<Fg_fish>()) {
        if (row->spot != spot || row->id > kSilverFishLast) continue;
        const auto* entry = collection.find(row->id);
        if (!entry || !*entry) return false;
    }
    return true;
}

}  // namespace

void Campsite::CheckMedalShow() {
    const auto& unlocked = Main::model()->mapModel.unlockMap;
    Common& common = *Common::Instance();
    for (int k = 0; k < kMedalSpots; ++k) {
        const int spot = Consts::FIRST_MAP + k;
        if (!unlocked.contains(spot)) break;
        if (!Shown(goldMedals, k) && Complete(common.GetSpotCompletionRate(spot))) {
            Show(goldMedals, k, true);
            Show(silverMedals, k, false);
        }
        if (!Shown(goldMedals, k) && !Shown(silverMedals, k) && EveryOrdinaryFishCaught(spot)) {
            Show(silverMedals, k, true);
        }
    }
    const float treasures = common.GetTreasuresCompletionRate();
    if (!Shown(goldMedals, kTreasureMedal) && Complete(treasures)) {
        Show(goldMedals, kTreasureMedal, true);
        Show(silverMedals, kTreasureMedal, false);
    } else if (!Shown(goldMedals, kTreasureMedal) && !Shown(silverMedals, kTreasureMedal) && treasures >= 0.5f) {
        Show(silverMedals, kTreasureMedal, true);
    }
}

}  // namespace game
