// The camp scene inside the main scene: its two background pictures, the clickable
// items (each with a polygon hit shape and an "outline" child), the merchant's chat
// sign, the shop's level-up effect, the decorations bought as props and the medal
// board, placed from the camp layout of the art kit.
#pragma once
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace game::scene {

struct CampView {
    engine::GameObject* root = nullptr;  // "Campsite", inactive until the camp is entered
    engine::SpriteRenderer* sky = nullptr;
    engine::SpriteRenderer* scene = nullptr;
    engine::Transform* clickItemContent = nullptr;  // tank, shop, map, upgrade, merchant, campfire, newspaper
    engine::GameObject* chatSign = nullptr;
    engine::GameObject* levelUpFx = nullptr;
    // Index 0 the display tank, index i the decoration of prop 6500 + i.
    std::vector<engine::GameObject*> decorations;
    // Indices 0-4 the spots 2001-2005, index 5 the treasures.
    std::vector<engine::GameObject*> silverMedals;
    std::vector<engine::GameObject*> goldMedals;
};

inline constexpr int kCampOrder = 200;  // the camp draws over the spot and the cat

// Fills the camp object `root` (kept inactive: the fishing controller shows it); its
// children "CampSky" and "CampScene" are taken when present, else made.
CampView BuildCamp(engine::GameObject* root);

}  // namespace game::scene
