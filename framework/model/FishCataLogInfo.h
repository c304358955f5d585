// One catalogue entry of a fish kind the player has caught, and the catalogue
// itself: fish id -> entry, where a key without an entry is a fish revealed by
// an item but not caught yet.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/util/OrderedMap.h"

namespace game {

// Catalogue goals of a fish kind.
enum class FishGoals : int32_t {
    GlitterUnlocked = 0,  // a glitter specimen was caught
    NumReached = 1,       // 30 or more were caught
    WeightReached = 2,    // a specimen of grade S was caught
};

struct FishCataLogInfo {
    FishCataLogInfo(bool isGlitter, float weight) : glitterUnlocked(isGlitter), maxWeight(weight) {}

    bool glitterUnlocked = false;
    float maxWeight = 0;  // heaviest caught
    int gotNum = 0;       // number caught
    engine::OrderedSet<FishGoals> goalsCompleted;
    bool newBadge = false;  // a goal was reached and the catalogue has not shown it yet
    bool isNew = true;      // the entry was not yet seen in the catalogue
};

// Fish id -> entry; a null entry is a revealed, not yet caught fish.
using FishCollection = engine::OrderedMap<int, std::shared_ptr<FishCataLogInfo>>;

}  // namespace game
