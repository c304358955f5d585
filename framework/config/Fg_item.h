// One row of the item table: a prop, tool or consumable.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigMember.h"

namespace game {

struct Fg_item {
    static constexpr std::string_view kTable = "Fg_item";

    int id = 0;
    std::string name;
    int enter_backpack = 0;
    int use_pattern = 0;
    int consumable = 0;
    int stackable = 0;
    std::string description;
    int function = 0;
    std::vector<int> parameter;
    std::vector<int> replace_item;
    int order = 0;

    // Argument i of the function; 0 when the row leaves it out.
    int ParameterAt(size_t i) const { return ValueAt(parameter, i); }

    static std::span<const MemberSpec<Fg_item>> Members();
};

}  // namespace game
