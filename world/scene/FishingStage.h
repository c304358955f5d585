// The fishing world of the main scene: the fishing controller's object with the
// spot holder, the cat by the water with its caught fish, shines, aid mark, basket,
// basket glows and decoration slots, their hit areas, and the camp, all placed on
// the spot picture's layout and drawn.
#pragma once

#include "engine/core/Object.h"
#include "world/fishing/FishingRig.h"
#include "world/scene/CampBuilder.h"

namespace engine {
class Animator;
}

namespace game::scene {

struct FishingStage {
    FishingRig rig;  // rig.root carries the fishing controller (the object the screen fitting moves)
    CampView camp;
    engine::GameObject* basket = nullptr;  // the basket picture with its state machine and hit area
};

// Builds the stage at the scene's root. `clock` is the HUD clock's state machine and
// `ui` the canvas object whose scaler the screen fitting adjusts.
FishingStage BuildFishingStage(engine::Animator* clock, engine::GameObject* ui);

}  // namespace game::scene
