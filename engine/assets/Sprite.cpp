#include "engine/assets/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextTexture{1};

bool EndsWith(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

SDL_Surface* Decode(const std::string& path, float svgScale, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return nullptr;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto rw = [&] { return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())); };
    SDL_Surface* s = nullptr;
    if (EndsWith(path, ".svg")) {
        s = IMG_LoadSVG_RW(rw());
        if (s && std::fabs(svgScale - 1) > 1e-6f) {
            int w = std::max(1, static_cast<int>(std::lround(s->w * svgScale)));
            int h = std::max(1, static_cast<int>(std::lround(s->h * svgScale)));
            SDL_FreeSurface(s);
            s = IMG_LoadSizedSVG_RW(rw(), w, h);
        }
    } else {
        s = IMG_Load_RW(rw(), 1);
    }
    if (!s) error = std::string("cannot decode ") + path + ": " + IMG_GetError();
    return s;
}

// Optional "<file>.meta.json": {"pivot": [x, y], "pixelsPerUnit": n}.
void ReadMeta(const std::string& path, Sprite& sprite) {
    std::ifstream in(path + ".meta.json");
    if (!in) return;
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) return;
    if (j.contains("pivot") && j["pivot"].is_array() && j["pivot"].size() == 2)
        sprite.pivot = {j["pivot"][0].get<float>(), j["pivot"][1].get<float>()};
    sprite.pixelsPerUnit = j.value("pixelsPerUnit", sprite.pixelsPerUnit);
}
}  // namespace

uint32_t Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

std::shared_ptr<Sprite> LoadSprite(const std::string& path, const std::string& name, float svgScale, std::string* error) {
    std::string err;
    SDL_Surface* raw = Decode(path, svgScale, err);
    if (!raw) {
        if (error) *error = err;
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
        if (error) *error = std::string("cannot convert ") + path + ": " + SDL_GetError();
        return nullptr;
    }
    auto tex = std::make_shared<Texture>();
    tex->width = rgba->w;
    tex->height = rgba->h;
    tex->id = g_nextTexture++;
    tex->pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&tex->pixels[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->size = {static_cast<float>(tex->width), static_cast<float>(tex->height)};
    sprite->rect = {0, 0, sprite->size.x, sprite->size.y};
    sprite->texture = std::move(tex);
    ReadMeta(path, *sprite);
    return sprite;
}

}  // namespace engine
