#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <map>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Device.h"
#include "engine/render/Window.h"

namespace engine {
namespace {
struct RendererState {
    std::vector<Renderable*> renderables;
    uint64_t nextSerial = 1;
    std::map<int, std::pair<int, std::shared_ptr<RenderPass>>> passes;
    int nextPass = 1;
    TexturePtr frame;  // picture of the frame while passes run
    std::vector<std::function<void(int, int, const std::vector<uint8_t>&)>> captures;
    Color emptyColor{40 / 255.f, 60 / 255.f, 80 / 255.f, 1};
    RenderStats stats;
    uint64_t lastFingerprint = 0;
    bool haveLast = false;
    bool skipUnchanged = !std::getenv("PEBBLECAST_FULL_REDRAW") || std::string(std::getenv("PEBBLECAST_FULL_REDRAW")) != "1";
    bool drawHeadless = false;
};
RendererState& S() {
    static RendererState s;
    return s;
}

SDL_BlendMode ToSdl(BlendMode b) {
    switch (b) {
        case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
        case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}
Uint8 B(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
SDL_Color ToSdl(Color c) { return {B(c.r), B(c.g), B(c.b), B(c.a)}; }
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

void Clear(SDL_Renderer* r, const PixelRect& area, Color c, RenderContext* fingerprinting = nullptr) {
    if (fingerprinting) {
        fingerprinting->Mix('C');
        fingerprinting->Mix(area);
        fingerprinting->Mix(c);
        return;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, B(c.r), B(c.g), B(c.b), B(c.a));
    SDL_Rect rc{area.x, area.y, area.w, area.h};
    SDL_RenderFillRect(r, &rc);
    Renderer::CountDrawCall();
}

PixelRect CameraPixels(const Camera& cam) {
    Rect p = cam.pixelRect();
    int H = cam.targetHeight();
    int x0 = static_cast<int>(std::lround(p.x)), x1 = static_cast<int>(std::lround(p.x + p.width));
    int y0 = static_cast<int>(std::lround(H - (p.y + p.height))), y1 = static_cast<int>(std::lround(H - p.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

void DrawList(std::vector<Renderable*>& list, RenderContext& ctx) {
    std::stable_sort(list.begin(), list.end(), [](Renderable* a, Renderable* b) {
        if (a->sortingLayerValue() != b->sortingLayerValue()) return a->sortingLayerValue() < b->sortingLayerValue();
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        if (a->sortingDepth() != b->sortingDepth()) return a->sortingDepth() > b->sortingDepth();
        return a->renderableSerial() < b->renderableSerial();
    });
    for (Renderable* r : list) {
        r->Draw(ctx);
        if (!ctx.fingerprinting()) ++S().stats.renderables;
    }
}

void DrawCamera(SDL_Renderer* r, Camera& cam, int targetW, int targetH, uint64_t* fingerprint = nullptr) {
    RenderContext ctx;
    ctx.FingerprintInto(fingerprint);
    ctx.camera = &cam;
    ctx.targetWidth = targetW;
    ctx.targetHeight = targetH;
    ctx.worldToPixel = cam.WorldToPixelMatrix();
    PixelRect area = CameraPixels(cam);
    if (cam.clearFlags == CameraClearFlags::SolidColor) Clear(r, area, cam.backgroundColor, fingerprint ? &ctx : nullptr);
    ctx.PushClip(area);
    std::vector<Renderable*> list;
    for (Renderable* x : S().renderables)
        if (!x->overlay() && x->DrawnBy(cam)) list.push_back(x);
    DrawList(list, ctx);
    ctx.PopClip();
    ++S().stats.cameras;
}

void ReadPixels(SDL_Renderer* r, int w, int h, std::vector<uint8_t>& out) {
    out.assign(static_cast<size_t>(w) * h * 4, 0);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, out.data(), w * 4) != 0)
        Debug::LogError(std::string("the frame could not be read: ") + SDL_GetError());
}

// A renderer texture holding a surface's pixels (in `format`, the surface's own); null on failure.
SDL_Texture* TextureOf(SDL_Renderer* r, SDL_Surface* pixels, Uint32 format) {
    SDL_Texture* tex = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, pixels->w, pixels->h);
    if (tex && SDL_UpdateTexture(tex, nullptr, pixels->pixels, pixels->pitch) != 0) {
        SDL_DestroyTexture(tex);
        tex = nullptr;
    }
    return tex;
}

// Copies of pictures kept for the software renderer: scaled to the size they are drawn
// at (SDL scales into a temporary picture of the drawn size on every draw and then
// blends it 1:1; the copy holds the same scaled pixels, so drawing it 1:1 gives the
// same frame without scaling again), or in the window's own format. A copy is made once a
// picture is drawn at the same size in two frames running (not for sizes that change
// every frame) and forgotten when it has not been drawn for a while.
class KeptCopies {
public:
    struct Copy {
        SDL_Texture* tex = nullptr;  // null: not kept (yet)
        SDL_Rect visible{};          // the part holding pixels that are not fully transparent
    };
    // The copy of `src` of `texture` at w x h in `format`; format 0 asks only for the
    // visible part of `src` itself (w x h is then its size).
    const Copy& Find(SDL_Renderer* r, const Texture& texture, const SDL_Rect& src, int w, int h, Uint32 format) {
        if (generation_ != device::Generation()) Forget(false);  // they died with their renderer
        Key k{texture.id, &texture, src.x, src.y, src.w, src.h, w, h, format};
        auto it = copies_.find(k);
        if (it == copies_.end()) {
            return copies_.emplace(k, Entry{{}, frame_, false}).first->second.copy;
        }
        Entry& e = it->second;
        if (!e.made && e.lastFrame + 1 == frame_ && (format == 0 || bytes_ + Bytes(w, h) <= kMaxBytes)) {
            e.made = true;
            const std::vector<uint8_t>& px = Textures::PixelsOf(texture);
            if (px.empty()) {
                e.copy = {};
            } else if (format == 0) {
                e.copy.visible = Visible(px.data() + (static_cast<size_t>(src.y) * texture.width + src.x) * 4,
                                         texture.width * 4, w, h);
                e.copy.tex = nullptr;
            } else {
                e.copy = Make(r, texture, src, w, h, format);
                if (e.copy.tex) bytes_ += Bytes(w, h);
            }
        }
        e.lastFrame = frame_;
        return e.copy;
    }
    // Whether the visible part of a format-0 entry is known.
    bool Known(const Copy& c) const { return c.visible.w > 0 || c.visible.h < 0; }
    // A new frame: copies not drawn for kKeepFrames frames are dropped.
    void NextFrame() {
        ++frame_;
        if (frame_ % 60 != 0) return;
        for (auto it = copies_.begin(); it != copies_.end();) {
            if (frame_ - it->second.lastFrame > kKeepFrames) {
                Drop(it->first, it->second, true);
                it = copies_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Forgets every copy; `destroy` while their renderer is still alive.
    void Forget(bool destroy) {
        for (auto& [k, e] : copies_) Drop(k, e, destroy);
        copies_.clear();
        bytes_ = 0;
        generation_ = device::Generation();
    }

private:
    static constexpr size_t kMaxBytes = size_t(48) << 20;
    static constexpr uint64_t kKeepFrames = 120;
    struct Key {
        uint64_t id;
        const Texture* texture;
        int sx, sy, sw, sh, w, h;
        Uint32 format;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            size_t h = std::hash<uint64_t>()(k.id) ^ std::hash<const void*>()(k.texture);
            for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ static_cast<size_t>(v);
            h ^= k.format;
            return h;
        }
    };
    struct Entry {
        Copy copy;
        uint64_t lastFrame;
        bool made;
    };
    static size_t Bytes(int w, int h) { return static_cast<size_t>(w) * h * 4; }
    void Drop(const Key& k, Entry& e, bool destroy) {
        if (!e.copy.tex) return;
        if (destroy && generation_ == device::Generation()) SDL_DestroyTexture(e.copy.tex);
        bytes_ -= Bytes(k.w, k.h);
        e.copy.tex = nullptr;
    }
    // The bounds of the pixels of RGBA (or ARGB8888) rows whose alpha is not 0; h = -1 when none.
    static SDL_Rect Visible(const uint8_t* rows, int pitch, int w, int h) {
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y) {
            const uint8_t* row = rows + static_cast<size_t>(y) * pitch;
            for (int x = 0; x < w; ++x)
                if (row[x * 4 + 3]) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = y;
                }
        }
        if (x1 < 0) return {0, 0, 0, -1};
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    static Copy Make(SDL_Renderer* r, const Texture& t, const SDL_Rect& src, int w, int h, Uint32 format) {
        // Scaled as SDL scales the renderer's copy (channel by channel, so the order of
        // the channels does not matter), then held in `format`; 8-bit channels convert exactly.
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(Textures::PixelsOf(t).data()), t.width, t.height,
                                                               32, t.width * 4, SDL_PIXELFORMAT_ABGR8888);
        SDL_Surface* sized = from ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888) : nullptr;
        if (from) SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        bool ok = sized && (w == src.w && h == src.h ? SDL_BlitSurface(from, &src, sized, nullptr) == 0
                                                     : SDL_SoftStretchLinear(from, &src, sized, nullptr) == 0);
        SDL_Surface* use = ok ? SDL_ConvertSurfaceFormat(sized, format, 0) : nullptr;
        SDL_Texture* tex = use ? TextureOf(r, use, format) : nullptr;
        Copy made;
        made.tex = tex;
        made.visible = {0, 0, w, h};
        // Alpha is the fourth byte of both ABGR8888 and ARGB8888 on little-endian machines.
        if (tex && format == Textures::kUploadFormat) made.visible = Visible(static_cast<uint8_t*>(use->pixels), use->pitch, w, h);
        if (use) SDL_FreeSurface(use);
        if (sized) SDL_FreeSurface(sized);
        if (from) SDL_FreeSurface(from);
        return made;
    }
    std::unordered_map<Key, Entry, KeyHash> copies_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    uint64_t generation_ = 0;
};

KeptCopies& Kept() {
    static KeptCopies c;
    return c;
}

// The format of the window's pixels when it is one with 8-bit channels (0 otherwise).
Uint32 ScreenFormat() {
    Uint32 f = SDL_PIXELFORMAT_RGB888;  // the headless target
    if (auto* w = static_cast<SDL_Window*>(Window::sdlWindow())) f = SDL_GetWindowPixelFormat(w);
    bool eightBit = SDL_BYTESPERPIXEL(f) == 4 && SDL_PIXELTYPE(f) == SDL_PIXELTYPE_PACKED32 &&
                    SDL_PIXELLAYOUT(f) == SDL_PACKEDLAYOUT_8888;
    return eightBit ? f : 0;
}

// Pictures blended straight over an opaque picture drawn just before at the same
// place (a weather overlay over the spot's background): the two kept as one opaque
// picture in the window's format, made by SDL blending the overlay onto the background
// as it does on the window, so drawing it over the background gives the same frame.
class KeptComposites {
public:
    // The last draw: an opaque picture as a plain window-format copy, wholly inside the clip.
    struct Under {
        const Texture* texture = nullptr;
        uint64_t id = 0;
        SDL_Rect at{};
        int drawCall = -1;
    };
    Under under;
    SDL_Texture* Find(SDL_Renderer* r, const Texture& over, const SDL_Rect& at, Uint32 format) {
        if (generation_ != device::Generation()) return nullptr;  // forgotten at the next frame
        Key k{under.id, over.id, under.texture, &over, at.x, at.y, at.w, at.h};
        Entry& e = copies_[k];
        if (!e.tex && e.lastFrame + 1 == frame_) e.tex = Make(r, *under.texture, over, format);
        e.lastFrame = frame_;
        return e.tex;
    }
    void NextFrame() {
        if (generation_ != device::Generation()) Forget(false);  // they died with their renderer
        ++frame_;
        under = {};
        for (auto it = copies_.begin(); it != copies_.end();) {
            if (frame_ - it->second.lastFrame > 120) {
                if (it->second.tex && generation_ == device::Generation()) SDL_DestroyTexture(it->second.tex);
                it = copies_.erase(it);
            } else {
                ++it;
            }
        }
    }
    void Forget(bool destroy) {
        for (auto& [k, e] : copies_)
            if (e.tex && destroy && generation_ == device::Generation()) SDL_DestroyTexture(e.tex);
        copies_.clear();
        under = {};
        generation_ = device::Generation();
    }

private:
    struct Key {
        uint64_t underId, overId;
        const Texture *underTexture, *overTexture;
        int x, y, w, h;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            size_t h = std::hash<uint64_t>()(k.underId) * 31 ^ std::hash<uint64_t>()(k.overId);
            for (int v : {k.x, k.y, k.w, k.h}) h = h * 1000003u ^ static_cast<size_t>(v);
            return h;
        }
    };
    struct Entry {
        SDL_Texture* tex = nullptr;
        uint64_t lastFrame = 0;
    };
    static SDL_Surface* Surface(const Texture& t, Uint32 format) {
        const std::vector<uint8_t>& px = Textures::PixelsOf(t);
        if (px.empty()) return nullptr;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.data()), t.width, t.height, 32,
                                                            t.width * 4, SDL_PIXELFORMAT_ABGR8888);
        SDL_Surface* converted = s ? SDL_ConvertSurfaceFormat(s, format, 0) : nullptr;
        if (s) SDL_FreeSurface(s);
        t.ReleasePixels();  // not needed again soon: the renderer has its copies
        return converted;
    }
    static SDL_Texture* Make(SDL_Renderer* r, const Texture& under, const Texture& over, Uint32 format) {
        SDL_Surface* picture = Surface(under, format);
        SDL_Surface* top = Surface(over, Textures::kUploadFormat);
        SDL_Texture* tex = nullptr;
        if (picture && top && SDL_SetSurfaceBlendMode(top, SDL_BLENDMODE_BLEND) == 0 &&
            SDL_BlitSurface(top, nullptr, picture, nullptr) == 0) {
            tex = TextureOf(r, picture, format);
            if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        }
        if (top) SDL_FreeSurface(top);
        if (picture) SDL_FreeSurface(picture);
        return tex;
    }
    std::unordered_map<Key, Entry, KeyHash> copies_;
    uint64_t frame_ = 1;
    uint64_t generation_ = 0;
};

