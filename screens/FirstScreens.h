// Registers the templates of the first screens (tutorial pages, catch toast and
// first-catch card, NPC speech box and task dialog, network warning, wish list)
// under their PrefabPaths addresses. Call once at boot, before the first scene.
#pragma once

namespace game {
void RegisterFirstScreens();
}  // namespace game
