/*
 * Owns the application's window and SDL renderer, or an offscreen surface when headless, and ties
 * them to the engine's frame. Open starts SDL, creates the window and then the renderer, and
 * installs three phase hooks: input pumps SDL events, late updates the canvases, render draws and
 * presents. The state sits in one WindowState, which the device functions read to give textures
 * the current renderer and its generation. Close takes things down in order: hooks, render targets
 * and texture copies, renderer, window, then SDL.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Device.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/Textures.h"
#include "engine/render/WindowFit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
struct WindowState {
    sdl::WindowHandle window;
    sdl::RendererHandle renderer;
    sdl::Surface offscreen;  // headless target
    std::string rendererName;
    std::string rendererOverride;
    bool headless = false;
    bool open = false;
    bool paused = false;  // minimised or hidden: the application is paused
    int width = 1280, height = 720;
    int inputHook = 0, lateHook = 0, renderHook = 0;
    std::map<int, std::function<void(const void*)>> listeners;
    int nextId = 1;
    // Goes up on both creation and destruction of a renderer, so a copy tagged with an older
    // number is known to be stale.
    uint64_t generation = 0;
};
WindowState& S() {
    static WindowState& s = *new WindowState;  // outlives every static user; closed by Close()
    return s;
}

// SDL counts y from the top and the engine from the bottom, so at height 720 a mouse y of 20
// becomes 700. ok comes back false for events that are not passed on as input.
InputEvent Translate(const SDL_Event& ev, bool& ok) {
    auto& s = S();
    float h = static_cast<float>(s.height);
    ok = true;
    switch (ev.type) {
        case SDL_MOUSEMOTION:
            return InputEvent::MouseMove({static_cast<float>(ev.motion.x), h - static_cast<float>(ev.motion.y)});
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Left is 0, right is 1, and the middle and any extra buttons share 2.
            int b = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            Vector2 p{static_cast<float>(ev.button.x), h - static_cast<float>(ev.button.y)};
            return ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(p, b) : InputEvent::MouseUp(p, b);
        }
        case SDL_MOUSEWHEEL:
            return InputEvent::Wheel({static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)});
        case SDL_KEYDOWN:
            if (ev.key.repeat) break;
            return InputEvent::KeyDown(KeyFromSdl(ev.key.keysym.sym));
        case SDL_KEYUP:
            return InputEvent::KeyUp(KeyFromSdl(ev.key.keysym.sym));
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window: x 0.25 at width 1280 is 320.
            Vector2 p{ev.tfinger.x * static_cast<float>(s.width), h - ev.tfinger.y * h};
            int id = static_cast<int>(ev.tfinger.fingerId);
            if (ev.type == SDL_FINGERDOWN) return InputEvent::TouchDown(id, p);
            if (ev.type == SDL_FINGERMOTION) return InputEvent::TouchMove(id, p);
            return InputEvent::TouchUp(id, p);
        }
        default:
            break;
    }
    ok = false;
    return {};
}

void Pump() {
    auto& s = S();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (ev.type == SDL_QUIT) Engine::Quit();
        if (ev.type == SDL_WINDOWEVENT) {
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Engine::NotifyFocus(true);
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Engine::NotifyFocus(false);
            // Minimised or hidden pauses the application; shown or restored resumes it.
            const bool hide = ev.window.event == SDL_WINDOWEVENT_MINIMIZED || ev.window.event == SDL_WINDOWEVENT_HIDDEN;
            const bool show = ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SHOWN ||
                              ev.window.event == SDL_WINDOWEVENT_MAXIMIZED;
            // Tells the engine only when the state changes, since several of these events can
            // arrive for one action.
            if ((hide && !s.paused) || (show && s.paused)) {
                s.paused = hide;
                Engine::NotifyPause(hide);
            }
            // The window's pixels may have to be drawn again.
            if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SHOWN ||
                ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                Renderer::InvalidateFrame();
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && s.renderer) {
                int w = 0, h = 0;
                // Asks the renderer rather than the event, because the output size in pixels can
                // differ from the window size. A zero size keeps the last one.
                SDL_GetRendererOutputSize(s.renderer.get(), &w, &h);
                if (w > 0 && h > 0) {
                    s.width = w;
                    s.height = h;
                }
            }
        }
        bool ok = false;
        InputEvent in = Translate(ev, ok);
        if (ok) Input::Inject(in);
        // Called from a copy, so a listener may add or remove listeners; one removed meanwhile
        // still gets this event.
        auto copy = s.listeners;
        for (auto& [id, fn] : copy) fn(&ev);
    }
}

// The override set in code wins over the environment variable, and with neither set the choice is
// software. A requested renderer that is missing or fails to start also ends in software.
SDL_Renderer* CreateWindowRenderer(SDL_Window* w, std::string& name) {
    auto& s = S();
    std::string want = s.rendererOverride;
    if (want.empty())
        if (const char* e = std::getenv("PEBBLECAST_RENDERER")) want = e;
    SDL_Renderer* r = nullptr;
    if (want == "accelerated") {
        r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    } else if (!want.empty() && want != "software") {
        // -1 marks "not found" here; passed to SDL it would mean the first fitting driver instead.
        int index = -1;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && want == info.name) index = i;
        }
        if (index < 0) Debug::LogWarning("renderer '" + want + "' is not available; drawing in software");
        else r = SDL_CreateRenderer(w, index, SDL_RENDERER_PRESENTVSYNC);
    }
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (r) {
        SDL_RendererInfo info;
        SDL_GetRendererInfo(r, &info);
        name = info.name;
    }
    return r;
}

bool CreateRenderer() {
    auto& s = S();
    if (s.headless) {
        s.offscreen.reset(SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_RGB888));
        s.renderer.reset(s.offscreen ? SDL_CreateSoftwareRenderer(s.offscreen.get()) : nullptr);
        s.rendererName = "software";
    } else {
        s.renderer.reset(CreateWindowRenderer(s.window.get(), s.rendererName));
        // The real output size replaces the asked one, so input is converted with actual pixels.
        if (s.renderer) SDL_GetRendererOutputSize(s.renderer.get(), &s.width, &s.height);
    }
    if (!s.renderer) {
        Debug::LogError(std::string("renderer could not be created: ") + SDL_GetError());
        return false;
    }
    ++s.generation;
    SDL_SetRenderDrawBlendMode(s.renderer.get(), SDL_BLENDMODE_BLEND);
    return true;
}

void DestroyRenderer() {
    auto& s = S();
    // The order matters: targets and texture copies are let go while their renderer still exists,
    // then the renderer, then the surface it draws into.
    Renderer::ReleaseTargets();
    Textures::DropAllGpuCopies();
    s.renderer.reset();
    s.offscreen.reset();
    ++s.generation;
}

void InstallHooks() {
    auto& s = S();
    // The old hooks go first, so a repeated Open does not run each phase twice.
    Engine::RemovePhaseHook(s.inputHook);
    Engine::RemovePhaseHook(s.lateHook);
    Engine::RemovePhaseHook(s.renderHook);
    s.inputHook = Engine::AddPhaseHook(Phase::Input, [] {
        // Pump injects this frame's events first, so that Input::Update and then the event system
        // work on them in the same frame.
        Pump();
        Input::Update();
        EventSystem::ProcessFrame();
    });
    s.lateHook = Engine::AddPhaseHook(Phase::Late, [] { Canvas::UpdateAll(); });
    s.renderHook = Engine::AddPhaseHook(Phase::Render, [] {
        // When RenderFrame returns false nothing is presented and the window keeps its last
        // picture.
        if (Renderer::RenderFrame(false)) Window::Present();
    });
}
}  // namespace

namespace device {
SDL_Renderer* Renderer() { return S().renderer.get(); }
uint64_t Generation() { return S().generation; }
}  // namespace device

bool Window::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (w && *w);
}

bool Window::Open(bool headless, int width, int height, const std::string& title) {
    auto& s = S();
    // When already open, the size, title and headless arguments are ignored.
    if (s.open) {
        InstallHooks();  // the engine may have been re-initialised since
        return true;
    }
    s.headless = headless;
    s.paused = false;
    s.width = width;
    s.height = height;
    // Headless means no display at all, whatever the environment asks for.
    if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    else SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    // Without this SDL could also send a touch for a mouse press, and Translate would report the
    // press twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("SDL video could not start: ") + SDL_GetError());
        return false;
    }
    if (!headless) {
        // On a display smaller than the asked size the window opens smaller, whole on screen;
        // the canvases scale to the window as they do when the player resizes it.
        const int display = 0;
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(display, &usable) != 0) usable = {};
        const WindowSize fit = FitWindowToDisplay({width, height}, {usable.w, usable.h});
        s.width = fit.width;
        s.height = fit.height;
        s.window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                        SDL_WINDOWPOS_CENTERED_DISPLAY(display), fit.width, fit.height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN));
        if (!s.window) {
            Debug::LogError(std::string("window could not be created: ") + SDL_GetError());
            // Each failure undoes the steps before it, so s.open stays false and Open can be
            // called again.
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return false;
        }
    }
    if (!CreateRenderer()) {
        s.window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    Input::Reset();
    EventSystem::Reset();
    InstallHooks();
    s.open = true;
    return true;
}

void Window::Close() {
    auto& s = S();
    if (!s.open) return;
    // Hooks go first so that no phase runs against a renderer that is gone.
    Engine::RemovePhaseHook(s.inputHook);
    Engine::RemovePhaseHook(s.lateHook);
    Engine::RemovePhaseHook(s.renderHook);
    s.inputHook = s.lateHook = s.renderHook = 0;
    DestroyRenderer();
    s.window.reset();
    EventSystem::Reset();
    Input::Reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    s.open = false;
    // The screen size falls back to the default one until a display opens again.
    s.width = 1280;
    s.height = 720;
}

void Window::SetHeadlessSize(int width, int height) {
    auto& s = S();
    if (width <= 0 || height <= 0) return;
    // A real window keeps its own size. While closed only the reported size changes, and the next
    // Open replaces it.
    if (s.open && !s.headless) return;
    s.width = width;
    s.height = height;
    if (s.open) {
        // The offscreen surface has a fixed size, so a new one and a new renderer are made;
        // textures are uploaded again on their next use.
        DestroyRenderer();
        CreateRenderer();
    }
}

void Window::Present() {
    auto& s = S();
    if (!s.renderer || s.headless) return;
    // A frame drawn again only in part is shown in part: the window keeps the rest.
    const std::vector<PixelRect>* areas = Renderer::changedAreas();
    // The software renderer draws into the window's surface, so chosen rectangles of it can be
    // shown without a full present. A null list means the whole frame is presented; an empty one
    // shows nothing.
    if (areas && s.window && s.rendererName == "software") {
        std::vector<SDL_Rect> rects;
        for (const PixelRect& a : *areas) rects.push_back({a.x, a.y, a.w, a.h});
        // Queued drawing must reach the surface before its pixels are copied to the window.
        SDL_RenderFlush(s.renderer.get());
        if (!rects.empty() && SDL_UpdateWindowSurfaceRects(s.window.get(), rects.data(), static_cast<int>(rects.size())) != 0)
            SDL_RenderPresent(s.renderer.get());
        return;
    }
    SDL_RenderPresent(s.renderer.get());
}

bool Window::isOpen() { return S().open; }
bool Window::headless() { return S().headless; }
int Window::width() { return S().width; }
int Window::height() { return S().height; }
// Takes effect when a renderer is next created; an open one is not replaced.
void Window::SetRendererOverride(const std::string& name) { S().rendererOverride = name; }
std::string Window::rendererName() { return S().rendererName; }
int Window::AddEventListener(std::function<void(const void*)> fn) {
    // Ids start at 1 and count up, so removing an old id does not hit a newer listener.
    int id = S().nextId++;
    S().listeners[id] = std::move(fn);
    return id;
}
void Window::RemoveEventListener(int id) { S().listeners.erase(id); }
void* Window::sdlWindow() { return S().window.get(); }
void* Window::sdlRenderer() { return S().renderer.get(); }

}  // namespace engine
