/*
 * Turns clock, weather, map and bait state into the texts and lists shown by tips. ClockLine
 * chains the game hour to a period, its key and a translation, then adds the weather of the
 * current spot. BitingFish filters that spot's pool, and BitingText formats such a list with the
 * player's collection. Nothing is stored here, so each call reads the live state again.
 */
#include "screens/widgets/TipLists.h"

#include <algorithm>

#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/model/ModelConfig.h"
#include "screens/widgets/ScreenTexts.h"
#include "world/fishing/Game.h"
#include "world/time/GameTime.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {
constexpr const char* kPeriodKeys[] = {TextKey("L_990114"), TextKey("L_990115"), TextKey("L_990116"), TextKey("L_990117")};
constexpr const char* kWeatherKeys[] = {TextKey("L_990111"), TextKey("L_990112"), TextKey("L_990113"), TextKey("L_990123"), TextKey("L_990124"), TextKey("L_990125")};
constexpr const char* kWeatherPictures[] = {"Sunny", "Cloudy", "Rainy", "Snowy", "Aurora", "Glowing"};
constexpr const char* kRarityTags[] = {"<color=#E9D1A9>", "<color=#4FAD6E>", "<color=#4E96DD>",
                                       "<color=#C164FF>", "<color=#FF9C00>", "<color=#CC2E2E>"};
// A fish stays listed while its max_distance is at most this much above the player's reach.
constexpr int kMaxDistanceAbove = 2;
constexpr int kLastPoolId = 17000;

// Null without a current map, so callers must test the result before using it.
std::shared_ptr<const Fg_spot> CurrentSpot() {
    const auto& map = Main::model()->mapModel.curMapInfo();
    return map ? map->mapCfg() : nullptr;
}
}  // namespace

int TipLists::PeriodOf(int gameHour) { return Game::TimeBandOf(gameHour); }

// Periods count from 1 and the array from 0: period 4 reads index 3, "L_990117". The range test
// keeps other values from reading outside the array.
std::string TipLists::PeriodKey(int period) { return period >= 1 && period <= 4 ? kPeriodKeys[period - 1] : ""; }
std::string TipLists::WeatherKey(int weather) { return weather >= 1 && weather <= 6 ? kWeatherKeys[weather - 1] : ""; }
std::string TipLists::WeatherPicture(int weather) {
    if (weather < 1 || weather > 6) return "";
    return std::string("Assets/Images/Weather/Weather_") + kWeatherPictures[weather - 1] + ".png";
}
std::string TipLists::RarityTag(int rarity) { return rarity >= 1 && rarity <= 6 ? kRarityTags[rarity - 1] : ""; }

std::string TipLists::ClockLine() {
    GameTime& clock = *GameTime::Instance();
    std::string line = ScreenTexts::Translate(PeriodKey(PeriodOf(clock.gameHour))) + ", ";
    if (auto spot = CurrentSpot()) {
        const std::string key = WeatherKey(clock.GetCurWeather(*spot));
        // An unknown weather has an empty key and is left out, so the line then ends with the
        // comma and space.
        if (!key.empty()) line += ScreenTexts::Translate(key);
    }
    return line;
}

std::vector<TipLists::ForecastRow> TipLists::WeatherForecast() {
    std::vector<ForecastRow> rows;
    for (const auto& [mapId, weathers] : GameTime::Instance()->GetWeatherForecast()) rows.push_back({mapId, weathers});
    // Sorting makes the row order independent of the order in which the clock hands out the maps.
    std::sort(rows.begin(), rows.end(), [](const ForecastRow& a, const ForecastRow& b) { return a.mapId < b.mapId; });
    return rows;
}

std::vector<std::shared_ptr<const Fg_fish>> TipLists::BitingFish() {
    std::vector<std::shared_ptr<const Fg_fish>> kept;
    const auto spot = CurrentSpot();
    const auto bait = Game::baitCfg;
    if (!spot || !bait) return kept;
    const auto distance = Main::model()->playerModel.distanceCfg();
    // Without a distance config the reach is 0, so only fish with a max_distance of 2 or less can
    // pass.
    const int reach = distance ? distance->value : 0;
    for (const auto& pair : spot->spot_fishable) {
        // The first number of a pool entry is the fish id; an empty entry has none to read.
        if (pair.empty()) continue;
        auto fish = ModelConfig::Fish(pair[0]);
        // Id 17000 still counts, 17001 does not. Ids without a config are skipped as well.
        if (!fish || fish->id > kLastPoolId) continue;
        if (!Game::IsFishInBaitData(bait.get(), *fish)) continue;
        // With a reach of 5, a max_distance of 7 passes (7 - 5 = 2) and 8 is dropped.
        if (fish->max_distance - reach > kMaxDistanceAbove) continue;
        if (!Game::IsInCurWeather(*fish) || !Game::IsInCurTime(*fish)) continue;
        kept.push_back(std::move(fish));
    }
    return kept;
}

std::string TipLists::BitingText(const std::vector<std::shared_ptr<const Fg_fish>>& fish) {
    const auto& collection = Main::model()->playerModel.collection;
    std::string text;
    for (size_t i = 0; i < fish.size(); ++i) {
        if (i) text += ", ";
        const auto* entry = collection.find(fish[i]->id);
        text += RarityTag(fish[i]->rare);
        // A fish needs a collection entry that is also set; otherwise its name is hidden, though
        // the rarity colour still shows.
        text += entry && *entry ? ScreenTexts::Translate(fish[i]->fish_name) : std::string("???");
        text += "</color>";
    }
    return text;
}

}  // namespace game
