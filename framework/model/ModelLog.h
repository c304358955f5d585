// The models' developer log lines (information, warnings, errors).
#pragma once
#include <string_view>

namespace game::ModelLog {

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

}  // namespace game::ModelLog
