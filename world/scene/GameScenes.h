// Registers the game's scenes and the object templates of every part of the game.
#pragma once

namespace game::scene {

inline constexpr const char* kLoginSceneName = "Login";

// The "Login" title scene and the main scene.
void RegisterScenes();
// Every template builder (pages, tips, pooled objects, spots) under its address.
void RegisterTemplates();

}  // namespace game::scene
