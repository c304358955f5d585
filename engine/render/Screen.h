// Screen facts for game code: the drawable size in pixels (the window's, or the
// headless target's) and its aspect.
#pragma once
#include "engine/render/Window.h"

namespace engine {

class Screen {
public:
    static int width() { return Window::width(); }
    static int height() { return Window::height(); }
    static float aspect() { return height() > 0 ? static_cast<float>(width()) / static_cast<float>(height()) : 1.f; }
};

}  // namespace engine
