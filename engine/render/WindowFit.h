// The size a window opens at on a display: the asked size, or, when the display's
// usable area is smaller, the largest size of the same aspect that fits inside it.
#pragma once

namespace engine {

struct WindowSize {
    int width = 0, height = 0;
    bool operator==(const WindowSize&) const = default;
};

// `usable` of zero width or height (unknown) leaves the asked size.
WindowSize FitWindowToDisplay(WindowSize asked, WindowSize usable);

}  // namespace engine
