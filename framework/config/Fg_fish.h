// One row of the fish table: an ordinary fish, miracle fish, treasure, task item or trash.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigMember.h"

namespace game {

struct Fg_fish {
    static constexpr std::string_view kTable = "Fg_fish";

    int id = 0;
    std::string fish_name;
    int rare = 0;
    int level = 0;
    int difficulty = 0;
    std::vector<float> weight;  // [minimum, maximum]
    int weight_difficulty = 0;
    int price = 0;
    int max_distance = 0;
    std::vector<int> weather_limit;  // first element 0: any weather
    IntGrid time_limit;              // only the first inner array counts; first element 0: any time
    float tank_size = 0;
    int tank_depth = 0;
    int tank_cluster = 0;
    std::vector<int> bait;
    int spot = 0;
    std::string description;
    int animation_type = 0;
    int hidden = 0;

    float MinWeight() const { return ValueAt(weight, 0); }
    float MaxWeight() const { return ValueAt(weight, 1); }
    // Weather i of weather_limit; 0 (any weather) when the row leaves it out.
    int WeatherLimitAt(size_t i) const { return ValueAt(weather_limit, i); }
    // The time bands that count (the first inner array of time_limit), possibly empty.
    const std::vector<int>& TimeBands() const { return RowAt(time_limit, 0); }
    // Band i of those; 0 (any time) when the row leaves it out.
    int TimeLimitAt(size_t i) const { return ValueAt(TimeBands(), i); }

    static std::span<const MemberSpec<Fg_fish>> Members();
};

}  // namespace game
