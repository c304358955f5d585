/*
 * Keeps each picture as an RGBA surface in memory and makes its SDL texture when sdlTexture is
 * first called. The loaders end in FromSurface, which settles who owns the surface, while render
 * targets have no surface and exist in the renderer alone. A copy remembers the device generation
 * it was made in, so one from an earlier renderer is forgotten and made again. The set of live
 * textures lets all copies be dropped before the renderer goes.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include <unordered_set>

#include "engine/core/Debug.h"
#include "engine/render/Device.h"
#include "engine/render/SpriteHandle.h"

namespace engine {
namespace {
std::unordered_set<Texture*>& Live() {
    static std::unordered_set<Texture*> s;
    return s;
}
size_t g_gpuBytes = 0;

// Returns the same pointer when no conversion is needed, so the caller has to compare pointers
// before freeing either.
SDL_Surface* ToRgba(SDL_Surface* s) {
    if (s->format->format == SDL_PIXELFORMAT_ABGR8888) return s;
    return SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
}
}  // namespace

TexturePtr Texture::Load(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        Debug::LogError("picture could not be read: " + path + " (" + IMG_GetError() + ")");
        return nullptr;
    }
    return FromSurface(s, true, path);
}

TexturePtr Texture::FromSurface(void* sdlSurface, bool own, std::string name) {
    auto* src = static_cast<SDL_Surface*>(sdlSurface);
    if (!src) return nullptr;
    SDL_Surface* rgba = ToRgba(src);
    if (!rgba) {
        Debug::LogError(std::string("picture could not be converted: ") + SDL_GetError());
        if (own) SDL_FreeSurface(src);
        return nullptr;
    }
    // The texture must own rgba alone: a borrowed surface already in the right format is
    // duplicated, an owned one that was converted is freed, and an owned one in the right format
    // is simply kept.
    if (rgba == src && !own) rgba = SDL_DuplicateSurface(src);
    else if (rgba != src && own) SDL_FreeSurface(src);
    auto t = TexturePtr(new Texture());
    t->width_ = rgba->w;
    t->height_ = rgba->h;
    t->name_ = std::move(name);
    t->surface_ = rgba;
    t->ScanOpacity();
    Live().insert(t.get());
    return t;
}

TexturePtr Texture::FromPixels(int width, int height, const uint8_t* rgba, std::string name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return nullptr;
    // Rows are copied one by one because the surface's pitch may be larger than width * 4.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba + static_cast<size_t>(y) * width * 4,
                    static_cast<size_t>(width) * 4);
    return FromSurface(s, true, std::move(name));
}

TexturePtr Texture::Solid(int width, int height, Color c) {
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
    // Clamps first, then rounds: 0.5 gives 127.5 and so 128, and 1.2 gives 255.
    auto b = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = b(c.r);
        px[i + 1] = b(c.g);
        px[i + 2] = b(c.b);
        px[i + 3] = b(c.a);
    }
    return FromPixels(width, height, px.data(), "solid");
}

TexturePtr Texture::CreateTarget(int width, int height, std::string name) {
    auto t = TexturePtr(new Texture());
    t->width_ = width;
    t->height_ = height;
    t->name_ = std::move(name);
    t->target_ = true;
    Live().insert(t.get());
    return t;
}

Texture::~Texture() {
    DropGpu();
    if (surface_) SDL_FreeSurface(static_cast<SDL_Surface*>(surface_));
    Live().erase(this);
}

Color Texture::GetPixel(int x, int y) const {
    auto* s = static_cast<SDL_Surface*>(surface_);
    if (!s || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::ScanOpacity() {
    auto* s = static_cast<SDL_Surface*>(surface_);
    // Starts as true for a surface and stops at the first pixel whose alpha is not 255.
    opaque_ = s != nullptr;
    for (int y = 0; s && opaque_ && y < height_; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < width_; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque_ = false;
                break;
            }
    }
}

void Texture::SetPixels(const uint8_t* rgba) {
    auto* s = static_cast<SDL_Surface*>(surface_);
    if (!s) return;
    for (int y = 0; y < height_; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba + static_cast<size_t>(y) * width_ * 4,
                    static_cast<size_t>(width_) * 4);
    // The upload waits for the next sdlTexture call, so several changes in between cost one
    // upload.
    dirty_ = true;
    ScanOpacity();
}

void Texture::DropGpu() {
    // SDL destroys a renderer's textures with it, so a pointer from an older generation is dropped
    // without being destroyed a second time.
    if (gpu_ && gpuGeneration_ == device::Generation()) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(gpu_));
        g_gpuBytes -= static_cast<size_t>(width_) * height_ * 4;
    }
    gpu_ = nullptr;
}

void* Texture::sdlTexture() {
    SDL_Renderer* r = device::Renderer();
    if (!r) return nullptr;
    if (gpu_ && gpuGeneration_ != device::Generation()) gpu_ = nullptr;  // died with its renderer
    if (gpu_ && dirty_ && surface_) {
        auto* s = static_cast<SDL_Surface*>(surface_);
        SDL_UpdateTexture(static_cast<SDL_Texture*>(gpu_), nullptr, s->pixels, s->pitch);
        dirty_ = false;
    }
    if (gpu_) return gpu_;
    // No usable copy is left here. A picture is rebuilt from its surface, but a target comes back
    // without its earlier contents.
    SDL_Texture* t = nullptr;
    if (target_) {
        t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    } else if (surface_) {
        t = SDL_CreateTextureFromSurface(r, static_cast<SDL_Surface*>(surface_));
    }
    if (!t) {
        Debug::LogError("texture could not be uploaded: " + name_ + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    gpu_ = t;
    gpuGeneration_ = device::Generation();
    // The new copy was made from the current pixels, so an earlier SetPixels needs no further
    // upload.
    dirty_ = false;
    g_gpuBytes += static_cast<size_t>(width_) * height_ * 4;
    return gpu_;
}

size_t Texture::GpuBytes() { return g_gpuBytes; }
int Texture::LiveCount() { return static_cast<int>(Live().size()); }

// Has to run while the renderer and its generation are still current, because DropGpu destroys
// only matching copies.
void Texture::DropAllGpuCopies() {
    for (Texture* t : Live()) t->DropGpu();
    g_gpuBytes = 0;
}

std::shared_ptr<const TextureRegion> TextureRegion::Whole(TexturePtr texture, float ppu, Vector2 pivot) {
    auto r = std::make_shared<TextureRegion>();
    // Size and name are read here because the texture pointer is moved away below.
    if (texture) r->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    r->name = texture ? texture->name() : std::string();
    r->texture = std::move(texture);
    r->pixelsPerUnit = ppu;
    r->pivot = pivot;
    return r;
}

}  // namespace engine
