// The main scene "Main" (catalogue address "Assets/Scenes/Main.scene"): the fishing
// spot with the cat, the camp, the HUD and the popup layers, with the world's
// components on them.
#pragma once

namespace engine {
class Scene;
}

namespace game::scene {

inline constexpr const char* kMainSceneName = "Main";

// The scene builder registered under kMainSceneName.
void BuildMainScene(engine::Scene& scene);

}  // namespace game::scene
