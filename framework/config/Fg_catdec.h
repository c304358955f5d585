// One row of the cat decoration table (back, front, middle and basket slots).
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigMember.h"

namespace game {

struct Fg_catdec {
    static constexpr std::string_view kTable = "Fg_catdec";

    int id = 0;
    std::string name;
    int type = 0;       // 1 back, 2 front, 3 middle, 4 basket
    int animation = 0;  // 1: animated

    static std::span<const MemberSpec<Fg_catdec>> Members();
};

}  // namespace game
