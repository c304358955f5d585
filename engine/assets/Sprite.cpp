#include "engine/assets/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <exception>
#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/util/FileBytes.h"
#include "engine/util/Memory.h"
#include "engine/util/Tasks.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_nextTexture{1};

bool EndsWith(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

// The picture of `file`, whose `bytes` these are, as RGBA32 (converted when needed);
// null with `error` set.
SDL_Surface* Decode(const EncodedPicture& file, const std::vector<char>& bytes, std::string& error) {
    auto rw = [&] { return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())); };
    SDL_Surface* s = nullptr;
    if (EndsWith(file.path, ".svg")) {
        s = IMG_LoadSVG_RW(rw());
        if (s && std::fabs(file.svgScale - 1) > 1e-6f) {
            int w = std::max(1, static_cast<int>(std::lround(s->w * file.svgScale)));
            int h = std::max(1, static_cast<int>(std::lround(s->h * file.svgScale)));
            SDL_FreeSurface(s);
            s = IMG_LoadSizedSVG_RW(rw(), w, h);
        }
    } else {
        s = IMG_Load_RW(rw(), 1);
    }
    if (!s) {
        error = std::string("cannot decode ") + file.path + ": " + IMG_GetError();
        return nullptr;
    }
    // RGBA pictures without a colour key are taken as they are; others are converted.
    if (s->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_HasColorKey(s)) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba) error = std::string("cannot convert ") + file.path + ": " + SDL_GetError();
        return rgba;
    }
    return s;
}

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The size of a PNG file whose chunks are all whole, from its header, without decoding
// it; false for anything else (the picture is then decoded to learn its size, which
// also reports what is wrong with it).
bool PngSize(const std::vector<char>& bytes, int& width, int& height) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n < 33 || std::memcmp(b, kSignature, 8) != 0 || BigEndian32(b + 8) != 13 || std::memcmp(b + 12, "IHDR", 4) != 0)
        return false;
    const uint32_t w = BigEndian32(b + 16), h = BigEndian32(b + 20);
    if (w == 0 || h == 0 || w > (1u << 14) || h > (1u << 14)) return false;
    for (size_t at = 8; at + 12 <= n;) {
        const size_t length = BigEndian32(b + at);
        if (length > n - at - 12) return false;  // cut short
        if (std::memcmp(b + at + 4, "IEND", 4) == 0) {
            width = static_cast<int>(w);
            height = static_cast<int>(h);
            return true;
        }
        at += 12 + length;
    }
    return false;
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

const std::vector<uint8_t>& Texture::Pixels() const {
    if (!pixels.empty() || !encoded) return pixels;
    std::string error;
    std::vector<char> bytes;
    SDL_Surface* rgba = ReadFileBytes(encoded->path, bytes, error) ? Decode(*encoded, bytes, error) : nullptr;
    if (rgba && (rgba->w != width || rgba->h != height)) error = "the picture changed size: " + encoded->path;
    if (!rgba || !error.empty()) {
        Debug::LogError(error);
        if (rgba) SDL_FreeSurface(rgba);
        return pixels;
    }
    const size_t row = static_cast<size_t>(width) * 4;
    pixels.resize(row * static_cast<size_t>(height));
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * row], src + static_cast<ptrdiff_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pixels;
}

bool Texture::HasPixels() const {
    return encoded ? width > 0 && height > 0 : pixels.size() >= static_cast<size_t>(width) * height * 4;
}

void Texture::ReleasePixels() const {
    if (encoded) std::vector<uint8_t>().swap(pixels);
}

uint32_t Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::vector<uint8_t>& px = Pixels();
    if (px.empty()) return 0;
    const uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

namespace {
// Loads a picture without giving its texture an id; safe on any thread. The texture
// keeps the file's path and no pixels: the file is read and decoded again when they are
// needed (a whole PNG file is not decoded at all here, its header gives its size).
std::shared_ptr<Sprite> DecodeSprite(const std::string& path, const std::string& name, float svgScale,
                                     std::string& error) {
    auto file = std::make_shared<EncodedPicture>();
    file->path = path;
    file->svgScale = svgScale;
    std::vector<char> bytes;
    if (!ReadFileBytes(path, bytes, error)) return nullptr;
    auto tex = std::make_shared<Texture>();
    if (!EndsWith(path, ".png") || !PngSize(bytes, tex->width, tex->height)) {
        SDL_Surface* rgba = Decode(*file, bytes, error);
        if (!rgba) return nullptr;
        tex->width = rgba->w;
        tex->height = rgba->h;
        SDL_FreeSurface(rgba);
    }
    tex->encoded = std::move(file);
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->size = {static_cast<float>(tex->width), static_cast<float>(tex->height)};
    sprite->rect = {0, 0, sprite->size.x, sprite->size.y};
    sprite->texture = std::move(tex);
    ReadMeta(path, *sprite);
    return sprite;
}

void GiveId(Sprite& sprite) { std::const_pointer_cast<Texture>(sprite.texture)->id = g_nextTexture++; }

}  // namespace

std::shared_ptr<Sprite> LoadSprite(const std::string& path, const std::string& name, float svgScale, std::string* error) {
    ReturnLargeBlocks();
    std::string err;
    auto sprite = DecodeSprite(path, name, svgScale, err);
    if (!sprite) {
        if (error) *error = err;
        return nullptr;
    }
    GiveId(*sprite);
    return sprite;
}

void LoadSprites(std::vector<SpriteFile>& files, float svgScale) {
    if (files.empty()) return;
    ReturnLargeBlocks();
    // The decoders set themselves up on first use, which is not safe side by side.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    std::vector<std::exception_ptr> thrown(files.size());
    std::vector<size_t> order(files.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    Workers::RunEach(std::move(order), [&files, &thrown, svgScale](size_t i) {
        SpriteFile& f = files[i];
        f.error.clear();
        try {
            f.sprite = DecodeSprite(f.path, f.name, svgScale, f.error);
        } catch (...) {
            thrown[i] = std::current_exception();
        }
    });
    // What a file threw reaches the caller as it would have one by one.
    for (auto& e : thrown)
        if (e) std::rethrow_exception(e);
    for (SpriteFile& f : files)
        if (f.sprite) GiveId(*f.sprite);
}

}  // namespace engine
