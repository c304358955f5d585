/*
 * Carries requests for window placement, decoration and the desktop cursor to SDL, through a
 * WindowSystem kept in one replaceable slot. A method first fetches the window through Get, which
 * fails headless, and only then calls SDL. The border, resize and on-top setters read the window's
 * flags back through Check, because those SDL functions return no result. Failures end in Refuse,
 * which answers false and logs the first refusal of each SDL call.
 */
#include "engine/render/WindowControl.h"

#include <SDL.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

class SdlWindowSystem : public WindowSystem {
public:
    bool GetPosition(int& x, int& y) override {
        SDL_Window* w = Get("SDL_GetWindowPosition");
        if (!w) return false;
        SDL_GetWindowPosition(w, &x, &y);
        return true;
    }
    bool SetPosition(int x, int y) override {
        SDL_Window* w = Get("SDL_SetWindowPosition");
        if (!w) return false;
        // Wayland places every window itself: the call would do nothing.
        if (OnWayland()) return Refuse("SDL_SetWindowPosition", "the Wayland compositor places windows itself");
        SDL_SetWindowPosition(w, x, y);
        return true;
    }
    bool SetBordered(bool bordered) override {
        SDL_Window* w = Get("SDL_SetWindowBordered");
        if (!w) return false;
        SDL_SetWindowBordered(w, bordered ? SDL_TRUE : SDL_FALSE);
        // The flag means borderless, the opposite of the argument, so the expected value is
        // negated.
        return Check(w, "SDL_SetWindowBordered", SDL_WINDOW_BORDERLESS, !bordered);
    }
    bool SetResizable(bool resizable) override {
        SDL_Window* w = Get("SDL_SetWindowResizable");
        if (!w) return false;
        SDL_SetWindowResizable(w, resizable ? SDL_TRUE : SDL_FALSE);
        return Check(w, "SDL_SetWindowResizable", SDL_WINDOW_RESIZABLE, resizable);
    }
    bool SetAlwaysOnTop(bool onTop) override {
        SDL_Window* w = Get("SDL_SetWindowAlwaysOnTop");
        if (!w) return false;
        if (OnWayland()) return Refuse("SDL_SetWindowAlwaysOnTop", "the Wayland compositor stacks windows itself");
        SDL_SetWindowAlwaysOnTop(w, onTop ? SDL_TRUE : SDL_FALSE);
        return Check(w, "SDL_SetWindowAlwaysOnTop", SDL_WINDOW_ALWAYS_ON_TOP, onTop);
    }
    bool SetFullscreen(bool fullscreen) override {
        SDL_Window* w = Get("SDL_SetWindowFullscreen");
        if (!w) return false;
        if (SDL_SetWindowFullscreen(w, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            return Refuse("SDL_SetWindowFullscreen", SDL_GetError());
        return true;
    }
    bool GlobalCursor(int& x, int& y) override {
        // SDL needs no window for this call; Get serves here as the headless test.
        if (!Get("SDL_GetGlobalMouseState")) return false;
        SDL_GetGlobalMouseState(&x, &y);
        return true;
    }
    bool WarpCursor(int x, int y) override {
        if (!Get("SDL_WarpMouseGlobal")) return false;
        return SDL_WarpMouseGlobal(x, y) == 0 ? true : Refuse("SDL_WarpMouseGlobal", SDL_GetError());
    }

private:
    SDL_Window* Get(const char* call) {
        auto* w = static_cast<SDL_Window*>(Window::sdlWindow());
        if (!w) Refuse(call, "there is no window (headless)");
        return w;
    }
    static bool OnWayland() {
        // Null before SDL's video subsystem has started, hence the test before strcmp.
        const char* driver = SDL_GetCurrentVideoDriver();
        return driver && std::strcmp(driver, "wayland") == 0;
    }
    // Whether the window's flag now says what was asked.
    bool Check(SDL_Window* w, const char* call, Uint32 flag, bool wanted) {
        const bool set = (SDL_GetWindowFlags(w) & flag) != 0;
        return set == wanted ? true : Refuse(call, "the window system did not take it");
    }
    bool Refuse(const std::string& call, const std::string& why) {
        // insert reports true only for a new name, so a later refusal of the same call stays
        // silent even when its reason differs.
        if (refused_.insert(call).second) Debug::LogWarning("window: " + call + " refused: " + why);
        return false;
    }
    // Kept per instance: a fresh SdlWindowSystem put in by Replace logs its refusals anew.
    std::set<std::string> refused_;
};

std::shared_ptr<WindowSystem>& Slot() {
    // Built on first use, so the slot is filled whenever it is first asked for.
    static std::shared_ptr<WindowSystem> current = std::make_shared<SdlWindowSystem>();
    return current;
}

}  // namespace

// The reference lasts only while the system has an owner; after Replace that may be just the
// returned pointer.
WindowSystem& WindowControl::Current() { return *Slot(); }

std::shared_ptr<WindowSystem> WindowControl::Replace(std::shared_ptr<WindowSystem> system) {
    // Null becomes a new SdlWindowSystem, so the slot never holds null and Current can dereference
    // it unchecked.
    return std::exchange(Slot(), system ? std::move(system) : std::make_shared<SdlWindowSystem>());
}

}  // namespace engine
