// Decoded pictures: a Texture holds RGBA pixels (the render side uploads them and
// keeps its copy in renderData); a picture read from a file is held as the file's
// path and read and decoded again when its pixels are needed. A Sprite is a rectangle of a texture
// with a pivot and a pixels-per-unit scale.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Where a picture was read from, kept to read and decode it again.
struct EncodedPicture {
    std::string path;
    float svgScale = 1;
};

struct Texture {
    int width = 0, height = 0;
    // RGBA, 4 bytes a pixel, top row first; empty while a picture read from a file is
    // not decoded (read them through Pixels()).
    mutable std::vector<uint8_t> pixels;
    uint64_t id = 0;              // unique per decoded texture (for caches)
    mutable std::shared_ptr<void> renderData;  // owned by the render side
    std::shared_ptr<const EncodedPicture> encoded;  // set for pictures read from a file
    // The pixels, read from the file and decoded first when they are not held (empty
    // when that fails, which is logged).
    const std::vector<uint8_t>& Pixels() const;
    // Whether the picture has pixels now or can decode them.
    bool HasPixels() const;
    // Lets go of pixels that can be decoded again.
    void ReleasePixels() const;
    uint32_t PixelAt(int x, int y) const;      // 0xRRGGBBAA
};

struct Sprite {
    std::string name;            // file stem
    std::string address;
    Vector2 size;                // pixels
    Rect rect;                   // pixels, within the texture
    Vector2 pivot{0.5f, 0.5f};   // normalized, (0, 0) = bottom left
    float pixelsPerUnit = 100;
    std::shared_ptr<const Texture> texture;
};

// Decodes a PNG/JPEG/BMP or SVG file (SVG rasterised at `svgScale` × its own size).
// Null with `error` set on failure.
std::shared_ptr<Sprite> LoadSprite(const std::string& path, const std::string& name, float svgScale = 1,
                                   std::string* error = nullptr);

// One picture of a batch: the file and the sprite's name; after LoadSprites, the
// sprite or why it failed.
struct SpriteFile {
    std::string path;
    std::string name;
    std::shared_ptr<Sprite> sprite;
    std::string error;
};
// Decodes every file of the batch side by side on worker threads (the calling thread
// helps) and returns once all are done. The outcome is the same as LoadSprite on each
// in turn: same pixels, same errors, texture ids given in the batch's order (what a
// file throws is rethrown here once the batch is done).
void LoadSprites(std::vector<SpriteFile>& files, float svgScale = 1);

}  // namespace engine
