// One row of the commodity table: a good of the merchant shop or of the diamond store.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigMember.h"

namespace game {

struct Fg_commodity {
    static constexpr std::string_view kTable = "Fg_commodity";

    int id = 0;
    int item_id = 0;
    std::string name;
    int type = 0;  // 1 bait, 2 item, 3 cat decoration, 4 tank decoration
    int price = 0;
    int stock = 0;  // below 0 unlimited, 0 one-time, above 0 units per refresh
    int condition = 0;
    std::string description;
    int discount = 0;
    int function = 0;
    std::vector<int> prerequisite;
    int diamondprice = 0;
    int isdiamodshop = 0;

    static std::span<const MemberSpec<Fg_commodity>> Members();
};

}  // namespace game
