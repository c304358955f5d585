// One row of the friends table: one level of an NPC or of the merchant.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigMember.h"

namespace game {

struct Fg_friends {
    static constexpr std::string_view kTable = "Fg_friends";

    int id = 0;  // NPC id x 10 + level; the merchant NPC 801 x 100 + level
    std::string target_name;
    std::vector<int> everyday_dialog;
    int special_dialog = 0;
    int condition = 0;
    std::vector<int> unique_dialog;
    std::vector<int> daily_task;
    int special_task = 0;
    int map = 0;
    int gift = 0;
    std::vector<int> daily_gift;

    static std::span<const MemberSpec<Fg_friends>> Members();
};

}  // namespace game
