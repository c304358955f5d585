// Registers the game's scenes and templates with the engine, before the first scene loads.
#pragma once

namespace game {
// Registers everything; returns the name of the first scene to load.
const char* Boot();
}  // namespace game
