// The game clock as the HUD reads it: hour, minute and second of the game day and
// the current weather of a spot. The game clock object (GameTime) answers these
// once it exists; until then the clock stands at 00:00:00 in sunny weather. Every
// read of the HUD goes through here, so wiring the clock is a change of this
// file's defaults only; tests set their own readings.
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