KeptComposites& Composites() {
    static KeptComposites c;
    return c;
}

// Whether `d` lies wholly inside the context's clip.
bool InsideClip(const RenderContext& ctx, const SDL_Rect& d) {
    const PixelRect* c = ctx.currentClip();
    return !c || (d.x >= c->x && d.y >= c->y && d.x + d.w <= c->x + c->w && d.y + d.h <= c->y + c->h);
}

// Draws `tex` (of `texture`) from `src` to `dst` through a kept copy when that gives
// exactly SDL's own result on the software renderer, for a picture with pixels:
// - drawn at another size, with a destination either reaching past the target's edges
//   (SDL then scales into a temporary picture too) or wholly inside the clip (no
//   partial clipping while scaling): the copy holds the scaled pixels;
// - drawn opaque, untinted, onto the window: the copy holds the pixels in the window's
//   own format, so that drawing it is a straight row copy.
bool DrawKeptCopy(SDL_Renderer* r, const RenderContext& ctx, const Texture& texture, SDL_Texture* tex, SDL_Rect s,
                  const SDL_FRect& dst) {
    if (Window::rendererName() != "software" || Textures::IsTarget(texture)) return false;
    if (!texture.HasPixels()) return false;
    SDL_Rect whole{0, 0, texture.width, texture.height};
    if (!SDL_IntersectRect(&s, &whole, &s)) return false;
    // The software renderer's own rounding of the destination.
    SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    if (d.w <= 0 || d.h <= 0) return false;
    if (d.x >= ctx.targetWidth || d.y >= ctx.targetHeight || d.x + d.w <= 0 || d.y + d.h <= 0) return false;
    Uint8 cr, cg, cb, ca;
    SDL_BlendMode blend;
    SDL_GetTextureColorMod(tex, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(tex, &ca);
    SDL_GetTextureBlendMode(tex, &blend);
    Uint32 format = Textures::kUploadFormat;
    bool plain = blend == SDL_BLENDMODE_NONE && (cr & cg & cb & ca) == 255 && !SDL_GetRenderTarget(r);
    if (Uint32 screen = plain ? ScreenFormat() : 0) format = screen;
    bool scaled = d.w != s.w || d.h != s.h;
    // Fully transparent pixels leave what lies under them as it is when blended.
    bool trim = blend == SDL_BLENDMODE_BLEND;
    bool entire = s.x == 0 && s.y == 0 && s.w == texture.width && s.h == texture.height;
    bool onScreen = d.x >= 0 && d.y >= 0 && d.x + d.w <= ctx.targetWidth && d.y + d.h <= ctx.targetHeight;
    KeptComposites::Under& under = Composites().under;
    if (!scaled && entire && onScreen && trim && (cr & cg & cb & ca) == 255 && !SDL_GetRenderTarget(r) && under.texture &&
        under.drawCall == S().stats.drawCalls && SDL_RectEquals(&under.at, &d) && InsideClip(ctx, d)) {
        if (Uint32 screen = ScreenFormat())
            if (SDL_Texture* both = Composites().Find(r, texture, d, screen)) {
                SDL_RenderCopy(r, both, nullptr, &d);
                ++S().stats.keptCopies;
                ++S().stats.keptComposites;
                return true;
            }
    }
    under = {};
    if (!scaled && format == Textures::kUploadFormat) {
        if (!trim) return false;
        const KeptCopies::Copy& part = Kept().Find(r, texture, s, d.w, d.h, 0);
        if (!Kept().Known(part)) return false;
        if (part.visible.h > 0) {
            SDL_Rect from{s.x + part.visible.x, s.y + part.visible.y, part.visible.w, part.visible.h};
            SDL_Rect to{d.x + part.visible.x, d.y + part.visible.y, part.visible.w, part.visible.h};
            SDL_RenderCopy(r, tex, &from, &to);
        }
        ++S().stats.keptCopies;
        return true;
    }
    bool pastEdges = d.x < 0 || d.y < 0 || d.x + d.w > ctx.targetWidth || d.y + d.h > ctx.targetHeight;
    if (scaled && !pastEdges)
        if (const PixelRect* c = ctx.currentClip())
            if (d.x < c->x || d.y < c->y || d.x + d.w > c->x + c->w || d.y + d.h > c->y + c->h) return false;
    const KeptCopies::Copy& copy = Kept().Find(r, texture, s, d.w, d.h, format);
    if (!copy.tex) return false;
    SDL_SetTextureColorMod(copy.tex, cr, cg, cb);
    SDL_SetTextureAlphaMod(copy.tex, ca);
    SDL_SetTextureBlendMode(copy.tex, blend);
    SDL_Rect part = trim ? copy.visible : SDL_Rect{0, 0, d.w, d.h};
    if (part.h > 0) {
        SDL_Rect to{d.x + part.x, d.y + part.y, part.w, part.h};
        SDL_RenderCopy(r, copy.tex, &part, &to);
    }
    // An opaque picture on the window, wholly drawn: one blended over it next may be drawn with it as one.
    if (plain && format != Textures::kUploadFormat && !scaled && entire && onScreen && InsideClip(ctx, d))
        under = {&texture, texture.id, d, S().stats.drawCalls + 1};
    ++S().stats.keptCopies;
    return true;
}
}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// ---- RenderContext ------------------------------------------------------------
void RenderContext::PushClip(const PixelRect& r) {
    clips_.push_back(clips_.empty() ? r : clips_.back().Intersect(r));
    ApplyClip();
}
void RenderContext::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}
void RenderContext::MixClip() {
    if (clips_.empty()) Mix('N');
    else Mix(clips_.back());
}

