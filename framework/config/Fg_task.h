// One row of the task table: a daily or special NPC task.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigMember.h"

namespace game {

struct Fg_task {
    static constexpr std::string_view kTable = "Fg_task";

    int id = 0;
    int type = 0;  // 1 daily
    std::vector<int> requirements;
    int require_number = 0;
    int require_quality = 0;  // worst FishScore accepted
    int require_glitter = 0;  // 1: glitter catches only (the file may write false/true)
    int favorability = 0;
    IntGrid items;  // [item id, count] pairs
    int proposed_dialog = 0;
    int proposed_confirm = 0;
    int proposed_reject = 0;
    int inquiry_dialog = 0;
    int inquiry_complete = 0;
    int inquiry_cancel = 0;
    int inquiry_unsatisfied = 0;
    std::string inquiry_text;
    std::vector<std::string> inquiry_text_param;

    static std::span<const MemberSpec<Fg_task>> Members();
};

}  // namespace game
