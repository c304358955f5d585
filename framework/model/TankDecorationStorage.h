// The tank decorations the player owns: four sets of fixed decorations and the
// counts of the placeable ornaments. Every member is saved.
#pragma once
#include <memory>

#include "engine/util/OrderedMap.h"

namespace game {

struct TankDecorationStorage {
    engine::OrderedSet<int> lightHold;
    engine::OrderedSet<int> frameHold;
    engine::OrderedSet<int> sandHold;
    engine::OrderedSet<int> wallHold;
    engine::OrderedMap<int, int> itemHold;  // ornament id -> count
};

using TankDecorationStoragePtr = std::shared_ptr<TankDecorationStorage>;

}  // namespace game
