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

}  // namespace app
