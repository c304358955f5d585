// Internal: the state shared by the platform's source files.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/platform/Platform.h"

namespace engine::detail {

struct PlatformState {
    std::mutex mutex;
    std::string dataDir;      // --data-dir override; empty: the XDG folders
    uint64_t generation = 0;  // SetDataDir calls
    std::string deviceId;     // cached identifier of the current data folder
    std::string urlOpener;    // empty: xdg-open
    GraphicsDevice graphics;
};

PlatformState& ThePlatform();

}  // namespace engine::detail
