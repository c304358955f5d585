// The HUD's controls of the main scene ("UI/HUD"): counters, page buttons, the camp
// buttons, the clock and weather, the chum timer, the transitions and the "ani"
// child with the clips that hide, show and focus the interface (UIHide, UIShow,
// DialogFocus, DialogFocusEnd).
#pragma once

#include "engine/core/Object.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {
class HUD;
}  // namespace game

namespace game::scene {

// Builds the HUD under the canvas `ui` (active) with its `HUD` component bound to the
// controls; `clockTime` gets the clock dial's animator (state "ClockTime").
HUD* BuildHud(engine::Transform* ui, engine::Animator*& clockTime);

}  // namespace game::scene
