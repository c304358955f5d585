#include "framework/core/Boot.h"

#include "engine/render/SortingLayer.h"
#include "framework/core/StartScene.h"
#include "world/scene/GameScenes.h"

namespace game {

const char* Boot() {
    // The game's sorting layers, lowest first: a selected tank decoration's panel draws on "UI1".
    engine::SortingLayer::Define({"Default", "UI1"});
    // The templates follow as the first scene is built (they need a scene to exist).
    scene::RegisterScenes();
    StartScene::Install();
    return scene::kLoginSceneName;
}

}  // namespace game
