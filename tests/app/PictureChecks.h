// What the screenshot tests read off a picture: the folder the pictures go to, mean and
// dominant colours of rectangles, how many colours a picture holds, and the spot
// pictures of the game's art composed as the spot draws them (a time-of-day
// background under a weather overlay), to tell which of them a screenshot shows.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Screenshot.h"

namespace shots {

// The build tree's screenshot folder (made on first use; its path is printed once).
inline std::string Folder() {
    static const std::string dir = [] {
        std::string d = std::string(PEBBLECAST_BINARY_DIR) + "/screenshots";
        std::filesystem::create_directories(d);
        std::printf("screenshots go to %s\n", d.c_str());
        return d;
    }();
    return dir;
}
inline std::string PathOf(const std::string& name) { return Folder() + "/" + name; }

// A rectangle of picture pixels, rows from the top; x1 and y1 are not inside.
struct Rect {
    int x0, y0, x1, y1;
};

struct Rgb {
    double r = 0, g = 0, b = 0;
};
inline double Distance(const Rgb& a, const Rgb& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}
inline std::string ToString(const Rgb& c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.0f, %.0f, %.0f)", c.r, c.g, c.b);
    return buf;
}

inline Rgb Mean(const engine::Capture& shot, const Rect& r) {
    Rgb sum;
    int n = 0;
    for (int y = std::max(0, r.y0); y < std::min(shot.height, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(shot.width, r.x1); ++x) {
            const engine::Color32 p = shot.At(x, y);
            sum.r += p.r, sum.g += p.g, sum.b += p.b, ++n;
        }
    if (n) sum.r /= n, sum.g /= n, sum.b /= n;
    return sum;
}

// The mean colour of the rectangle's most common colour bucket (16 levels a channel)
// and the share of the rectangle it covers.
inline Rgb Dominant(const engine::Capture& shot, const Rect& r, double* share = nullptr) {
    std::map<int, std::pair<int, Rgb>> buckets;
    int n = 0;
    for (int y = std::max(0, r.y0); y < std::min(shot.height, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(shot.width, r.x1); ++x) {
            const engine::Color32 p = shot.At(x, y);
            auto& [count, sum] = buckets[(p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16)];
            ++count, ++n;
            sum.r += p.r, sum.g += p.g, sum.b += p.b;
        }
    std::pair<int, Rgb> best{0, {}};
    for (const auto& [key, bucket] : buckets)
        if (bucket.first > best.first) best = bucket;
    if (share) *share = n ? double(best.first) / n : 0;
    if (best.first) best.second.r /= best.first, best.second.g /= best.first, best.second.b /= best.first;
    return best.second;
}

// Pixels of the rectangle farther than `distance` from its dominant colour: the
// strokes of a text or a picture drawn over a plain ground.
inline int Ink(const engine::Capture& shot, const Rect& r, double distance = 80) {
    const Rgb ground = Dominant(shot, r);
    int n = 0;
    for (int y = std::max(0, r.y0); y < std::min(shot.height, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(shot.width, r.x1); ++x) {
            const engine::Color32 p = shot.At(x, y);
            if (Distance({double(p.r), double(p.g), double(p.b)}, ground) > distance) ++n;
        }
    return n;
}

// Distinct colours of the picture (16 levels a channel): 1 for a uniform picture.
inline int Colours(const engine::Capture& shot) {
    std::vector<bool> seen(4096);
    int n = 0;
    for (size_t i = 0; i + 3 < shot.rgba.size(); i += 4) {
        const int key = (shot.rgba[i] / 16) << 8 | (shot.rgba[i + 1] / 16) << 4 | (shot.rgba[i + 2] / 16);
        if (!seen[key]) seen[key] = true, ++n;
    }
    return n;
}

inline engine::Capture Load(const std::string& path) {
    engine::Capture c;
    EXPECT_TRUE(engine::Screenshot::LoadImage(path, c)) << path;
    return c;
}
inline std::string Art(const std::string& address) { return std::string(PEBBLECAST_SOURCE_DIR) + "/assets/" + address; }

// ---- the spot's art ----

inline const std::array<const char*, 4> kBands = {"morning", "noon", "dusk", "night"};
inline const std::array<const char*, 6> kWeathers = {"Sunny", "Cloudy", "Rainy", "Snowy", "Aurora", "Glowing"};

// Whether a weather's overlay shows in a time band: the sun's rays until dusk, the
// aurora and the glowing sea from dusk, the others all day.
inline bool OverlayShows(const std::string& weather, const std::string& band) {
    const bool late = band == "dusk" || band == "night";
    if (weather == "Sunny") return !late;
    if (weather == "Aurora" || weather == "Glowing") return late;
    return true;
}

// A spot's background of a time band with a weather's overlay laid over it.
inline engine::Capture ComposedSpot(int mapId, const std::string& band, const std::string& weather) {
    const std::string id = std::to_string(mapId);
    engine::Capture out = Load(Art("Images/Scenes/" + id + "/spot_" + id + "_" + band + ".png"));
    if (!OverlayShows(weather, band)) return out;
    const engine::Capture over = Load(Art("Images/Scenes/Weather/overlay_" + weather + ".png"));
    if (over.width != out.width || over.height != out.height) return out;
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        const int a = over.rgba[i + 3];
        for (size_t k = 0; k < 3; ++k) out.rgba[i + k] = uint8_t((over.rgba[i + k] * a + out.rgba[i + k] * (255 - a) + 127) / 255);
    }
    return out;
}

struct SpotLook {
    std::string band, weather;
    bool operator==(const SpotLook&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const SpotLook& l) { return os << l.band << " / " << l.weather; }

// Of every time band and weather of the spot's art, the one whose composed picture is
// closest to the screenshot over the rectangles (which should avoid the cat and the HUD).
inline SpotLook ClosestSpotLook(const engine::Capture& shot, int mapId, const std::vector<Rect>& where, double* gap = nullptr) {
    SpotLook best;
    double bestDistance = 1e9;
    for (const char* band : kBands)
        for (const char* weather : kWeathers) {
            const engine::Capture art = ComposedSpot(mapId, band, weather);
            double d = 0;
            for (const Rect& r : where) d = std::max(d, Distance(Mean(shot, r), Mean(art, r)));
            if (d < bestDistance) bestDistance = d, best = {band, weather};
        }
    if (gap) *gap = bestDistance;
    return best;
}

}  // namespace shots
