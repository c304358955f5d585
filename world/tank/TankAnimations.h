// The animation data of the tank templates: the popup's modes, the light of the
// tank, the swimmer's moves and the gift's collection clip.
#pragma once
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace game::TankAnimations {

// States "Normal", "Maximize" and "DecorMode" on the triggers "NormalMode",
// "Maximize" and "DecorMode": which of the popup's parts are shown.
std::shared_ptr<const engine::AnimatorController> Popup();
// "Light_1" follows the game day over a 24 s loop; "Light_<id>" shows lamp <id>.
std::shared_ptr<const engine::AnimatorController> Light();
// The swimmer: idle sway, "fish_accelerate", "anim_fish_feed", "fish_nofeed".
std::shared_ptr<const engine::AnimatorController> Swimmer();
// The gift's clips: "GiftIdle" (played when shown) and "GetFishGift".
std::vector<std::shared_ptr<const engine::AnimationClip>> GiftClips();

}  // namespace game::TankAnimations
