// The options the executable was started with, readable by any layer.
#pragma once
#include <cstdint>
#include <string>

namespace engine {

struct LaunchOptions {
    std::string dataDir;        // --data-dir: moves the persistent and application data folders
    std::string assetsDir;      // --assets: the asset folder (default: beside the executable)
    int32_t seed = 0;           // --seed
    bool seedGiven = false;
    bool headless = false;      // --headless, or no display available
    double runFor = -1;         // --run-for SECONDS of unscaled clock time (< 0: until quit)
    double timeScale = 1;       // --time-scale: speeds up the clock itself
    bool offline = false;       // --offline: no network-time traffic at all
    int64_t startUnixMs = -1;   // --start-time ISO8601 (simulated clock)
    bool mute = false;          // --mute
    bool start = false;         // --start: press Start as soon as the title allows
    std::string screenshot;     // --screenshot FILE
    double screenshotAt = -1;   // --at SECONDS
};

class Launch {
public:
    static LaunchOptions& Get();
};

}  // namespace engine
