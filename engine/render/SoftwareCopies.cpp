#include "engine/render/SoftwareCopies.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/render/Device.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/Window.h"

namespace engine::softcopy {
namespace {
// A renderer texture of w x h in `format` whose pixels `fill` writes straight into,
// through a surface over them (no picture of that size is held beside the texture);
// null when it fails or `fill` returns false.
template <class Fill>
sdl::TextureHandle FilledTexture(SDL_Renderer* r, int w, int h, Uint32 format, Fill&& fill) {
    sdl::TextureHandle tex(SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STREAMING, w, h));
    void* pixels = nullptr;
    int pitch = 0;
    if (!tex || SDL_LockTexture(tex.get(), nullptr, &pixels, &pitch) != 0) return {};
    sdl::Surface over(SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, SDL_BITSPERPIXEL(format), pitch, format));
    const bool ok = over && fill(over.get());
    over.reset();
    SDL_UnlockTexture(tex.get());
    if (!ok) tex.reset();
    return tex;
}

// A surface over a texture's RGBA pixels (not copied); null without pixels.
sdl::Surface SurfaceOver(const Texture& t) {
    const std::vector<uint8_t>& px = Textures::PixelsOf(t);
    if (px.empty()) return nullptr;
    return sdl::Surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px.data()), t.width, t.height, 32,
                                                           t.width * 4, SDL_PIXELFORMAT_ABGR8888));
}

