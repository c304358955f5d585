#include "world/scene/GameScenes.h"

#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "screens/ScreenRegistry.h"
#include "world/scene/FishingWiring.h"
#include "world/scene/MainScene.h"
#include "world/scene/SpotTemplates.h"
#include "world/camp/CampTemplates.h"
#include "world/tank/TankTemplates.h"
#include "world/title/LoginScene.h"

namespace game::scene {

namespace {
bool templatesRegistered = false;

// The first scene to be built registers the templates: some of their registrations
// reach the service root, whose start makes scene objects, so a scene must exist.
engine::SceneManager::Builder WithTemplates(void (*build)(engine::Scene&)) {
    return [build](engine::Scene& scene) {
        // Again when the templates were all dropped since (tests that build their own).
        if (!templatesRegistered || engine::Templates::Addresses().empty()) RegisterTemplates();
        build(scene);
    };
}
}  // namespace

void RegisterScenes() {
    InstallFishingServices();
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
