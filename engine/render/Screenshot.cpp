/*
 * Takes the pixels of a drawn frame from the renderer and turns them into PNG or JPEG files, JPEG
 * bytes in memory or a texture, and loads image files back into the same form. Frame pixels arrive
 * through a callback left with Renderer::AfterNextDraw, which must be registered before the draw
 * it is to catch. A scheduled picture keeps its state in one static record, so a phase hook, the
 * capture callback and the two status getters share it, and a new schedule replaces the one
 * before.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/Window.h"

namespace engine {
namespace {
struct Scheduled {
    std::string path;
    double at = -1;
    // Set once the due time is handled, even when no picture results; written turns true only
    // after a successful save.
    bool done = false;
    bool written = false;
    // 0 while no hook is registered.
    int hook = 0;
};
Scheduled& Sched() {
    static Scheduled s;
    return s;
}

// The surface borrows the capture's pixels, so the capture must outlive it and keep its vector
// unchanged.
sdl::Surface Wrap(const Capture& c) {
    return sdl::Surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(c.rgba.data()), c.width, c.height, 32, c.width * 4, SDL_PIXELFORMAT_ABGR8888));
}
Capture Make(int w, int h, const std::vector<uint8_t>& px) {
    Capture c;
    c.width = w;
    c.height = h;
    c.rgba = px;
    return c;
}
}  // namespace

// Outside the picture this gives transparent black. In a picture 4 wide, (1, 2) starts at byte (2
// * 4 + 1) * 4 = 36.
Color32 Capture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Alpha is ignored. Channels are widened to int so that 10 against 250 gives 240 rather than
// wrapping.
int Capture::MaxRgbDifference(const Capture& o) const {
    if (width != o.width || height != o.height) return -1;
    int worst = 0;
    for (size_t i = 0; i < rgba.size(); i += 4)
        for (size_t k = 0; k < 3; ++k) worst = std::max(worst, std::abs(int(rgba[i + k]) - int(o.rgba[i + k])));
    return worst;
}

Capture Screenshot::CaptureNow() {
    Capture out;
    if (!Window::isOpen()) return out;
    // The callback writes to a local by reference, so it has to run before this function returns;
    // the forced draw below is there for that.
    Renderer::AfterNextDraw([&](int w, int h, const std::vector<uint8_t>& px) { out = Make(w, h, px); });
    Renderer::RenderFrame(true);
    return out;
}

void Screenshot::CaptureNextFrame(std::function<void(const Capture&)> fn) {
    Renderer::AfterNextDraw([fn = std::move(fn)](int w, int h, const std::vector<uint8_t>& px) { fn(Make(w, h, px)); });
}

void Screenshot::ScheduleAt(const std::string& path, double seconds) {
    auto& s = Sched();
    // Drops a hook still waiting from an earlier call, which would otherwise act on the new path
    // and time.
    Engine::RemovePhaseHook(s.hook);
    s.path = path;
    s.at = seconds;
    s.done = false;
    s.written = false;
    // Just before the render phase: the capture is then taken by this frame's drawing.
    s.hook = Engine::AddPhaseHook(Phase::Animate, [] {
        auto& st = Sched();
        // The small tolerance lets a clock summed from fractions count as due: ten steps of 0.1
        // give just under 1.0.
        if (st.done || Engine::clock().Realtime() < st.at - 1e-9) return;
        st.done = true;
        Engine::RemovePhaseHook(st.hook);
        st.hook = 0;
        // Copied because the callback runs later, when another ScheduleAt may have changed the
        // shared path.
        std::string file = st.path;
        CaptureNextFrame([file](const Capture& c) {
            if (!SavePng(c, file)) return;
            Sched().written = true;
            Debug::Log("screenshot written: " + file);
        });
        if (!Window::isOpen()) Debug::LogError("screenshot not taken: no display is open");
    });
}

bool Screenshot::scheduledDone() { return Sched().done; }
bool Screenshot::scheduledWritten() { return Sched().written; }

bool Screenshot::SavePng(const Capture& c, const std::string& path) {
    if (c.empty()) {
        Debug::LogError("screenshot not written (empty picture): " + path);
        return false;
    }
    auto s = Wrap(c);
    if (!s || IMG_SavePNG(s.get(), path.c_str()) != 0) {
        Debug::LogError("screenshot could not be written: " + path + " (" + IMG_GetError() + ")");
        return false;
    }
    return true;
}

bool Screenshot::SaveJpg(const Capture& c, const std::string& path, int quality) {
    if (c.empty()) return false;
    auto s = Wrap(c);
    if (!s || IMG_SaveJPG(s.get(), path.c_str(), quality) != 0) {
        Debug::LogError("picture could not be written: " + path + " (" + IMG_GetError() + ")");
        return false;
    }
    return true;
}

std::vector<uint8_t> Screenshot::EncodeJpg(const Capture& c, int quality) {
    std::vector<uint8_t> out;
    if (c.empty()) return out;
    auto s = Wrap(c);
    // Upper bound for the encoded size: the raw size plus headers.
    std::vector<uint8_t> buf(c.rgba.size() + 65536);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    if (!rw) return out;
    // The 0 keeps the stream open after encoding, so its position can still be read as the encoded
    // length.
    if (IMG_SaveJPG_RW(s.get(), rw, 0, quality) == 0) {
        Sint64 n = SDL_RWtell(rw);
        if (n > 0) out.assign(buf.begin(), buf.begin() + n);
    }
    SDL_RWclose(rw);
    return out;
}

// `out` is left untouched unless both decoding and conversion succeed.
bool Screenshot::LoadImage(const std::string& path, Capture& out) {
    sdl::Surface s(IMG_Load(path.c_str()));
    if (!s) return false;
    sdl::Surface rgba(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ABGR8888, 0));
    s.reset();
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row because a surface's pitch may be larger than width * 4, while a capture
    // has no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                    out.rgba.data() + static_cast<size_t>(y) * rgba->w * 4);
    return true;
}

TexturePtr Screenshot::ToTexture(const Capture& c) {
    if (c.empty()) return nullptr;
    return Textures::FromPixels(c.width, c.height, c.rgba.data());
}

}  // namespace engine
