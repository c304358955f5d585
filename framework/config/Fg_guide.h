// One row of the guide table: a tutorial popup with its pages.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigMember.h"

namespace game {

struct Fg_guide {
    static constexpr std::string_view kTable = "Fg_guide";

    int id = 0;
    std::vector<int> images;
    IntGrid texts;  // per page, the guide text ids

    // The guide text ids of page i, possibly empty.
    const std::vector<int>& TextsAt(size_t i) const { return RowAt(texts, i); }

    static std::span<const MemberSpec<Fg_guide>> Members();
};

}  // namespace game