// Copies of pictures kept for the software renderer: scaled to the size they are drawn
// at (SDL scales into a temporary picture of the drawn size on every draw and then
// blends it 1:1; the copy holds the same scaled pixels, so drawing it 1:1 gives the
// same frame without scaling again), or in the window's own format. A copy is made once a
// picture is drawn at the same size in two frames running (not for sizes that change
// every frame) and forgotten when it has not been drawn for a while. Copies are kept
// within a budget, making room by letting go of those drawn longest ago; one that must
// be made at once when no room can be made (a scaled picture drawn only inside some
// areas) is used for that frame and let go at the next.
class KeptCopies {
public:
    struct Copy {
        sdl::TextureHandle tex;  // empty: not kept (yet)
        SDL_Rect visible{};          // the part holding pixels that are not fully transparent
    };
    // The copy of `src` of `texture` at w x h in `format`; format 0 asks only for the
    // visible part of `src` itself (w x h is then its size). `now`: made at once, whatever
    // was drawn before and however much is kept.
    const Copy& Find(SDL_Renderer* r, const Texture& texture, const SDL_Rect& src, int w, int h, Uint32 format,
                     bool now = false) {
        if (generation_ != device::Generation()) Forget();  // they died with their renderer
        Key k{texture.id, &texture, src.x, src.y, src.w, src.h, w, h, format};
        auto it = copies_.find(k);
        if (it == copies_.end()) {
            it = copies_.emplace(k, Entry{{}, frame_ - 1, false}).first;
            if (!now) {
                it->second.lastFrame = frame_;
                return it->second.copy;
            }
        }
        Entry& e = it->second;
        const bool wanted = !e.made && (now || e.lastFrame + 1 == frame_);
        const bool room = wanted && (format == 0 || MakeRoom(Bytes(w, h), e));
        if (wanted && (now || room)) {
            e.made = true;
            const std::vector<uint8_t>& px = Textures::PixelsOf(texture);
            if (px.empty()) {
                e.copy = {};
            } else if (format == 0) {
                e.copy.visible = Visible(px.data() + (static_cast<size_t>(src.y) * texture.width + src.x) * 4,
                                         texture.width * 4, w, h);
                e.copy.tex.reset();
            } else {
                e.copy = Make(r, texture, src, w, h, format);
                if (e.copy.tex && !room) {
                    // No room within the budget (only a copy made at once gets here): for
                    // this frame only. The picture's own pixels stay for the next one.
                    once_.push_back(k);
                } else if (e.copy.tex) {
                    e.counted = true;
                    bytes_ += Bytes(w, h);
                    // Drawn from this copy from now on: the full-size one (and the decoded
                    // pixels it was made from) come again only when something draws the
                    // picture itself or reads it.
                    Textures::DropGpuCopy(texture);
                    texture.ReleasePixels();
                }
            }
        }
        e.lastFrame = frame_;
        return e.copy;
    }
    // Whether the visible part of a format-0 entry is known.
    bool Known(const Copy& c) const { return c.visible.w > 0 || c.visible.h < 0; }
    // A new frame: copies not drawn for kKeepFrames frames are dropped.
    void NextFrame() {
        for (const Key& k : once_) {
            auto it = copies_.find(k);
            if (it == copies_.end()) continue;
            Drop(it->first, it->second);
            copies_.erase(it);
        }
        once_.clear();
        ++frame_;
        if (frame_ % 60 != 0) return;
        for (auto it = copies_.begin(); it != copies_.end();) {
            if (frame_ - it->second.lastFrame > kKeepFrames) {
                Drop(it->first, it->second);
                it = copies_.erase(it);
            } else {
                ++it;
            }
        }
    }
    size_t bytes() const { return bytes_; }
    // Forgets every copy.
    void Forget() {
        for (auto& [k, e] : copies_) Drop(k, e);
        copies_.clear();
        once_.clear();
        bytes_ = 0;
        generation_ = device::Generation();
    }

private:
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
        bool counted = false;  // its bytes are in bytes_
    };
    static size_t Bytes(int w, int h) { return static_cast<size_t>(w) * h * 4; }
    // Whether `need` more bytes fit the budget once copies not drawn in this frame are
    // let go, the longest undrawn first (`keep`'s own entry stays).
    bool MakeRoom(size_t need, const Entry& keep) {
        while (bytes_ + need > Renderer::kKeptCopiesBudget) {
            auto oldest = copies_.end();
            for (auto it = copies_.begin(); it != copies_.end(); ++it)
                if (it->second.counted && it->second.lastFrame < frame_ && &it->second != &keep &&
                    (oldest == copies_.end() || it->second.lastFrame < oldest->second.lastFrame))
                    oldest = it;
            if (oldest == copies_.end()) return false;
            Drop(oldest->first, oldest->second);
            copies_.erase(oldest);
        }
        return true;
    }
    void Drop(const Key& k, Entry& e) {
        if (e.copy.tex && e.counted) bytes_ -= Bytes(k.w, k.h);
        e.counted = false;
        e.copy.tex.reset();  // one of a renderer already gone is only let go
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
    // Whether RGBA8888 pixels (bytes R, G, B, A) can be put in `format` where they lie.
    static bool InPlace(Uint32 format) {
        return SDL_BYTEORDER == SDL_LIL_ENDIAN && (format == SDL_PIXELFORMAT_ABGR8888 ||
                                                   format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888);
    }
    // Puts RGBA bytes in `format` (one InPlace accepts) where they lie, as SDL converts
    // them into a new picture: red and blue change places, and RGB888 has 0 for alpha.
    static void Reorder(uint8_t* rows, int pitch, int w, int h, Uint32 format) {
        if (format == SDL_PIXELFORMAT_ABGR8888) return;
        const bool noAlpha = format == SDL_PIXELFORMAT_RGB888;
        for (int y = 0; y < h; ++y) {
            uint8_t* p = rows + static_cast<size_t>(y) * pitch;
            for (int x = 0; x < w; ++x, p += 4) {
                std::swap(p[0], p[2]);
                if (noAlpha) p[3] = 0;
            }
        }
    }
    static Copy Make(SDL_Renderer* r, const Texture& t, const SDL_Rect& src, int w, int h, Uint32 format) {
        // Scaled as SDL scales the renderer's copy (channel by channel, so the order of
        // the channels does not matter), then held in `format`; 8-bit channels convert
        // exactly. Scaled straight into the copy's pixels when they can be reordered there.
        sdl::Surface from = SurfaceOver(t);
        if (!from) return {};
        SDL_SetSurfaceBlendMode(from.get(), SDL_BLENDMODE_NONE);
        auto scale = [&](SDL_Surface* into) {
            return w == src.w && h == src.h ? SDL_BlitSurface(from.get(), &src, into, nullptr) == 0
                                            : SDL_SoftStretchLinear(from.get(), &src, into, nullptr) == 0;
        };
        sdl::Surface sized;
        if (!InPlace(format)) {
            sized.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888));
            if (!sized || !scale(sized.get())) return {};
            from.reset();
        }
        Copy made;
        made.visible = {0, 0, w, h};
        made.tex = FilledTexture(r, w, h, format, [&](SDL_Surface* to) {
            auto* px = static_cast<uint8_t*>(to->pixels);
            if (sized) {
                if (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ABGR8888, sized->pixels, sized->pitch, format, px,
                                      to->pitch) != 0)
                    return false;
            } else {
                sdl::Surface into(SDL_CreateRGBSurfaceWithFormatFrom(px, w, h, 32, to->pitch, SDL_PIXELFORMAT_ABGR8888));
                if (!into || !scale(into.get())) return false;
                Reorder(px, to->pitch, w, h, format);
            }
            // Alpha is the fourth byte of both ABGR8888 and ARGB8888 on little-endian machines.
            if (format == Textures::kUploadFormat) made.visible = Visible(px, to->pitch, w, h);
            return true;
        });
        return made;
    }
    std::unordered_map<Key, Entry, KeyHash> copies_;
    std::vector<Key> once_;  // copies past the budget, let go at the next frame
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
        return e.tex.get();
    }
    void NextFrame() {
        if (generation_ != device::Generation()) Forget();  // they died with their renderer
        ++frame_;
        under = {};
        for (auto it = copies_.begin(); it != copies_.end();) {
            if (frame_ - it->second.lastFrame > 120) {
                it = copies_.erase(it);
            } else {
                ++it;
            }
        }
    }
    void Forget() {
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
        sdl::TextureHandle tex;
        uint64_t lastFrame = 0;
    };
    static sdl::Surface Converted(const Texture& t, Uint32 format) {
        sdl::Surface s = SurfaceOver(t);
        sdl::Surface converted(s ? SDL_ConvertSurfaceFormat(s.get(), format, 0) : nullptr);
        s.reset();
        t.ReleasePixels();  // not needed again soon: the renderer has its copies
        return converted;
    }
    static sdl::TextureHandle Make(SDL_Renderer* r, const Texture& under, const Texture& over, Uint32 format) {
        sdl::Surface top = Converted(over, Textures::kUploadFormat);
        if (!top || SDL_SetSurfaceBlendMode(top.get(), SDL_BLENDMODE_BLEND) != 0) return {};
        sdl::TextureHandle tex = FilledTexture(r, under.width, under.height, format, [&](SDL_Surface* picture) {
            sdl::Surface s = SurfaceOver(under);
            bool ok = s && SDL_ConvertPixels(under.width, under.height, SDL_PIXELFORMAT_ABGR8888, s->pixels, s->pitch,
                                             format, picture->pixels, picture->pitch) == 0;
            s.reset();
            under.ReleasePixels();  // not needed again soon: the renderer has its copies
            return ok && SDL_BlitSurface(top.get(), nullptr, picture, nullptr) == 0;
        });
        if (tex) SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_NONE);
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

}  // namespace

