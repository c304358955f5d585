#include "world/scene/GameScenes.h"

#include "engine/core/Scene.h"
#include "screens/ScreenRegistry.h"
#include "world/scene/MainScene.h"
#include "world/scene/SpotTemplates.h"
#include "world/camp/CampTemplates.h"
#include "world/tank/TankTemplates.h"
#include "world/title/LoginScene.h"

namespace game::scene {

namespace {
bool templatesRegistered = false;

// The first scene to be built after a boot registers the templates: some of their
// registrations reach the service root, whose start makes scene objects, so a scene
// must exist.
engine::SceneManager::Builder WithTemplates(void (*build)(engine::Scene&)) {
    return [build](engine::Scene& scene) {
        if (!templatesRegistered) RegisterTemplates();
        build(scene);
    };
}
}  // namespace

void RegisterScenes() {
    // Each boot registers the templates again with its first scene: a shutdown in between
    // (or a test's Templates::Clear) has emptied the registry.
    templatesRegistered = false;
    engine::SceneManager::Register(kLoginSceneName, WithTemplates(&BuildLoginScene));
    engine::SceneManager::Register(kMainSceneName, WithTemplates(&BuildMainScene));
}

void RegisterTemplates() {
    templatesRegistered = true;
    RegisterSpotTemplates();
    RegisterTankTemplates();
    RegisterAllScreens();
    RegisterCampTemplates();
}

}  // namespace game::scene
