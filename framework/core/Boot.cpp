#include "framework/core/Boot.h"

#include "engine/core/Scene.h"

namespace game {

const char* Boot() {
    // The title scene; its content comes with the title screen.
    engine::SceneManager::Register("Login", [](engine::Scene&) {});
    return "Login";
}

}  // namespace game
