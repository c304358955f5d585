#include "world/camp/CampClock.h"

#include "framework/config/Enums.h"

namespace game {

namespace {

// wire: GameTime::Instance() and its gameHour, gameMinute, gameSecond and
// GetCurWeather(mapCfg) once the game clock is part of the game.
CampClock Defaults() {
    CampClock c;
    c.gameHour = [] { return 0; };
    c.gameMinute = [] { return 0; };
    c.gameSecond = [] { return 0; };
    c.getCurWeather = [](const Fg_spot&) { return static_cast<int>(Weather::Sunny); };
    return c;
}

}  // namespace

CampClock& CampClock::Get() {
    static CampClock clock = Defaults();
    return clock;
}

void CampClock::Reset() { Get() = Defaults(); }

}  // namespace game
