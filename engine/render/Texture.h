// Pictures for drawing: CPU pixels kept in memory, uploaded to the renderer on
// first use (and again after the renderer was re-created), or render targets.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // PNG, JPEG or SVG file through SDL_image; null (with an error logged) when it cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& path);
    // Takes an SDL_Surface* (any format; converted to RGBA); the surface is freed when `own`.
    static std::shared_ptr<Texture> FromSurface(void* sdlSurface, bool own, std::string name = {});
    // RGBA bytes, rows from the top.
    static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba, std::string name = {});
    static std::shared_ptr<Texture> Solid(int width, int height, Color color);
    // A texture the renderer draws into (camera target, full-screen passes). No CPU pixels.
    static std::shared_ptr<Texture> CreateTarget(int width, int height, std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    bool isTarget() const { return target_; }
    // Every pixel fully opaque (drawn without blending when untinted in alpha).
    bool opaque() const { return opaque_; }
    // Pixel colour (rows from the top); clear outside or for render targets.
    Color GetPixel(int x, int y) const;
    // Replaces the CPU pixels (same size); the renderer copy is refreshed on next use.
    void SetPixels(const uint8_t* rgba);

    // Render side: the SDL_Texture* for the current renderer (created on demand); null without one.
    void* sdlTexture();
    // Bytes held by renderer copies of all textures now alive.
    static size_t GpuBytes();
    static int LiveCount();
    // Forgets every renderer copy (the renderer is going away).
    static void DropAllGpuCopies();

private:
    Texture() = default;
    void DropGpu();
    int width_ = 0, height_ = 0;
    std::string name_;
    bool target_ = false;
    void* surface_ = nullptr;   // SDL_Surface* ABGR8888 (RGBA bytes)
    void* gpu_ = nullptr;       // SDL_Texture*
    uint64_t gpuGeneration_ = 0;
    bool dirty_ = false;
    bool opaque_ = false;
    void ScanOpacity();
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
