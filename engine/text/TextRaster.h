// Turns a text layout into RGBA pixels (colours baked in), from a cache of glyph
// coverage per face, size and character.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/text/TextLayout.h"

namespace engine {

struct TextImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    // Where the layout box's top-left corner lies in the image (pixels).
    int boxX = 0, boxY = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

class TextRaster {
public:
    // The image covers the layout box and every kept glyph.
    static TextImage Render(const TextLayoutResult& layout, Vector2 extents);
    static size_t cachedGlyphs();
    static void ClearCache();
};

}  // namespace engine
