// One tank, the income tank or a display tank: its fish, its four fixed
// decorations and its placed ornaments. Every member is saved.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "framework/model/FishInfo.h"
#include "framework/model/TankDecItem.h"

namespace game {

struct FishTankInfo {
    // Placed ornaments; absent after construction (the backpack fills a missing
    // list with the starter ornaments).
    std::optional<TankDecItemList> tankDecItems;
    FishList fishInfos;
    int currentLight = 1;
    int currentFrame = 7401;
    int currentSand = 7801;
    int currentWall = 7201;
};

using FishTankInfoPtr = std::shared_ptr<FishTankInfo>;

}  // namespace game
