/*
 * Paints laid-out text into an RGBA buffer with SDL_ttf. Render sizes the image from the layout
 * box and the glyph bounds, then asks Glyph for the coverage of each character and writes the
 * tinted result pixel by pixel. Coverage holds only alpha, so one cached entry serves every text
 * colour. The cache is a single map shared by all calls and has no locking, so calls must not
 * overlap across threads.
 */
#include "engine/text/TextRaster.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine {
namespace {
constexpr size_t kMaxGlyphs = 8192;

struct Coverage {
    int w = 0, h = 0;
    int offsetX = 0;  // from the pen position
    std::vector<uint8_t> alpha;
};

using Key = std::tuple<const Font*, int, char32_t>;
std::map<Key, Coverage>& Cache() {
    static std::map<Key, Coverage> c;
    return c;
}

// The returned reference lives in the cache and can dangle after the next call, because a full
// cache is emptied as a whole. Use it before asking for another glyph, as Render does. A glyph
// that could not be rendered is stored with empty alpha, so it is not tried again until the cache
// is cleared.
const Coverage& Glyph(Font* font, int px, char32_t ch) {
    auto& cache = Cache();
    Key key{font, px, ch};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    if (cache.size() >= kMaxGlyphs) cache.clear();
    Coverage cov;
    auto* f = static_cast<TTF_Font*>(font->AtSize(px));
    SDL_Surface* s = f ? TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(ch), SDL_Color{255, 255, 255, 255}) : nullptr;
    if (s) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (conv) {
            cov.w = conv->w;
            cov.h = conv->h;
            // Only a negative left bearing shifts the glyph: a MinX of -2 gives -2, while a MinX
            // of 3 gives 0.
            cov.offsetX = std::min(0, font->MinX(ch, px));
            cov.alpha.resize(static_cast<size_t>(cov.w) * cov.h);
            SDL_LockSurface(conv);
            for (int y = 0; y < cov.h; ++y) {
                // Rows are stepped by pitch, in bytes, since a surface row may be padded beyond w
                // * 4. In ARGB8888 the top byte of each pixel is the alpha.
                auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch);
                for (int x = 0; x < cov.w; ++x) cov.alpha[static_cast<size_t>(y) * cov.w + x] = static_cast<uint8_t>(row[x] >> 24);
            }
            SDL_UnlockSurface(conv);
            SDL_FreeSurface(conv);
        }
    }
    return cache.emplace(key, std::move(cov)).first->second;
}

uint8_t B(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

TextImage TextRaster::Render(const TextLayoutResult& layout, Vector2 extents) {
    TextImage img;
    // The image starts as the box and grows where glyphs stick out. With bounds.x = -3.4, x0
    // becomes -4 and boxX 4, so the box's left edge lies in column 4.
    float x0 = 0, y0 = 0, x1 = std::ceil(extents.x), y1 = std::ceil(extents.y);
    if (layout.bounds.width > 0) {
        x0 = std::min(x0, std::floor(layout.bounds.x));
        y0 = std::min(y0, std::floor(layout.bounds.y));
        x1 = std::max(x1, std::ceil(layout.bounds.x + layout.bounds.width) + 2);
        y1 = std::max(y1, std::ceil(layout.bounds.y + layout.bounds.height));
    }
    img.width = static_cast<int>(x1 - x0);
    img.height = static_cast<int>(y1 - y0);
    img.boxX = static_cast<int>(-x0);
    img.boxY = static_cast<int>(-y0);
    if (img.width <= 0 || img.height <= 0 || layout.lines.empty()) {
        img.width = img.height = 0;
        return img;
    }
    img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
    for (const LaidLine& line : layout.lines) {
        for (const LaidGlyph& g : line.glyphs) {
            if (!g.font || g.ch == U'\n' || g.ch == U' ') continue;
            const Coverage& cov = Glyph(g.font, layout.fontSize, g.ch);
            if (cov.alpha.empty()) continue;
            // Baselines line up: a fallback face's glyph box is shifted by the ascent difference.
            int gy = static_cast<int>(line.top) + static_cast<int>(layout.ascent) - g.font->Ascent(layout.fontSize) + img.boxY;
            int gx = static_cast<int>(std::lround(line.xOffset + g.x)) + cov.offsetX + img.boxX;
            uint8_t r = B(g.color.r), gr = B(g.color.g), b = B(g.color.b);
            for (int y = 0; y < cov.h; ++y) {
                int ty = gy + y;
                if (ty < 0 || ty >= img.height) continue;
                for (int x = 0; x < cov.w; ++x) {
                    int tx = gx + x;
                    if (tx < 0 || tx >= img.width) continue;
                    uint8_t a = cov.alpha[static_cast<size_t>(y) * cov.w + x];
                    if (!a) continue;
                    // Scales coverage by the text's alpha with rounding: coverage 200 at colour
                    // alpha 0.5 (128) gives (25600 + 127) / 255 = 100.
                    a = static_cast<uint8_t>((a * B(g.color.a) + 127) / 255);
                    uint8_t* p = img.rgba.data() + (static_cast<size_t>(ty) * img.width + tx) * 4;
                    // Where glyphs overlap, the higher alpha wins instead of the two being
                    // blended, and on a tie the later glyph wins. Colour is stored without being
                    // multiplied by alpha.
                    if (a >= p[3]) {
                        p[0] = r;
                        p[1] = gr;
                        p[2] = b;
                        p[3] = a;
                    }
                }
            }
        }
    }
    return img;
}

size_t TextRaster::cachedGlyphs() { return Cache().size(); }
void TextRaster::ClearCache() { Cache().clear(); }

}  // namespace engine
