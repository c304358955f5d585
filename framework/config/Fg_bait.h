// One row of the bait table.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigMember.h"

namespace game {

struct Fg_bait {
    static constexpr std::string_view kTable = "Fg_bait";

    int id = 0;
    std::string name;
    std::vector<int> bait_fishable;
    std::vector<int> spot_usable;
    std::string description;

    // Pairs each field with its table key; a field added above needs its own entry there, or code
    // walking the list misses it.
    static std::span<const MemberSpec<Fg_bait>> Members();
};

}  // namespace game
