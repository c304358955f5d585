// Command-line parsing of the pebblecast executable.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Launch.h"

namespace app {

struct ParseResult {
    bool ok = true;
    bool help = false;
    bool version = false;
    std::string error;  // one line, when !ok
};

ParseResult ParseOptions(const std::vector<std::string>& args, engine::LaunchOptions& out);
const char* Usage();
// "YYYY-MM-DD[THH:MM:SS[.fff]][Z|+HH:MM|-HH:MM]" (no zone: UTC) as milliseconds since
// 1970; false with `why` (the end of a message) for text that is not such a moment, a
// day or time that does not exist, or a moment before 1970.
bool ParseStartTime(const std::string& text, int64_t& outMs, std::string& why);

}  // namespace app
