// One row of the constant table: a named tuning integer.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigMember.h"

namespace game {

struct Fg_const {
    static constexpr std::string_view kTable = "Fg_const";

    int id = 0;
    int value = 0;

    static std::span<const MemberSpec<Fg_const>> Members();
};

}  // namespace game
