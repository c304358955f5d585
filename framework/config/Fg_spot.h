// One row of the spot table: a fishing map with its fish pool, task items, weather and baits.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigMember.h"

namespace game {

struct Fg_spot {
    static constexpr std::string_view kTable = "Fg_spot";

    int id = 0;
    std::string description;
    IntGrid spot_fishable;  // [fish id, base weight] pairs
    IntGrid task_item;      // [task item id, base weight] pairs
    IntGrid weather;        // [Weather value, weight] pairs
    int difficulty = 0;
    std::vector<int> bait_usable;
    int initial_friend = 0;
    int secondary_friend = 0;

    static std::span<const MemberSpec<Fg_spot>> Members();
};

}  // namespace game
