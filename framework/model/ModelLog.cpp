#include "framework/model/ModelLog.h"

#include "engine/core/Debug.h"

namespace game::ModelLog {

void Info(std::string_view text) { engine::Debug::Log(text); }
void Warning(std::string_view text) { engine::Debug::LogWarning(text); }
void Error(std::string_view text) { engine::Debug::LogError(text); }

}  // namespace game::ModelLog