void SetDrawState(SDL_Texture* tex, SDL_Color tint, SDL_BlendMode blend) {
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    SDL_SetTextureBlendMode(tex, blend);
}

// Draws `texture` from `src` to `dst` through a kept copy when that gives
// exactly SDL's own result on the software renderer, for a picture with pixels:
// - drawn at another size, with a destination either reaching past the target's edges
//   (SDL then scales into a temporary picture too) or wholly inside the clip (no
//   partial clipping while scaling): the copy holds the scaled pixels;
// - drawn opaque, untinted, onto the window: the copy holds the pixels in the window's
//   own format, so that drawing it is a straight row copy.
bool DrawKeptCopy(SDL_Renderer* r, const RenderContext& ctx, const Texture& texture, SDL_Color tint,
                  SDL_BlendMode blend, SDL_Rect s, const SDL_FRect& dst, RenderStats& stats) {
    if (Window::rendererName() != "software" || Textures::IsTarget(texture)) return false;
    if (!texture.HasPixels()) return false;
    SDL_Rect whole{0, 0, texture.width, texture.height};
    if (!SDL_IntersectRect(&s, &whole, &s)) return false;
    // The software renderer's own rounding of the destination.
    SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    if (d.w <= 0 || d.h <= 0) return false;
    if (d.x >= ctx.targetWidth || d.y >= ctx.targetHeight || d.x + d.w <= 0 || d.y + d.h <= 0) return false;
    const Uint8 cr = tint.r, cg = tint.g, cb = tint.b, ca = tint.a;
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
        under.drawCall == stats.drawCalls && SDL_RectEquals(&under.at, &d) && InsideClip(ctx, d)) {
        if (Uint32 screen = ScreenFormat())
            if (SDL_Texture* both = Composites().Find(r, texture, d, screen)) {
                SDL_RenderCopy(r, both, nullptr, &d);
                ++stats.keptCopies;
                ++stats.keptComposites;
                return true;
            }
    }
    under = {};
    if (!scaled && format == Textures::kUploadFormat) {
        if (!trim) return false;
        const KeptCopies::Copy& part = Kept().Find(r, texture, s, d.w, d.h, 0);
        if (!Kept().Known(part)) return false;
        if (part.visible.h > 0) {
            auto* tex = static_cast<SDL_Texture*>(Textures::SdlTexture(texture));
            if (!tex) return false;
            SetDrawState(tex, tint, blend);
            SDL_Rect from{s.x + part.visible.x, s.y + part.visible.y, part.visible.w, part.visible.h};
            SDL_Rect to{d.x + part.visible.x, d.y + part.visible.y, part.visible.w, part.visible.h};
            SDL_RenderCopy(r, tex, &from, &to);
        }
        ++stats.keptCopies;
        return true;
    }
    bool pastEdges = d.x < 0 || d.y < 0 || d.x + d.w > ctx.targetWidth || d.y + d.h > ctx.targetHeight;
    if (scaled && !pastEdges)
        if (const PixelRect* c = ctx.currentClip())
            if (d.x < c->x || d.y < c->y || d.x + d.w > c->x + c->w || d.y + d.h > c->y + c->h) return false;
    // Drawn only inside some areas, a scaled picture cut by them is drawn from its copy:
    // SDL scaling it straight into a clip gives other pixels than scaling it whole.
    const KeptCopies::Copy& copy = Kept().Find(r, texture, s, d.w, d.h, format, scaled && ctx.restricted());
    SDL_Texture* kept = copy.tex.get();
    if (!kept) return false;
    SetDrawState(kept, tint, blend);
    SDL_Rect part = trim ? copy.visible : SDL_Rect{0, 0, d.w, d.h};
    if (part.h > 0) {
        SDL_Rect to{d.x + part.x, d.y + part.y, part.w, part.h};
        SDL_RenderCopy(r, kept, &part, &to);
    }
    // An opaque picture on the window, wholly drawn: one blended over it next may be drawn with it as one.
    if (plain && format != Textures::kUploadFormat && !scaled && entire && onScreen && InsideClip(ctx, d))
        under = {&texture, texture.id, d, stats.drawCalls + 1};
    ++stats.keptCopies;
    return true;
}

size_t KeptBytes() { return Kept().bytes(); }

void NextFrame() {
    Kept().NextFrame();
    Composites().NextFrame();
}

void Forget() {
    Kept().Forget();
    Composites().Forget();
}

bool ClipsExactly(const RenderContext& ctx, const Texture& texture, SDL_Rect s, const PixelRect& at) {
    SDL_Rect whole{0, 0, texture.width, texture.height};
    if (!SDL_IntersectRect(&s, &whole, &s)) return true;  // draws nothing
    if (at.w == s.w && at.h == s.h) return true;           // a straight copy
    if (Window::rendererName() != "software" || Textures::IsTarget(texture) || !texture.HasPixels()) return false;
    SDL_Rect d{at.x, at.y, at.w, at.h};
    bool pastEdges = d.x < 0 || d.y < 0 || d.x + d.w > ctx.targetWidth || d.y + d.h > ctx.targetHeight;
    return pastEdges || InsideClip(ctx, d);
}

}  // namespace engine::softcopy
