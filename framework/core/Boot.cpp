#include "framework/core/Boot.h"

#include "engine/physics/Physics2D.h"
#include "engine/render/SortingLayer.h"
#include "framework/core/StartScene.h"
#include "world/scene/GameScenes.h"

namespace game {

const char* Boot() {
    // The game's sorting layers, lowest first: a selected tank decoration's panel draws on "UI1".
    engine::SortingLayer::Define({"Default", "UI1"});
    // The scenes measure 50 picture pixels a unit, so a coin or a mini-game fish is under a
    // unit across: at one unit a metre such bodies keep the sizes the physics solves well
    // (at 100 units a metre a tank coin rested far above the sand, held off by the solver's
    // contact margin). Gravity stays 981 units/s², what the gifts and the mini-game are tuned to.
    if (engine::Physics2D::unitsPerMetre() != 1) engine::Physics2D::SetUnitsPerMetre(1);
    engine::Physics2D::SetGravity({0, -981});
    // The templates follow as the first scene is built (they need a scene to exist).
    scene::RegisterScenes();
    StartScene::Install();
    return scene::kLoginSceneName;
}

}  // namespace game
