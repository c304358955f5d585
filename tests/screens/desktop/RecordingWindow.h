// A window system for tests that records every call (with what it answered) and
// passes it on to `inner`, or plays a desktop of its own: a window at (x, y), the
// cursor at (cursorX, cursorY).
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/render/WindowControl.h"

namespace testutil {

using WindowCalls = std::vector<std::string>;

class RecordingWindow : public engine::WindowSystem {
public:
    explicit RecordingWindow(engine::WindowSystem* passOn = nullptr) : inner(passOn) {}
    engine::WindowSystem* inner;
    WindowCalls calls;
    int x = 300, y = 200;
    int cursorX = 500, cursorY = 400;

    bool GetPosition(int& ox, int& oy) override {
        if (inner) return inner->GetPosition(ox, oy);
        ox = x, oy = y;
        return true;
    }
    bool SetPosition(int nx, int ny) override {
        const bool ok = inner ? inner->SetPosition(nx, ny) : true;
        if (!inner) x = nx, y = ny;
        return Record("position " + std::to_string(nx) + "," + std::to_string(ny), ok);
    }
    bool SetBordered(bool on) override { return Record("bordered " + std::to_string(on), inner ? inner->SetBordered(on) : true); }
    bool SetResizable(bool on) override {
        return Record("resizable " + std::to_string(on), inner ? inner->SetResizable(on) : true);
    }
    bool SetAlwaysOnTop(bool on) override { return Record("top " + std::to_string(on), inner ? inner->SetAlwaysOnTop(on) : true); }
    bool SetFullscreen(bool on) override {
        return Record("fullscreen " + std::to_string(on), inner ? inner->SetFullscreen(on) : true);
    }
    bool WarpCursor(int cx, int cy) override {
        if (inner) return inner->WarpCursor(cx, cy);
        cursorX = cx, cursorY = cy;
        return true;
    }
    bool GlobalCursor(int& cx, int& cy) override {
        if (inner) return inner->GlobalCursor(cx, cy);
        cx = cursorX, cy = cursorY;
        return true;
    }
    // The calls made since the last look, then forgotten.
    WindowCalls Take() { return std::exchange(calls, {}); }

private:
    bool Record(const std::string& call, bool ok) {
        calls.push_back(call + (ok ? "" : " refused"));
        return ok;
    }
};

}  // namespace testutil
