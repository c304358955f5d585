/*
 * Shrinks both sides by one factor: 1280x720 asked on a usable 1000x700 gives k = 0.78125 and
 * opens at 1000x562.
 */
#include "engine/render/WindowFit.h"

#include <algorithm>

namespace engine {

WindowSize FitWindowToDisplay(WindowSize asked, WindowSize usable) {
    if (usable.width <= 0 || usable.height <= 0 || asked.width <= 0 || asked.height <= 0) return asked;
    if (asked.width <= usable.width && asked.height <= usable.height) return asked;
    const double k = std::min(double(usable.width) / asked.width, double(usable.height) / asked.height);
    // Keeps a very thin shape from truncating to zero.
    return {std::max(1, static_cast<int>(asked.width * k)), std::max(1, static_cast<int>(asked.height * k))};
}

}  // namespace engine
