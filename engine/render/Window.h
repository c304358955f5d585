// The display: a real SDL window, or an off-screen software target when headless.
// It owns the SDL event pump (quit, focus, window and input events) and the frame
// hooks of input, UI and drawing.
//
// Renderer choice: the software renderer on the window framebuffer
// (SDL_FRAMEBUFFER_ACCELERATION=0), which costs a fraction of Mesa's llvmpipe
// without a GPU. PEBBLECAST_RENDERER (or SetRendererOverride) picks another:
// "software", "accelerated" (SDL's first accelerated driver, with vsync) or an SDL
// driver name such as "opengl". Headless always draws on the software renderer.
#pragma once
#include <functional>
#include <string>

namespace engine {

class Window {
public:
    // Opens the display; false (with an error logged) when SDL cannot start.
    static bool Open(bool headless, int width = 1280, int height = 720, const std::string& title = "Pebblecast");
    static void Close();
    static bool isOpen();
    static bool headless();
    // Drawable size in pixels.
    static int width();
    static int height();
    // Headless: a new off-screen size (the windowed size follows the window).
    static void SetHeadlessSize(int width, int height);
    // True when a display is available (X11 or Wayland).
    static bool DisplayAvailable();
    // Renderer choice for the next Open ("" = PEBBLECAST_RENDERER or the default).
    static void SetRendererOverride(const std::string& name);
    // The SDL driver name of the renderer in use ("software", "opengl" ...).
    static std::string rendererName();
    // Listeners of raw SDL events; the argument is an SDL_Event*.
    static int AddEventListener(std::function<void(const void* sdlEvent)> fn);
    static void RemoveEventListener(int id);
    // The SDL_Window* (null headless) and SDL_Renderer*.
    static void* sdlWindow();
    static void* sdlRenderer();
    // Presents the drawn frame (windowed); the render hook calls it.
    static void Present();
};

}  // namespace engine
