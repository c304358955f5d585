// What the HUD clock tip and the fish forecast list: the period of the game hour
// and its text, weather texts and pictures, the weather of every unlocked spot
// for now and the next three game days, and the fish that can bite now at the
// current spot with the bait in use. Without a current spot or a bait the lists
// are empty.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/config/Fg_fish.h"

namespace game {

class TipLists {
public:
    // 4..8 period 1, 9..15 period 2, 16..20 period 3, otherwise 4.
    static int PeriodOf(int gameHour);
    static std::string PeriodKey(int period);      // "L_990114".."L_990117"; empty outside 1..4
    static std::string WeatherKey(int weather);    // empty outside 1..6
    static std::string WeatherPicture(int weather);  // empty outside 1..6

    // "period, weather" for the current game hour and spot (nothing after the
    // comma without a spot or with an unknown weather).
    static std::string ClockLine();

    struct ForecastRow {
        int mapId = 0;
        std::vector<int> weathers;  // now and the next three game days
    };
    // One row per unlocked spot, by ascending map id.
    static std::vector<ForecastRow> WeatherForecast();

    // The fish of the current spot's pool that can bite now with the bait in use,
    // in pool order.
    static std::vector<std::shared_ptr<const Fg_fish>> BitingFish();
    // Their names in rarity colours, "???" for fish not caught yet, ", " between.
    static std::string BitingText(const std::vector<std::shared_ptr<const Fg_fish>>& fish);
    static std::string RarityTag(int rarity);  // "<color=#...>"; empty outside 1..6
};

}  // namespace game
