#include "framework/core/Boot.h"

#include "engine/core/Scene.h"
#include "framework/core/StartScene.h"

namespace game {

const char* Boot() {
    // The title scene; its content comes with the title screen.
    engine::SceneManager::Register("Login", [](engine::Scene&) {});
    StartScene::Install();
    return "Login";
}

}  // namespace game
