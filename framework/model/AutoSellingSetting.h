// The automatic selling rules kept in the backpack: what is never sold, whether
// selling runs, and its interval and countdown (at least 300 s).
// Saved members in order: retainedRarities, retainedQualities, retainedVersions,
// retainedTreasures, isOn, applyingToSelectAll, sellingInterval, remainSeconds
// (the last two through their getters and setters).
#pragma once
#include <memory>

#include "engine/util/OrderedMap.h"
#include "framework/config/Enums.h"

namespace game {
struct FishInfo;
}

namespace game::Framework {

class AutoSellingSetting {
public:
    static constexpr int kShortestInterval = 300;

    engine::OrderedSet<int> retainedRarities;   // Fg_fish.rare values
    engine::OrderedSet<int> retainedQualities;  // FishScore numbers
    engine::OrderedSet<FishVersion> retainedVersions;
    bool retainedTreasures = true;
    bool isOn = false;
    bool applyingToSelectAll = true;

    // Reading raises an interval below 300 to 300 and keeps it.
    int sellingInterval() const;
    void SetSellingInterval(int value) { sellingInterval_ = value; }
    // Reading applies the interval's floor, then lowers a countdown above the
    // interval to the interval and keeps it.
    int remainSeconds() const;
    void SetRemainSeconds(int value) { remainSeconds_ = value; }

    // Whether automatic selling (and the basket's select-all) keeps the entry.
    bool ShouldRetain(const FishInfo& fishInfo) const;

private:
    mutable int sellingInterval_ = 3600;
    mutable int remainSeconds_ = 3600;
};

using AutoSellingSettingPtr = std::shared_ptr<AutoSellingSetting>;

}  // namespace game::Framework
