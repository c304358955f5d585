// The render side of pictures: textures made in code (from pixels, solid colours,
// render targets), whole textures as sprites, and the renderer's copy of each
// texture, kept in Texture::renderData and made again after the renderer changes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Math.h"

namespace engine {

using TexturePtr = std::shared_ptr<const Texture>;
// What sprite renderers and images draw.
using SpriteHandle = std::shared_ptr<const Sprite>;

class Textures {
public:
    // RGBA bytes, rows from the top.
    static TexturePtr FromPixels(int width, int height, const uint8_t* rgba);
    static TexturePtr Solid(int width, int height, Color color);
    // A texture the renderer draws into (camera targets, full-screen passes); it has no pixels.
    static TexturePtr CreateTarget(int width, int height);
    static bool IsTarget(const Texture& t);
    // Every pixel fully opaque.
    static bool Opaque(const Texture& t);
    static Color PixelColor(const Texture& t, int x, int y);
    // The texture's pixels (decoded when needed), marked as read this frame.
    static const std::vector<uint8_t>& PixelsOf(const Texture& t);
    // The whole texture as a sprite.
    static SpriteHandle SpriteOf(TexturePtr texture, float pixelsPerUnit = 100.f, Vector2 pivot = {0.5f, 0.5f},
                                 std::string name = {});

    // Render side: the SDL_Texture* for the current renderer (made on demand); null without one.
    // Pictures are held there as ARGB8888, the order of the window's own pixels, which
    // the software renderer blends fastest.
    static void* SdlTexture(const Texture& t);
    static constexpr uint32_t kUploadFormat = 0x16362004u;  // SDL_PIXELFORMAT_ARGB8888
    // A frame is being drawn: renderer copies of pictures not drawn for a few seconds are
    // let go (render targets are kept).
    static void NextFrame();
    // A frame runs, drawn or not: pixels decoded from files and not read for two seconds
    // of frames are let go.
    static void NextTick();
    // Lets go of the renderer's copy of a picture (not of a render target): it is drawn
    // from another copy now, and made again when next asked for.
    static void DropGpuCopy(const Texture& t);
    // Bytes held by renderer copies now alive, and their count.
    static size_t GpuBytes();
    static int GpuCount();
    // Forgets every renderer copy (the renderer is going away).
    static void DropAllGpuCopies();
};

}  // namespace engine
