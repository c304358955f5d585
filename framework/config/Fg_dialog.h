// One row of the dialog table: the language keys of its sentences.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigMember.h"

namespace game {

struct Fg_dialog {
    static constexpr std::string_view kTable = "Fg_dialog";

    int id = 0;
    std::vector<std::string> dialog_sentences;

    static std::span<const MemberSpec<Fg_dialog>> Members();
};

}  // namespace game
