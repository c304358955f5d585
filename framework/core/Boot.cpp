#include "framework/core/Boot.h"

#include "framework/core/StartScene.h"
#include "world/scene/GameScenes.h"

namespace game {

const char* Boot() {
    // The templates follow as the first scene is built (they need a scene to exist).
    scene::RegisterScenes();
    StartScene::Install();
    return scene::kLoginSceneName;
}

}  // namespace game
