// One row of the property table: one level of an upgradable property.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigMember.h"

namespace game {

struct Fg_property {
    static constexpr std::string_view kTable = "Fg_property";

    int id = 0;  // 40000 + 100 x kind + level
    std::string name;
    std::string tips;
    int value = 0;
    int cost = 0;
    std::vector<int> attached_value;  // in 1/10000 (the catch-chance bonus in 1/1000)

    // Further effect i; 0 when the row leaves it out.
    int AttachedValueAt(size_t i) const { return ValueAt(attached_value, i); }

    static std::span<const MemberSpec<Fg_property>> Members();
};

}  // namespace game
