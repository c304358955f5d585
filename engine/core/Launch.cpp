/*
 * Keeps one shared set of launch options, built on first use.
 */
#include "engine/core/Launch.h"

namespace engine {
LaunchOptions& Launch::Get() {
    static LaunchOptions o;
    return o;
}
}  // namespace engine
