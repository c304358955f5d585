// Screen capture: the pixels of a drawn frame (read before it is presented), saved
// as PNG or JPEG, turned into a texture, or scheduled for a clock time
// (`--screenshot FILE --at SECONDS`). Works headless and windowed alike.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Textures.h"

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

// RGBA pixels, rows from the top (as in the PNG file).
struct Capture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool empty() const { return width <= 0 || height <= 0; }
    Color32 At(int x, int y) const;
    // Largest per-channel RGB difference against another capture of the same size (-1: sizes differ).
    int MaxRgbDifference(const Capture& other) const;
};

class Screenshot {
public:
    // Draws the current state now (also headless) and returns its pixels; empty without a display.
    static Capture CaptureNow();
    // The next frame's pixels, handed over at that frame's render phase.
    static void CaptureNextFrame(std::function<void(const Capture&)> fn);
    // Writes the first frame whose clock time (seconds since start) reaches `seconds` to `path`.
    static void ScheduleAt(const std::string& path, double seconds);
    static bool scheduledDone();
    // True once the scheduled picture has really been written to its file.
    static bool scheduledWritten();

    static bool SavePng(const Capture& c, const std::string& path);
    static bool SaveJpg(const Capture& c, const std::string& path, int quality = 90);
    static std::vector<uint8_t> EncodeJpg(const Capture& c, int quality = 90);
    static bool LoadImage(const std::string& path, Capture& out);
    static TexturePtr ToTexture(const Capture& c);
};

}  // namespace engine