void RenderContext::ApplyClip() {
    if (fingerprint_) return;
    SDL_Renderer* r = device::Renderer();
    if (!r) return;
    if (clips_.empty() || clips_.back().empty()) {
        SDL_RenderSetClipRect(r, nullptr);
        return;
    }
    const PixelRect& c = clips_.back();
    SDL_Rect rc{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(r, &rc);
}

void RenderContext::DrawQuad(const Texture* texture, const Rect& src, const Vector3 corners[4], Color color, BlendMode blend) {
    SDL_Renderer* r = device::Renderer();
    if (!r || clippedAway() || (color.a <= 0.f && blend != BlendMode::Opaque)) return;
    Vector2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = ToPixel(corners[i]);
    if (fingerprint_) {
        Mix('Q');
        Mix(texture);
        Mix(texture ? texture->id : 0);
        Mix(src);
        Mix(p);
        Mix(color);
        Mix(blend);
        MixClip();
        return;
    }
    SDL_Texture* tex = texture ? static_cast<SDL_Texture*>(Textures::SdlTexture(*texture)) : nullptr;
    if (texture && !tex) return;
    // An opaque picture drawn at full alpha covers what is under it: no blending needed.
    if (blend == BlendMode::Alpha && color.a >= 1.f && (texture ? Textures::Opaque(*texture) : true)) blend = BlendMode::Opaque;
    bool aligned = Near(p[0].x, p[1].x) && Near(p[2].x, p[3].x) && Near(p[1].y, p[2].y) && Near(p[0].y, p[3].y);
    if (aligned) {
        // Edges snap to whole pixels, each edge on its own: quads that share an edge (the
        // nine pieces of a sliced picture) then meet without a gap. Rounding the position and
        // the size apart, as a float rectangle copy does, can leave a pixel between them.
        float x0 = std::round(std::min(p[1].x, p[2].x)), x1 = std::round(std::max(p[1].x, p[2].x));
        float y0 = std::round(std::min(p[1].y, p[0].y)), y1 = std::round(std::max(p[1].y, p[0].y));
        SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        if (dst.w <= 0 || dst.h <= 0) return;
        SDL_Color c = ToSdl(color);
        if (!tex) {
            SDL_SetRenderDrawBlendMode(r, ToSdl(blend));
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(r, &dst);
        } else {
            int flip = SDL_FLIP_NONE;
            if (p[1].x > p[2].x) flip |= SDL_FLIP_HORIZONTAL;
            if (p[1].y > p[0].y) flip |= SDL_FLIP_VERTICAL;
            SDL_Rect s{static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
                       static_cast<int>(std::lround(src.width)), static_cast<int>(std::lround(src.height))};
            SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(tex, c.a);
            SDL_SetTextureBlendMode(tex, ToSdl(blend));
            // The plain copy is much cheaper in software than the flip-capable one.
            if (flip != SDL_FLIP_NONE)
                SDL_RenderCopyExF(r, tex, &s, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
            else if (!DrawKeptCopy(r, *this, *texture, tex, s, dst))
                SDL_RenderCopyF(r, tex, &s, &dst);
        }
        Renderer::CountDrawCall();
        return;
    }
    float tw = texture ? static_cast<float>(texture->width) : 1.f, th = texture ? static_cast<float>(texture->height) : 1.f;
    Vector2 uv[4] = {{src.x / tw, (src.y + src.height) / th},
                     {src.x / tw, src.y / th},
                     {(src.x + src.width) / tw, src.y / th},
                     {(src.x + src.width) / tw, (src.y + src.height) / th}};
    SDL_Vertex v[4];
    SDL_Color c = ToSdl(color);
    for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, c, {uv[i].x, uv[i].y}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    if (tex) SDL_SetTextureBlendMode(tex, ToSdl(blend));
    else SDL_SetRenderDrawBlendMode(r, ToSdl(blend));
    SDL_RenderGeometry(r, tex, v, 4, idx, 6);
    Renderer::CountDrawCall();
}

void RenderContext::DrawMesh(const Texture* texture, const std::vector<Vertex2D>& vertices, const std::vector<int>& indices,
                             BlendMode blend) {
    SDL_Renderer* r = device::Renderer();
    if (!r || clippedAway() || vertices.empty() || indices.empty()) return;
    if (fingerprint_) {
        Mix('M');
        Mix(texture);
        Mix(texture ? texture->id : 0);
        for (const Vertex2D& v : vertices) {
            Mix(ToPixel(Vector3(v.position)));
            Mix(v.color);
            Mix(v.uv);
        }
        for (int i : indices) Mix(i);
        Mix(blend);
        MixClip();
        return;
    }
    SDL_Texture* tex = texture ? static_cast<SDL_Texture*>(Textures::SdlTexture(*texture)) : nullptr;
    if (texture && !tex) return;
    std::vector<SDL_Vertex> v(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vector2 p = ToPixel(Vector3(vertices[i].position));
        v[i] = {{p.x, p.y}, ToSdl(vertices[i].color), {vertices[i].uv.x, vertices[i].uv.y}};
    }
    if (tex) SDL_SetTextureBlendMode(tex, ToSdl(blend));
    else SDL_SetRenderDrawBlendMode(r, ToSdl(blend));
    SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()));
    Renderer::CountDrawCall();
}

