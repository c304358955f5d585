// The game window as the window system places it: its position, border, resizing,
// staying above other windows, full screen, and the cursor on the whole desktop.
// By default the calls go to the open SDL window. Headless, or where the window
// system refuses a call (Wayland lets no client move its own window), the call does
// nothing, answers false and says so once in the log; the game goes on.
// Tests put a recording window system in its place.
#pragma once
#include <memory>

namespace engine {

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // Top-left corner on the desktop, in screen pixels.
    virtual bool GetPosition(int& x, int& y) = 0;
    virtual bool SetPosition(int x, int y) = 0;
    virtual bool SetBordered(bool bordered) = 0;
    virtual bool SetResizable(bool resizable) = 0;
    virtual bool SetAlwaysOnTop(bool onTop) = 0;
    // Full screen on the window's display (its desktop mode), or back to a window.
    virtual bool SetFullscreen(bool fullscreen) = 0;
    // The cursor's position on the desktop, in screen pixels.
    virtual bool GlobalCursor(int& x, int& y) = 0;
    // Puts the cursor at a desktop position (tests drive the real pointer with it).
    virtual bool WarpCursor(int x, int y) = 0;
};

class WindowControl {
public:
    // The window system in use.
    static WindowSystem& Current();
    // Replaces it (tests); null puts the SDL window back. Returns the one replaced.
    static std::shared_ptr<WindowSystem> Replace(std::shared_ptr<WindowSystem> system);
};

}  // namespace engine
