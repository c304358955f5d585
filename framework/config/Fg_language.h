// The layout of one entry of the language file: a text key and its text per language code.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config/ConfigMember.h"

namespace game {

struct Fg_language {
    static constexpr std::string_view kTable = "Fg_language";

    std::string id;  // the text key, beginning with L
    std::string zh_CN;
    std::string zh_TW;
    std::string en;
    std::string ja;
    std::string ko;
    std::string de;
    std::string ru;
    std::string FR;
    std::string pt_BR;
    std::string ES;
    std::string TR;

    static std::span<const MemberSpec<Fg_language>> Members();
};

}  // namespace game
