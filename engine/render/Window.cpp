#include "engine/render/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
struct WindowState {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool headless = false;
    bool open = false;
    int width = 1280, height = 720;
    int inputHook = 0, renderHook = 0;
    std::map<int, std::function<void(const void*)>> listeners;
    int nextId = 1;
};
WindowState& S() {
    static WindowState s;
    return s;
}

void Pump() {
    auto& s = S();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT) Engine::Quit();
        if (ev.type == SDL_WINDOWEVENT) {
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Engine::NotifyFocus(true);
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Engine::NotifyFocus(false);
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                s.width = ev.window.data1;
                s.height = ev.window.data2;
            }
        }
        auto copy = s.listeners;
        for (auto& [id, fn] : copy) fn(&ev);
    }
}

void Present() {
    auto& s = S();
    if (!s.renderer || s.headless) return;
    SDL_SetRenderDrawColor(s.renderer, 40, 60, 80, 255);
    SDL_RenderClear(s.renderer);
    SDL_RenderPresent(s.renderer);
}
}  // namespace

bool Window::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

bool Window::Open(bool headless, int width, int height, const std::string& title) {
    auto& s = S();
    if (s.open) return true;
    s.headless = headless;
    s.width = width;
    s.height = height;
    if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("SDL video could not start: ") + SDL_GetError());
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!s.window) {
        Debug::LogError(std::string("window could not be created: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    s.inputHook = Engine::AddPhaseHook(Phase::Input, Pump);
    s.renderHook = Engine::AddPhaseHook(Phase::Render, Present);
    s.open = true;
    return true;
}

void Window::Close() {
    auto& s = S();
    if (!s.open) return;
    Engine::RemovePhaseHook(s.inputHook);
    Engine::RemovePhaseHook(s.renderHook);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    s.renderer = nullptr;
    s.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    s.open = false;
}

bool Window::isOpen() { return S().open; }
bool Window::headless() { return S().headless; }
int Window::width() { return S().width; }
int Window::height() { return S().height; }
int Window::AddEventListener(std::function<void(const void*)> fn) {
    int id = S().nextId++;
    S().listeners[id] = std::move(fn);
    return id;
}
void Window::RemoveEventListener(int id) { S().listeners.erase(id); }
void* Window::sdlWindow() { return S().window; }
void* Window::sdlRenderer() { return S().renderer; }

}  // namespace engine
