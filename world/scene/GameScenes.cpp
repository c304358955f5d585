#include "world/scene/GameScenes.h"

#include "engine/core/Scene.h"
#include "world/scene/MainScene.h"
#include "world/scene/SpotTemplates.h"

namespace game::scene {

void RegisterScenes() {
    // PLACEHOLDER until the title screen's builder lands: an empty title scene.
    engine::SceneManager::Register(kLoginSceneName, [](engine::Scene&) {});
    engine::SceneManager::Register(kMainSceneName, &BuildMainScene);
}

void RegisterTemplates() { RegisterSpotTemplates(); }

}  // namespace game::scene
