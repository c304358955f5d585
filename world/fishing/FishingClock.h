// The game clock and the spots' weather as the fishing code reads them (the
// shared GameTime; midnight and sunny while no clock runs).
#pragma once

namespace game {
struct Fg_spot;
}  // namespace game

namespace game::fishing {

// The game clock's hour, 0..23.
int GameHour();
// The game clock as a fraction of the game day, 0..1.
float DayFraction();
// The spot's weather of this game day; reseeds the shared generator.
int WeatherOf(const Fg_spot& spot);
// The current map's weather (0 without a current map).
int CurMapWeather();

}  // namespace game::fishing
