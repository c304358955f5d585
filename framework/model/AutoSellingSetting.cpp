/*
 * Decides which basket entries automatic selling keeps, and corrects the interval and countdown
 * when they are read, not when they are set.
 */
#include "framework/model/AutoSellingSetting.h"

#include "framework/model/FishInfo.h"
#include "world/rules/Common.h"

namespace game::Framework {

int AutoSellingSetting::sellingInterval() const {
    if (sellingInterval_ < kShortestInterval) sellingInterval_ = kShortestInterval;
    return sellingInterval_;
}

int AutoSellingSetting::remainSeconds() const {
    int interval = sellingInterval();
    // With a stored interval of 100 and a countdown of 500, both read as 300.
    if (remainSeconds_ > interval) remainSeconds_ = interval;
    return remainSeconds_;
}

bool AutoSellingSetting::ShouldRetain(const FishInfo& fishInfo) const {
    if (fishInfo.isLocked) return true;
    if (!fishInfo.isDecorItem() && !fishInfo.isTrash) {
        auto row = fishInfo.fishCfg();
        if (row && retainedRarities.contains(row->rare)) return true;
        if (retainedQualities.contains(static_cast<int>(Common::Instance()->GetFishScore(fishInfo)))) return true;
        if (retainedVersions.contains(fishInfo.fishVersion)) return true;
    }
    // Tested before the decoration rule, so a task item stays even when retainedTreasures is off.
    if (fishInfo.isTaskItem()) return true;
    if (fishInfo.isDecorItem()) return retainedTreasures;
    return false;
}

}  // namespace game::Framework
