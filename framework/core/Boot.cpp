#include "framework/core/Boot.h"

#include "framework/core/StartScene.h"
#include "world/scene/GameScenes.h"

namespace game {

const char* Boot() {
    scene::RegisterScenes();
    scene::RegisterTemplates();
    StartScene::Install();
    return scene::kLoginSceneName;
}

}  // namespace game