void RenderContext::DrawToPixels(const Texture* texture, const PixelRect& dst, Color color, BlendMode blend) {
    SDL_Renderer* r = device::Renderer();
    if (!r || !texture) return;
    if (fingerprint_) {
        Mix('P');
        Mix(texture);
        Mix(texture->id);
        Mix(dst);
        Mix(color);
        Mix(blend);
        MixClip();
        return;
    }
    auto* tex = static_cast<SDL_Texture*>(Textures::SdlTexture(*texture));
    if (!tex) return;
    SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_SetTextureBlendMode(tex, ToSdl(blend));
    SDL_Rect d{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderCopy(r, tex, nullptr, &d);
    Renderer::CountDrawCall();
}

void RenderContext::FillPixels(const PixelRect& dst, Color color, BlendMode blend) {
    SDL_Renderer* r = device::Renderer();
    if (!r) return;
    if (fingerprint_) {
        Mix('F');
        Mix(dst);
        Mix(color);
        Mix(blend);
        MixClip();
        return;
    }
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(r, ToSdl(blend));
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_Rect d{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderFillRect(r, &d);
    Renderer::CountDrawCall();
}

// ---- Renderable ---------------------------------------------------------------
Renderable::~Renderable() { UnregisterRenderable(); }

void Renderable::RegisterRenderable() {
    if (registered_) return;
    registered_ = true;
    serial_ = S().nextSerial++;
    S().renderables.push_back(this);
}

void Renderable::UnregisterRenderable() {
    if (!registered_) return;
    registered_ = false;
    auto& v = S().renderables;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// ---- Renderer -----------------------------------------------------------------
bool Renderer::captureDue() { return !S().captures.empty(); }

void Renderer::AfterNextDraw(std::function<void(int, int, const std::vector<uint8_t>&)> fn) {
    S().captures.push_back(std::move(fn));
}

namespace {
// The overlay canvases' context: world units are screen pixels, y up.
RenderContext OverlayContext(int W, int H) {
    RenderContext ctx;
    ctx.targetWidth = W;
    ctx.targetHeight = H;
    ctx.worldToPixel.d = -1;
    ctx.worldToPixel.ty = static_cast<float>(H);
    return ctx;
}

// The fingerprint of what the frame would draw onto the screen, walked without drawing.
uint64_t FrameFingerprint(SDL_Renderer* r, const std::vector<Camera*>& cameras, int W, int H) {
    auto& s = S();
    uint64_t fp = 1469598103934665603ull;
    RenderContext top;
    top.FingerprintInto(&fp);
    top.Mix(W);
    top.Mix(H);
    // No camera drawing into a picture of its own here: every camera draws on the screen.
    if (cameras.empty()) Clear(r, {0, 0, W, H}, s.emptyColor, &top);
    for (Camera* cam : cameras) DrawCamera(r, *cam, W, H, &fp);
    RenderContext ctx = OverlayContext(W, H);
    ctx.FingerprintInto(&fp);
    std::vector<Renderable*> list;
    for (Renderable* x : s.renderables)
        if (x->overlay()) list.push_back(x);
    DrawList(list, ctx);
    return fp;
}
}  // namespace

bool Renderer::RenderFrame(bool force) {
    auto& s = S();
    s.stats = {};
    SDL_Renderer* r = device::Renderer();
    if (!r) return false;
    if (Window::headless() && !force && s.captures.empty() && !s.drawHeadless) return false;
    {
        // Only a frame drawn straight onto the screen from pictures that do not change
        // (no render targets, no passes) can be known unchanged from its commands; the
        // fingerprint kept is always that of the picture on the screen.
        auto cameras = Camera::allCameras();
        bool plain = s.passes.empty();
        for (Camera* cam : cameras)
            if (cam->targetTexture) plain = false;
        if (plain && s.skipUnchanged) {
            uint64_t fp = FrameFingerprint(r, cameras, Window::width(), Window::height());
            if (!force && s.captures.empty() && s.haveLast && fp == s.lastFingerprint) {
                s.stats.unchanged = true;
                return false;
            }
            s.lastFingerprint = fp;
            s.haveLast = true;
        } else {
            s.haveLast = false;
        }
    }
    Kept().NextFrame();
    Composites().NextFrame();
    Textures::NextFrame();
    int W = Window::width(), H = Window::height();
    auto cameras = Camera::allCameras();

    // Cameras with their own target first.
    for (Camera* cam : cameras) {
        if (!cam->targetTexture) continue;
        auto* tex = static_cast<SDL_Texture*>(Textures::SdlTexture(*cam->targetTexture));
        if (!tex) continue;
        SDL_SetRenderTarget(r, tex);
        DrawCamera(r, *cam, cam->targetTexture->width, cam->targetTexture->height);
    }

    bool viaFrame = !s.passes.empty();
    if (viaFrame) {
        if (!s.frame || s.frame->width != W || s.frame->height != H) s.frame = Textures::CreateTarget(W, H);
        SDL_SetRenderTarget(r, static_cast<SDL_Texture*>(Textures::SdlTexture(*s.frame)));
    } else {
        SDL_SetRenderTarget(r, nullptr);
    }
    SDL_RenderSetClipRect(r, nullptr);
    bool anyScreenCamera = false;
    for (Camera* cam : cameras)
        if (!cam->targetTexture) anyScreenCamera = true;
    if (!anyScreenCamera) Clear(r, {0, 0, W, H}, s.emptyColor);
    for (Camera* cam : cameras)
        if (!cam->targetTexture) DrawCamera(r, *cam, W, H);

    // Overlay canvases: world units are screen pixels, y up.
    {
        RenderContext ctx = OverlayContext(W, H);
        std::vector<Renderable*> list;
        for (Renderable* x : s.renderables)
            if (x->overlay()) list.push_back(x);
        DrawList(list, ctx);
        SDL_RenderSetClipRect(r, nullptr);
    }

    if (viaFrame) {
        auto passes = s.passes;  // a pass may remove itself
        std::vector<std::pair<int, std::shared_ptr<RenderPass>>> ordered;
        for (auto& [id, p] : passes) ordered.push_back(p);
        std::stable_sort(ordered.begin(), ordered.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& [order, pass] : ordered) {
            RenderContext ctx;
            ctx.targetWidth = W;
            ctx.targetHeight = H;
            ctx.worldToPixel.d = -1;
            ctx.worldToPixel.ty = static_cast<float>(H);
            SDL_SetRenderTarget(r, static_cast<SDL_Texture*>(Textures::SdlTexture(*s.frame)));
            pass->Execute(ctx, *s.frame);
            SDL_RenderSetClipRect(r, nullptr);
        }
        SDL_SetRenderTarget(r, nullptr);
        RenderContext ctx;
        ctx.DrawToPixels(s.frame.get(), {0, 0, W, H}, Color::white(), BlendMode::Opaque);
    }

    if (!s.captures.empty()) {
        std::vector<uint8_t> px;
        ReadPixels(r, W, H, px);
        auto caps = std::move(s.captures);
        s.captures.clear();
        for (auto& fn : caps) fn(W, H, px);
    }
    s.stats.drawn = true;
    return true;
}

int Renderer::AddPass(std::shared_ptr<RenderPass> pass, int order) {
    int id = S().nextPass++;
    S().passes[id] = {order, std::move(pass)};
    return id;
}
void Renderer::RemovePass(int id) { S().passes.erase(id); }
void Renderer::SetEmptyColor(Color c) { S().emptyColor = c; }
void Renderer::InvalidateFrame() { S().haveLast = false; }
void Renderer::SetSkipUnchanged(bool on) {
    S().skipUnchanged = on;
    S().haveLast = false;
}
bool Renderer::skipUnchanged() { return S().skipUnchanged; }
void Renderer::SetDrawHeadless(bool on) { S().drawHeadless = on; }
void Renderer::ReadScreen(int& w, int& h, std::vector<uint8_t>& rgba) {
    SDL_Renderer* r = device::Renderer();
    w = Window::width();
    h = Window::height();
    rgba.clear();
    if (!r) return;
    SDL_Texture* target = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    ReadPixels(r, w, h, rgba);
    SDL_SetRenderTarget(r, target);
}
const RenderStats& Renderer::lastStats() { return S().stats; }
void Renderer::CountDrawCall() { ++S().stats.drawCalls; }
void Renderer::ReleaseTargets() {
    S().haveLast = false;
    S().frame.reset();
    Kept().Forget(true);
    Composites().Forget(true);
}

void Renderer::Blit(const Texture& src, const Texture& dst, const Material& m) {
    SDL_Renderer* r = device::Renderer();
    if (!r || !Textures::IsTarget(dst)) return;
    SDL_Texture* prev = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, static_cast<SDL_Texture*>(Textures::SdlTexture(dst)));
    RenderContext ctx;
    ctx.DrawToPixels(&src, {0, 0, dst.width, dst.height}, m.tint, m.blend);
    SDL_SetRenderTarget(r, prev);
}

}  // namespace engine
