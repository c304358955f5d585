#include "world/camp/CampClock.h"

#include "framework/config/Enums.h"
#include "world/time/GameTime.h"

namespace game {

namespace {

// The live game clock (the fishing controller makes it); read, never made here. Before
// it exists the clock stands at 00:00:00 in sunny weather.
GameTime* Clock() { return GameTime::instance.get(); }

CampClock Defaults() {
    CampClock c;
    c.gameHour = [] { return Clock() ? Clock()->gameHour : 0; };
    c.gameMinute = [] { return Clock() ? Clock()->gameMinute : 0; };
    c.gameSecond = [] { return Clock() ? Clock()->gameSecond : 0; };
    c.getCurWeather = [](const Fg_spot& spot) {
        return Clock() ? Clock()->GetCurWeather(spot) : static_cast<int>(Weather::Sunny);
    };
    return c;
}

}  // namespace

CampClock& CampClock::Get() {
    static CampClock clock = Defaults();
    return clock;
}

void CampClock::Reset() { Get() = Defaults(); }

}  // namespace game
