// The display: a real SDL window, or an off-screen software target when headless.
// It owns the SDL event pump (quit, focus and window events) from the start.
#pragma once
#include <functional>
#include <string>

namespace engine {

struct SdlEventView;  // opaque: an SDL_Event seen by the pump

class Window {
public:
    // Opens the display; false (with an error logged) when SDL cannot start.
    static bool Open(bool headless, int width = 1280, int height = 720, const std::string& title = "Pebblecast");
    static void Close();
    static bool isOpen();
    static bool headless();
    static int width();
    static int height();
    // True when a display is available (X11 or Wayland).
    static bool DisplayAvailable();
    // Listeners of raw SDL events (the input layer); the argument is an SDL_Event*.
    static int AddEventListener(std::function<void(const void* sdlEvent)> fn);
    static void RemoveEventListener(int id);
    // The SDL_Window* and SDL_Renderer* (for the render layer).
    static void* sdlWindow();
    static void* sdlRenderer();
};

}  // namespace engine
