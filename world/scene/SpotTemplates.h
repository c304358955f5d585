// The templates of the five fishing spots ("Assets/Prefabs/Spot/Spot_<map>.prefab"):
// the spot picture and weather overlay driven by the spot's day clips, the water that
// takes chum, and the spot's two NPC friends with their chat signs and outlines.
#pragma once
#include <memory>

#include "engine/core/Object.h"

namespace game::scene {

inline constexpr int kFirstSpot = 2001, kLastSpot = 2005;

// The template of one spot, built detached (and active: it is instantiated once per visit).
std::unique_ptr<engine::GameObject> BuildSpotTemplate(int mapId);
// Registers the five spot templates under their addresses.
void RegisterSpotTemplates();

}  // namespace game::scene
