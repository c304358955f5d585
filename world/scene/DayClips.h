// The day clips of the fishing spots and the camp: one looping state per weather
// ("Spot_2001_Sunny" ...), each lasting one game day of 24 s at the speed the fishing
// controller sets (24 / 1200) and beginning at 04:00, with a trigger per weather name
// that switches to that weather's state.
#pragma once
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"

namespace game::scene {

// The time bands of a day clip, in clip seconds from 04:00: morning, noon, dusk, night.
inline constexpr float kNoonAt = 5, kDuskAt = 12, kNightAt = 17, kDayLength = 24;

// The spot's controller: its child "Background" shows the spot picture of the time
// band, its child "Weather" the weather's overlay.
std::shared_ptr<const engine::AnimatorController> SpotDayController(int mapId);
// The camp's controller ("Spot_2000_<weather>"): its child "CampSky" is tinted by the
// time of day, darker under clouds, rain and snow.
std::shared_ptr<const engine::AnimatorController> CampDayController();

}  // namespace game::scene
