// Registers the game's scenes and the object templates of every part of the game.
#pragma once

namespace game::scene {

inline constexpr const char* kLoginSceneName = "Login";

// The "Login" title scene and the main scene; the first of them to be built registers
// the templates first (unless RegisterTemplates ran already).
void RegisterScenes();
// Every template builder (pages, tips, pooled objects, spots) under its address. Needs
// an active scene (the service root starts on the way).
void RegisterTemplates();

}  // namespace game::scene
