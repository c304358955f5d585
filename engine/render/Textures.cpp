/*
 * Makes textures in code and manages the renderer's copy of each texture. CopyOf attaches a
 * GpuCopy record to a texture on first need, and that record carries the copy, its byte count, the
 * last uses and the opacity result. SdlTexture makes or reuses the copy, while NextFrame and
 * NextTick run two separate clocks and let go of copies not drawn and pixels not read. The records
 * register in one set, which the sweeps and GpuCount walk.
 */
#include "engine/render/Textures.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <unordered_set>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/Device.h"
#include "engine/render/SdlHandles.h"

namespace engine {
// The header spells the format as a number without including SDL; this stops the build if the two
// differ.
static_assert(Textures::kUploadFormat == SDL_PIXELFORMAT_ARGB8888);

namespace {
// Ids of textures made in code, apart from the decoded ones.
std::atomic<uint64_t> g_nextId{uint64_t(1) << 62};

struct GpuCopy;
std::unordered_set<GpuCopy*>& Live() {
    static std::unordered_set<GpuCopy*> s;
    return s;
}
size_t g_bytes = 0;
// Frames drawn so far; a copy not drawn for kKeepFrames frames is let go (made again
// from the texture's pixels when it is next drawn).
uint64_t g_frame = 0;
constexpr uint64_t kKeepFrames = 300;
// Frames run so far, drawn or not (a screen that shows nothing new draws nothing, and
// the pixels it no longer reads must go all the same); pixels decoded from a file and
// not read for kKeepPixelFrames frames are let go (decoded again when next read).
uint64_t g_tick = 0;
constexpr uint64_t kKeepPixelFrames = 120;

// The renderer's copy of one texture.
struct GpuCopy {
    sdl::TextureHandle tex;
    size_t bytes = 0;
    // Plain back pointer for NextTick; the record itself is held by this texture's renderData.
    const Texture* owner = nullptr;
    uint64_t lastFrame = 0;  // drawn
    uint64_t lastRead = 0;   // pixels read (g_tick)
    // A target's contents cannot be made again from pixels, so NextFrame and DropGpuCopy leave it
    // alone.
    bool target = false;
    // Stays in the record when the copy is dropped, so the alpha scan is not repeated.
    int opaque = -1;  // -1 unknown
    GpuCopy() { Live().insert(this); }
    ~GpuCopy() {
        Drop();
        Live().erase(this);
    }
    void Drop() {
        // Tests first so that a second Drop does not subtract the bytes twice.
        if (tex.held()) g_bytes -= bytes;
        tex.reset();
    }
};

GpuCopy& CopyOf(const Texture& t) {
    // The record is stored as an untyped shared pointer, which still runs ~GpuCopy when the last
    // reference goes and so takes it out of Live().
    if (!t.renderData) {
        auto c = std::make_shared<GpuCopy>();
        c->owner = &t;
        t.renderData = c;
    }
    return *static_cast<GpuCopy*>(t.renderData.get());
}

uint8_t B(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
}  // namespace

TexturePtr Textures::FromPixels(int width, int height, const uint8_t* rgba) {
    auto t = std::make_shared<Texture>();
    t->width = width;
    t->height = height;
    t->pixels.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    t->id = g_nextId++;
    return t;
}

TexturePtr Textures::Solid(int width, int height, Color c) {
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = B(c.r);
        px[i + 1] = B(c.g);
        px[i + 2] = B(c.b);
        px[i + 3] = B(c.a);
    }
    return FromPixels(width, height, px.data());
}

TexturePtr Textures::CreateTarget(int width, int height) {
    auto t = std::make_shared<Texture>();
    t->width = width;
    t->height = height;
    t->id = g_nextId++;
    CopyOf(*t).target = true;
    return t;
}

bool Textures::IsTarget(const Texture& t) { return t.renderData && CopyOf(t).target; }

const std::vector<uint8_t>& Textures::PixelsOf(const Texture& t) {
    CopyOf(t).lastRead = g_tick;
    return t.Pixels();
}

bool Textures::Opaque(const Texture& t) {
    if (!t.HasPixels()) return false;
    GpuCopy& c = CopyOf(t);
    if (c.opaque < 0) {
        const std::vector<uint8_t>& px = PixelsOf(t);
        c.opaque = px.empty() ? 0 : 1;
        for (size_t i = 3; i < px.size(); i += 4)
            if (px[i] != 255) {
                c.opaque = 0;
                break;
            }
    }
    return c.opaque == 1;
}

Color Textures::PixelColor(const Texture& t, int x, int y) {
    if (t.HasPixels()) CopyOf(t).lastRead = g_tick;
    uint32_t p = t.PixelAt(x, y);
    // PixelAt packs red in the top byte and alpha in the lowest: 0xFF800040 gives 1, 0.502, 0 and
    // 0.251.
    return {(p >> 24) / 255.f, ((p >> 16) & 255) / 255.f, ((p >> 8) & 255) / 255.f, (p & 255) / 255.f};
}

SpriteHandle Textures::SpriteOf(TexturePtr texture, float ppu, Vector2 pivot, std::string name) {
    auto s = std::make_shared<Sprite>();
    if (texture) {
        s->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
        s->size = {s->rect.width, s->rect.height};
    }
    s->name = std::move(name);
    s->texture = std::move(texture);
    s->pixelsPerUnit = ppu;
    s->pivot = pivot;
    return s;
}

void* Textures::SdlTexture(const Texture& t) {
    SDL_Renderer* r = device::Renderer();
    if (!r || t.width <= 0 || t.height <= 0) return nullptr;
    GpuCopy& c = CopyOf(t);
    if (c.tex.held() && !c.tex.alive()) {  // died with its renderer
        g_bytes -= c.bytes;
        c.tex.reset();
    }
    // Marked on reuse as well as on creation, so NextFrame counts from the latest request.
    c.lastFrame = g_frame;
    if (c.tex) return c.tex.get();
    sdl::TextureHandle tex;
    if (c.target) {
        tex = sdl::TextureHandle(SDL_CreateTexture(r, kUploadFormat, SDL_TEXTUREACCESS_TARGET, t.width, t.height));
    } else if (t.HasPixels() && PixelsOf(t).size() >= static_cast<size_t>(t.width) * t.height * 4) {
        // Converted straight into the renderer's copy: no picture-sized buffer between.
        tex = sdl::TextureHandle(SDL_CreateTexture(r, kUploadFormat, SDL_TEXTUREACCESS_STREAMING, t.width, t.height));
        void* dst = nullptr;
        int pitch = 0;
        // The lock gives the texture's own memory and pitch to convert into. If either call fails
        // the texture is dropped, and only a surviving one is unlocked.
        if (tex && (SDL_LockTexture(tex.get(), nullptr, &dst, &pitch) != 0 ||
                    SDL_ConvertPixels(t.width, t.height, SDL_PIXELFORMAT_ABGR8888, t.Pixels().data(), t.width * 4,
                                      kUploadFormat, dst, pitch) != 0)) {
            tex.reset();
        }
        if (tex) SDL_UnlockTexture(tex.get());
    }
    // Also reached when a picture has no pixels or too few. Nothing is stored, so the next call
    // tries again.
    if (!tex) {
        Debug::LogError("texture #" + std::to_string(t.id) + " could not be uploaded: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
    c.tex = std::move(tex);
    c.bytes = static_cast<size_t>(t.width) * t.height * 4;
    g_bytes += c.bytes;
    return c.tex.get();
}

void Textures::DropGpuCopy(const Texture& t) {
    // renderData is tested first because CopyOf would create a record just to find nothing to
    // drop.
    if (t.renderData && !CopyOf(t).target) CopyOf(t).Drop();
}

size_t Textures::GpuBytes() { return g_bytes; }

int Textures::GpuCount() {
    int n = 0;
    for (GpuCopy* c : Live())
        if (c->tex.held()) ++n;
    return n;
}

void Textures::NextFrame() {
    // Sweeps on every 60th frame only, so a copy goes 301 to 360 frames after it was last drawn.
    if (++g_frame % 60 != 0) return;
    for (GpuCopy* c : Live())
        if (c->tex.held() && !c->target && g_frame - c->lastFrame > kKeepFrames) c->Drop();
}

void Textures::NextTick() {
    if (++g_tick % 60 != 0) return;
    // Visits only textures that have a record; the first release comes 121 to 180 ticks after the
    // last read.
    for (GpuCopy* c : Live())
        if (g_tick - c->lastRead > kKeepPixelFrames) c->owner->ReleasePixels();
}

void Textures::DropAllGpuCopies() {
    // Targets go too, unlike in the sweeps, because no copy outlives its renderer.
    for (GpuCopy* c : Live()) c->Drop();
}

}  // namespace engine
