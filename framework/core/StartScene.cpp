/*
 * Registers a start-up callback with the scene manager that switches to the "Login" scene unless
 * it is already active.
 */
#include "framework/core/StartScene.h"

#include "engine/core/Scene.h"

namespace game {

void StartScene::Initialize() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (active && active->name() == "Login") return;
    engine::SceneManager::LoadScene("Login");
}

void StartScene::Install() { engine::SceneManager::SetStartupHook(&StartScene::Initialize); }

}  // namespace game
