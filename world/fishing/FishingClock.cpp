/*
 * Reads the shared GameTime for the fishing code, with fixed fallbacks so that callers need no
 * null check of their own.
 */
#include "world/fishing/FishingClock.h"

#include "framework/config/Enums.h"
#include "world/fishing/FishingModel.h"
#include "world/time/GameTime.h"

namespace game::fishing {

int GameHour() {
    GameTime* clock = GameTime::Instance();
    return clock ? clock->gameHour : 0;
}

float DayFraction() {
    GameTime* clock = GameTime::Instance();
    if (!clock) return 0;
    // Everything is summed in hours before the division: 18:30:00 gives 18.5 / 24, about 0.77.
    return (static_cast<float>(clock->gameMinute) / 60.0f + static_cast<float>(clock->gameHour) +
            static_cast<float>(clock->gameSecond) / 3600.0f) / 24.0f;
}

int WeatherOf(const Fg_spot& spot) {
    GameTime* clock = GameTime::Instance();
    return clock ? clock->GetCurWeather(spot) : static_cast<int>(Weather::Sunny);
}

int CurMapWeather() {
    MapInfo* map = CurMap();
    auto spot = map ? map->mapCfg() : nullptr;
    return spot ? WeatherOf(*spot) : 0;
}

}  // namespace game::fishing
