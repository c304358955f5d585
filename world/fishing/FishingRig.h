// Builds the fishing objects of the main scene from code: the fishing
// controller with its spot holder and camp, and the cat with its animator,
// caught-fish container (one flying fish to start with), shines, aid mark,
// basket effects and decoration slots, all wired to their components. The scene
// adds pictures, placement, the basket's own animator and the click areas.
#pragma once
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"

namespace game {

class Game;
class CatAnimatorCtrl;
class SpriteView;

struct FishingRig {
    engine::GameObject* root = nullptr;  // carries Game; the object the screen fitting moves
    Game* game = nullptr;
    engine::GameObject* spotContent = nullptr;
    engine::GameObject* campsite = nullptr;
    engine::GameObject* cat = nullptr;
    CatAnimatorCtrl* ctrl = nullptr;
    engine::Animator* catAnim = nullptr;
    engine::GameObject* container = nullptr;  // the caught fish
    SpriteView* fishImage = nullptr;
    engine::GameObject* glitter = nullptr;
    engine::GameObject* shine = nullptr;
    engine::GameObject* exclamation = nullptr;
    std::vector<engine::GameObject*> basketFx;  // rarities 3..6
    SpriteView* decBack = nullptr;
    SpriteView* decFront = nullptr;
    SpriteView* decMiddle = nullptr;
    SpriteView* decBasket = nullptr;
};

inline constexpr const char* kCatController = "Assets/Animators/Cat.controller.json";
inline constexpr const char* kCatFishController = "Assets/Animators/CatFish.controller.json";

// The controller asset at an address (null, with an error logged, when it does not load).
std::shared_ptr<const engine::AnimatorController> LoadAnimatorController(const char* address);

// Builds the objects under `parent` (or at the scene's root) and activates them.
// Without `catController` the cat runs the game's cat controller.
FishingRig BuildFishingRig(engine::Transform* parent = nullptr,
                           std::shared_ptr<const engine::AnimatorController> catController = nullptr);

}  // namespace game
