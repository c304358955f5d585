// One row of the guide text table: a text placed on a tutorial page.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigMember.h"

namespace game {

struct Fg_guide_text {
    static constexpr std::string_view kTable = "Fg_guide_text";

    int id = 0;
    std::string text;
    std::vector<float> pos;  // [x, y]
    int alignment_LR = 0;    // 1 left, 2 centre, else right
    int alignment_UD = 0;    // 1 top, 2 middle, else bottom

    float PosAt(size_t i) const { return ValueAt(pos, i); }

    static std::span<const MemberSpec<Fg_guide_text>> Members();
};

}  // namespace game
