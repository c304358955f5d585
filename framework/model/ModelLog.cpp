/*
 * Passes the models' log lines on to Log at the same severity, copying each view into a string.
 */
#include "framework/model/ModelLog.h"

#include <string>

#include "framework/core/Log.h"

namespace game::ModelLog {

void Info(std::string_view text) { Log::Info(std::string(text)); }
void Warning(std::string_view text) { Log::Warning(std::string(text)); }
void Error(std::string_view text) { Log::Error(std::string(text)); }

}  // namespace game::ModelLog
