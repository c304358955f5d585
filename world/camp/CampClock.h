// The game clock as the HUD reads it: hour, minute and second of the game day and
// the current weather of a spot, from the game clock object (GameTime); tests set
// their own readings.
#pragma once
#include <functional>

namespace game {

struct Fg_spot;

struct CampClock {
    std::function<int()> gameHour;
    std::function<int()> gameMinute;
    std::function<int()> gameSecond;
    // The spot's weather of this game day (Weather 1..6).
    std::function<int(const Fg_spot& mapCfg)> getCurWeather;

    // The readings in use (the defaults until replaced).
    static CampClock& Get();
    static void Reset();
};

}  // namespace game
