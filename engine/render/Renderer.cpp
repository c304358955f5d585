/*
 * Draws the frame through SDL and decides beforehand how much of it needs drawing. When a frame
 * can be judged by its commands, RenderFrame first walks DrawScreen in recording mode, where the
 * RenderContext draw methods list a fingerprint and bounds instead of calling SDL, and compares
 * that list with the kept one. If drawing is needed it walks DrawScreen again, whole or cut by
 * DrawIn to the dirty areas; passes and captures then work on the result. Registrations, passes,
 * captures, statistics and the kept list share one RendererState, reached through S() without
 * locking.
 */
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
#include "engine/render/DirtyAreas.h"
#include "engine/render/SoftwareCopies.h"
#include "engine/render/Window.h"

namespace engine {
namespace {
struct RendererState {
    std::vector<Renderable*> renderables;
    uint64_t nextSerial = 1;
    // Keyed by the id AddPass returned; the pair holds the pass's order and the pass.
    std::map<int, std::pair<int, std::shared_ptr<RenderPass>>> passes;
    int nextPass = 1;
    TexturePtr frame;  // picture of the frame while passes run
    std::vector<std::function<void(int, int, const std::vector<uint8_t>&)>> captures;
    Color emptyColor{40 / 255.f, 60 / 255.f, 80 / 255.f, 1};
    RenderStats stats;
    std::vector<DrawRecord> last;  // the commands of the picture on the screen
    int lastWidth = 0, lastHeight = 0;
    // While this is false, `last` and its size describe nothing usable and the next frame cannot
    // be skipped or drawn in part.
    bool haveLast = false;
    std::vector<PixelRect> changed;  // the areas the last frame drew
    bool changedInPart = false;
    // Read once, when the state is first used; a value other than exactly "1" leaves skipping on.
    bool skipUnchanged = !std::getenv("PEBBLECAST_FULL_REDRAW") || std::string(std::getenv("PEBBLECAST_FULL_REDRAW")) != "1";
    bool drawHeadless = false;
};
// Built on first call, so an object that registers itself during static initialisation still finds
// a constructed state.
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
// Clamping comes first because a value above 1 would wrap in the cast: 1.2 gives 306, which
// becomes 50. Halves round up, so 0.5 gives 127.5 and then 128.
Uint8 B(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
SDL_Color ToSdl(Color c) { return {B(c.r), B(c.g), B(c.b), B(c.a)}; }
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }

void Clear(RenderContext& ctx, const PixelRect& area, Color c) { ctx.FillPixels(area, c, BlendMode::Opaque); }

// Turns the camera's y-up rectangle into a top-left one by rounding its edges, not its size, so
// stacked cameras meet exactly. With H = 101, a lower camera of height 50.5 covers rows 51 to 101
// and the upper one rows 0 to 51.
PixelRect CameraPixels(const Camera& cam) {
    Rect p = cam.pixelRect();
    int H = cam.targetHeight();
    int x0 = static_cast<int>(std::lround(p.x)), x1 = static_cast<int>(std::lround(p.x + p.width));
    int y0 = static_cast<int>(std::lround(H - (p.y + p.height))), y1 = static_cast<int>(std::lround(H - p.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

// The order must come out the same in the recording and the drawing walk, or the lists would not
// describe the picture. The serial settles the last ties, so that renderables registered earlier
// are drawn first and lie underneath.
void DrawList(std::vector<Renderable*>& list, RenderContext& ctx) {
    std::stable_sort(list.begin(), list.end(), [](Renderable* a, Renderable* b) {
        if (a->sortingLayerValue() != b->sortingLayerValue()) return a->sortingLayerValue() < b->sortingLayerValue();
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        if (a->sortingDepth() != b->sortingDepth()) return a->sortingDepth() > b->sortingDepth();
        return a->renderableSerial() < b->renderableSerial();
    });
    for (Renderable* r : list) {
        r->Draw(ctx);
        if (!ctx.recording()) ++S().stats.renderables;
    }
}

// Draws (or lists into `record`) what a camera sees, only inside `areas` when given.
void DrawCamera(Camera& cam, int targetW, int targetH, std::vector<DrawRecord>* record = nullptr,
                const std::vector<PixelRect>* areas = nullptr) {
    RenderContext ctx;
    ctx.RecordInto(record);
    ctx.RestrictTo(areas);
    ctx.camera = &cam;
    ctx.targetWidth = targetW;
    ctx.targetHeight = targetH;
    ctx.worldToPixel = cam.WorldToPixelMatrix();
    PixelRect area = CameraPixels(cam);
    if (cam.clearFlags == CameraClearFlags::SolidColor) Clear(ctx, area, cam.backgroundColor);
    // Clips pushed by the renderables intersect with this one, which keeps their drawing inside
    // the camera's rectangle.
    ctx.PushClip(area);
    std::vector<Renderable*> list;
    for (Renderable* x : S().renderables)
        if (!x->overlay() && x->DrawnBy(cam)) list.push_back(x);
    DrawList(list, ctx);
    ctx.PopClip();
    ++S().stats.cameras;
}

void ReadPixels(SDL_Renderer* r, int w, int h, std::vector<uint8_t>& out) {
    // Filled with zeros at full size first, so a failed read still hands on a buffer of w * h * 4
    // bytes.
    out.assign(static_cast<size_t>(w) * h * 4, 0);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, out.data(), w * 4) != 0)
        Debug::LogError(std::string("the frame could not be read: ") + SDL_GetError());
}

}  // namespace

// Rectangles that do not meet give a size of zero, not a negative one: {0, 0, 10, 10} with {20, 0,
// 5, 5} has x0 = 20 and x1 = 10, and returns {20, 0, 0, 5}, which is empty().
PixelRect PixelRect::Intersect(const PixelRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// ---- RenderContext ------------------------------------------------------------
void RenderContext::PushClip(const PixelRect& r) {
    // Each entry already holds the intersection with those below it, so the top one alone is the
    // clip in force.
    clips_.push_back(clips_.empty() ? r : clips_.back().Intersect(r));
    ApplyClip();
}
void RenderContext::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}
// Restarts the fingerprint for one command. The clip goes in with the kind, so the same drawing
// under another clip counts as a change. Mix hashes raw bytes, so a type handed to it must have no
// padding, whose contents could differ between equal values.
void RenderContext::Begin(char kind) {
    key_ = 1469598103934665603ull;
    Mix(kind);
    if (clips_.empty()) Mix('N');
    else Mix(clips_.back());
}

// Record and DrawIn both cut bounds through here, so the pixels a command is listed with are the
// ones a restricted draw tests against the areas.
PixelRect RenderContext::Reach(const PixelRect& bounds) const {
    PixelRect b = bounds.Intersect({0, 0, targetWidth, targetHeight});
    return clips_.empty() ? b : b.Intersect(clips_.back());
}

void RenderContext::Record(const PixelRect& bounds, bool whole) {
    PixelRect b = Reach(bounds);
    // A command that reaches no pixel is left out, so something moving outside the target or its
    // clip does not make the frame count as changed.
    if (!b.empty()) record_->push_back({key_, b, whole});
}

template <class F>
void RenderContext::DrawIn(const PixelRect& bounds, F&& draw) {
    // Without areas the clip set by the last push or pop is still in force, so one plain call is
    // enough.
    if (!areas_) {
        draw();
        return;
    }
    PixelRect b = Reach(bounds);
    if (b.empty()) return;
    bool drew = false;
    for (const PixelRect& area : *areas_) {
        // Areas the drawing does not reach are passed over. This also keeps the clip below from
        // being empty, which SetSdlClip would take as no clip at all. A drawing that spans two
        // areas runs twice and counts as two draw calls.
        if (b.Intersect(area).empty()) continue;
        PixelRect clip = clips_.empty() ? area : clips_.back().Intersect(area);
        SetSdlClip(&clip);
        draw();
        drew = true;
    }
    // Puts back the context's own clip, which the loop replaced with the last area's.
    if (drew) ApplyClip();
}

void RenderContext::SetSdlClip(const PixelRect* c) {
    SDL_Renderer* r = device::Renderer();
    if (!r) return;
    // SDL takes a null rectangle as clipping switched off. An empty clip ends up here too, so it
    // does not hide anything by itself; DrawQuad and DrawMesh test clippedAway() before they draw.
    if (!c || c->empty()) {
        SDL_RenderSetClipRect(r, nullptr);
        return;
    }
    SDL_Rect rc{c->x, c->y, c->w, c->h};
    SDL_RenderSetClipRect(r, &rc);
}

void RenderContext::ApplyClip() {
    // A recording walk must leave SDL's state alone, as the frame may turn out to need no drawing.
    if (record_) return;
    SetSdlClip(clips_.empty() ? nullptr : &clips_.back());
}

namespace {
// Whole pixels around points (turned quads and meshes may touch the pixels their edges cross).
PixelRect Around(const Vector2* p, size_t n) {
    if (n == 0) return {};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (size_t i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
    }
    // Converting a float outside the range of int is undefined, so far-off points are pulled in
    // before the casts.
    constexpr float kFar = 1e6f;
    x0 = std::clamp(x0, -kFar, kFar), x1 = std::clamp(x1, -kFar, kFar);
    y0 = std::clamp(y0, -kFar, kFar), y1 = std::clamp(y1, -kFar, kFar);
    // One spare pixel is added on each side: x from 10.2 to 19.7 gives 9 to 21, a width of 12.
    int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
    int ix1 = static_cast<int>(std::ceil(x1)) + 1, iy1 = static_cast<int>(std::ceil(y1)) + 1;
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}
}  // namespace

// Upright quads are snapped to whole pixels and drawn as fills or texture copies; turned or skewed
// ones go through SDL_RenderGeometry as two triangles. The geometry is settled before the split
// between recording and drawing, so both modes work from the same rectangle.
void RenderContext::DrawQuad(const Texture* texture, const Rect& src, const Vector3 corners[4], Color color, BlendMode blend) {
    SDL_Renderer* r = device::Renderer();
    // A fully transparent colour leaves the target as it is, except with Opaque, which overwrites
    // the pixels even at alpha 0.
    if (!r || clippedAway() || (color.a <= 0.f && blend != BlendMode::Opaque)) return;
    Vector2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = ToPixel(corners[i]);
    // True when the sides are vertical and the top and bottom horizontal. A half turn passes and
    // becomes two flips below; a quarter turn does not, because corners 0 and 1 then share y
    // instead of x.
    const bool aligned = Near(p[0].x, p[1].x) && Near(p[2].x, p[3].x) && Near(p[1].y, p[2].y) && Near(p[0].y, p[3].y);
    // Edges snap to whole pixels, each edge on its own: quads that share an edge (the
    // nine pieces of a sliced picture) then meet without a gap. Rounding the position and
    // the size apart, as a float rectangle copy does, can leave a pixel between them.
    PixelRect at = Around(p, 4);
    int flip = SDL_FLIP_NONE;
    SDL_Rect s{};
    if (aligned) {
        float x0 = std::round(std::min(p[1].x, p[2].x)), x1 = std::round(std::max(p[1].x, p[2].x));
        float y0 = std::round(std::min(p[1].y, p[0].y)), y1 = std::round(std::max(p[1].y, p[0].y));
        // A quad whose edges round to the same pixel vanishes: x from 10.1 to 10.4 gives 10 and
        // 10.
        if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
        at = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
        // Corner 1 is the picture's top-left. If it lies right of corner 2 the picture is
        // mirrored, and if it lies below corner 0, in y-down pixels, it is upside down.
        if (p[1].x > p[2].x) flip |= SDL_FLIP_HORIZONTAL;
        if (p[1].y > p[0].y) flip |= SDL_FLIP_VERTICAL;
        s = {static_cast<int>(std::lround(src.x)), static_cast<int>(std::lround(src.y)),
             static_cast<int>(std::lround(src.width)), static_cast<int>(std::lround(src.height))};
    }
    if (record_) {
        // What the drawing reads: whole pixels and 8-bit colours (a picture moving or
        // fading by less than a step draws the same pixels).
        Begin('Q');
        Mix(texture);
        Mix(texture ? texture->id : 0);
        if (aligned) {
            Mix(at);
            Mix(s);
            Mix(flip);
        } else {
            Mix(src);
            Mix(p);
        }
        Mix(ToSdl(color));
        // Alpha 0.999 and 1 both become 255 in eight bits, but only the latter can be switched to
        // Opaque blending below, so the two must not share a fingerprint.
        Mix(color.a >= 1.f);
        Mix(blend);
        // Turned and flipped quads, and copies that softcopy cannot cut exactly, must not be split
        // by a dirty area. An upright fill without a texture can be.
        bool whole = !aligned || (texture && (flip != SDL_FLIP_NONE || !softcopy::ClipsExactly(*this, *texture, s, at)));
        Record(at, whole);
        return;
    }
    // The renderer's full-size copy of the picture, made when first needed: one drawn
    // from a kept copy (scaled, or in the window's format) needs none.
    SDL_Texture* tex = nullptr;
    auto full = [&] {
        if (!tex) tex = static_cast<SDL_Texture*>(Textures::SdlTexture(*texture));
        return tex;
    };
    // Triangles need the full-size texture at once. Upright quads ask for it inside the draw,
    // after a kept copy has been tried.
    if (texture && !aligned && !full()) return;
    // An opaque picture drawn at full alpha covers what is under it: no blending needed.
    if (blend == BlendMode::Alpha && color.a >= 1.f && (texture ? Textures::Opaque(*texture) : true)) blend = BlendMode::Opaque;
    SDL_Color c = ToSdl(color);
    if (aligned) {
        SDL_FRect dst{static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.w), static_cast<float>(at.h)};
        // Runs once for each area reached, so the texture fetched by `full` is held outside the
        // lambda and reused.
        DrawIn(at, [&] {
            if (!texture) {
                SDL_SetRenderDrawBlendMode(r, ToSdl(blend));
                SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(r, &dst);
            } else if (flip != SDL_FLIP_NONE || !softcopy::DrawKeptCopy(r, *this, *texture, c, ToSdl(blend), s, dst, S().stats)) {
                if (!full()) return;
                softcopy::SetDrawState(tex, c, ToSdl(blend));
                // The plain copy is much cheaper in software than the flip-capable one.
                if (flip != SDL_FLIP_NONE)
                    SDL_RenderCopyExF(r, tex, &s, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
                else
                    SDL_RenderCopyF(r, tex, &s, &dst);
            }
            Renderer::CountDrawCall();
        });
        return;
    }
    float tw = texture ? static_cast<float>(texture->width) : 1.f, th = texture ? static_cast<float>(texture->height) : 1.f;
    // Texture coordinates in the order of the corners, with v growing downwards. For a 64 by 64
    // texture and src {16, 0, 16, 32}, corner 0 gets (0.25, 0.5) and corner 2 gets (0.5, 0).
    Vector2 uv[4] = {{src.x / tw, (src.y + src.height) / th},
                     {src.x / tw, src.y / th},
                     {(src.x + src.width) / tw, src.y / th},
                     {(src.x + src.width) / tw, (src.y + src.height) / th}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, c, {uv[i].x, uv[i].y}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawIn(at, [&] {
        // SDL_RenderGeometry takes its blend mode from the texture, or from the renderer's draw
        // state when there is none. Colour comes from the vertices.
        if (tex) SDL_SetTextureBlendMode(tex, ToSdl(blend));
        else SDL_SetRenderDrawBlendMode(r, ToSdl(blend));
        SDL_RenderGeometry(r, tex, v, 4, idx, 6);
        Renderer::CountDrawCall();
    });
}

// Vertices are moved to target pixels first, and both the fingerprint and the drawing use those
// positions. An empty vertex or index list draws nothing and is not listed.
void RenderContext::DrawMesh(const Texture* texture, const std::vector<Vertex2D>& vertices, const std::vector<int>& indices,
                             BlendMode blend) {
    SDL_Renderer* r = device::Renderer();
    if (!r || clippedAway() || vertices.empty() || indices.empty()) return;
    std::vector<Vector2> p(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) p[i] = ToPixel(Vector3(vertices[i].position));
    PixelRect at = Around(p.data(), p.size());
    if (record_) {
        Begin('M');
        Mix(texture);
        Mix(texture ? texture->id : 0);
        // Positions go in as unrounded floats, so unlike an upright quad a mesh that moves by part
        // of a pixel counts as changed.
        for (size_t i = 0; i < vertices.size(); ++i) {
            Mix(p[i]);
            Mix(ToSdl(vertices[i].color));
            Mix(vertices[i].uv);
        }
        for (int i : indices) Mix(i);
        Mix(blend);
        // Marked whole in every case, since cutting triangles with a smaller clip may change their
        // pixels.
        Record(at, true);
        return;
    }
    SDL_Texture* tex = texture ? static_cast<SDL_Texture*>(Textures::SdlTexture(*texture)) : nullptr;
    if (texture && !tex) return;
    std::vector<SDL_Vertex> v(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        v[i] = {{p[i].x, p[i].y}, ToSdl(vertices[i].color), {vertices[i].uv.x, vertices[i].uv.y}};
    DrawIn(at, [&] {
        if (tex) SDL_SetTextureBlendMode(tex, ToSdl(blend));
        else SDL_SetRenderDrawBlendMode(r, ToSdl(blend));
        SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()));
        Renderer::CountDrawCall();
    });
}

void RenderContext::DrawToPixels(const Texture* texture, const PixelRect& dst, Color color, BlendMode blend) {
    SDL_Renderer* r = device::Renderer();
    if (!r || !texture) return;
    if (record_) {
        Begin('P');
        Mix(texture);
        Mix(texture->id);
        Mix(dst);
        Mix(ToSdl(color));
        Mix(blend);
        // A copy at the picture's own size can be cut anywhere; a scaled one has to be drawn whole
        // to give the same pixels.
        Record(dst, dst.w != texture->width || dst.h != texture->height);
        return;
    }
    auto* tex = static_cast<SDL_Texture*>(Textures::SdlTexture(*texture));
    if (!tex) return;
    SDL_Color c = ToSdl(color);
    SDL_Rect d{dst.x, dst.y, dst.w, dst.h};
    DrawIn(dst, [&] {
        // SDL keeps these settings on the texture from one draw to the next, so each draw sets all
        // three.
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_SetTextureBlendMode(tex, ToSdl(blend));
        SDL_RenderCopy(r, tex, nullptr, &d);
        Renderer::CountDrawCall();
    });
}

void RenderContext::FillPixels(const PixelRect& dst, Color color, BlendMode blend) {
    SDL_Renderer* r = device::Renderer();
    if (!r) return;
    if (record_) {
        Begin('F');
        Mix(dst);
        Mix(ToSdl(color));
        Mix(blend);
        Record(dst, false);
        return;
    }
    SDL_Color c = ToSdl(color);
    SDL_Rect d{dst.x, dst.y, dst.w, dst.h};
    DrawIn(dst, [&] {
        SDL_SetRenderDrawBlendMode(r, ToSdl(blend));
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(r, &d);
        Renderer::CountDrawCall();
    });
}

// ---- Renderable ---------------------------------------------------------------
Renderable::~Renderable() { UnregisterRenderable(); }

// A repeated call changes nothing. Registering again after an unregister gives a new serial, which
// puts the object behind the others in ties of layer, order and depth.
void Renderable::RegisterRenderable() {
    if (registered_) return;
    registered_ = true;
    serial_ = S().nextSerial++;
    S().renderables.push_back(this);
}

// The destructor calls this too, so the list, which holds bare pointers, keeps none to a destroyed
// object.
void Renderable::UnregisterRenderable() {
    if (!registered_) return;
    registered_ = false;
    auto& v = S().renderables;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// ---- Renderer -----------------------------------------------------------------
bool Renderer::captureDue() { return !S().captures.empty(); }

// Queues `fn` for one call. A waiting capture also makes RenderFrame draw when it would otherwise
// skip a headless or unchanged frame.
void Renderer::AfterNextDraw(std::function<void(int, int, const std::vector<uint8_t>&)> fn) {
    S().captures.push_back(std::move(fn));
}

namespace {
// The overlay canvases' context: world units are screen pixels, y up.
RenderContext OverlayContext(int W, int H) {
    RenderContext ctx;
    ctx.targetWidth = W;
    ctx.targetHeight = H;
    // Turns y over: with H = 600, world y 0 lands on pixel row 600 and y 600 on row 0.
    ctx.worldToPixel.d = -1;
    ctx.worldToPixel.ty = static_cast<float>(H);
    return ctx;
}

// Draws (or lists) what the frame shows on the screen: the cameras without a target of
// their own, then the overlay canvases; only inside `areas` when given.
void DrawScreen(const std::vector<Camera*>& cameras, int W, int H, std::vector<DrawRecord>* record,
                const std::vector<PixelRect>* areas) {
    auto& s = S();
    bool anyScreenCamera = false;
    for (Camera* cam : cameras)
        if (!cam->targetTexture) anyScreenCamera = true;
    // Cameras with their own target do not touch the screen, so without a screen camera the old
    // picture would stay under the overlays.
    if (!anyScreenCamera) {
        RenderContext top = OverlayContext(W, H);
        top.RecordInto(record);
        top.RestrictTo(areas);
        Clear(top, {0, 0, W, H}, s.emptyColor);
    }
    for (Camera* cam : cameras)
        if (!cam->targetTexture) DrawCamera(*cam, W, H, record, areas);
    // Overlay canvases: world units are screen pixels, y up.
    RenderContext ctx = OverlayContext(W, H);
    ctx.RecordInto(record);
    ctx.RestrictTo(areas);
    std::vector<Renderable*> list;
    for (Renderable* x : s.renderables)
        if (x->overlay()) list.push_back(x);
    DrawList(list, ctx);
}
}  // namespace

// Returns false when there is no device, when a headless frame has no reason to be drawn and when
// the commands match the picture on the screen. The statistics are reset before these exits, so
// after a skipped frame they no longer describe the last drawn one.
bool Renderer::RenderFrame(bool force) {
    auto& s = S();
    s.stats = {};
    SDL_Renderer* r = device::Renderer();
    if (!r) return false;
    Textures::NextTick();
    if (Window::headless() && !force && s.captures.empty() && !s.drawHeadless) return false;
    int W = Window::width(), H = Window::height();
    auto cameras = Camera::allCameras();
    // Only a frame drawn straight onto the screen from pictures that do not change
    // (no render targets, no passes) can be known from its commands; the list kept is
    // always that of the picture on the screen. The software renderer keeps its picture
    // from frame to frame, so there only the areas that changed are drawn again.
    bool plain = s.passes.empty();
    for (Camera* cam : cameras)
        if (cam->targetTexture) plain = false;
    std::vector<PixelRect> areas;
    bool inPart = false;
    if (plain && s.skipUnchanged) {
        std::vector<DrawRecord> list;
        DrawScreen(cameras, W, H, &list, nullptr);
        const bool sameSize = s.haveLast && s.lastWidth == W && s.lastHeight == H;
        // A forced frame or a waiting capture needs real drawing, even if the list is the same.
        if (!force && s.captures.empty() && sameSize && SameCommands(list, s.last)) {
            s.stats.unchanged = true;
            return false;
        }
        if (!force && sameSize && Window::rendererName() == "software") inPart = DirtyAreas(s.last, list, W, H, areas);
        // Replaced only after both comparisons, which need the old list.
        s.last = std::move(list);
        s.lastWidth = W;
        s.lastHeight = H;
        s.haveLast = true;
    } else {
        // This frame leaves a picture that no list describes, so the next plain frame has to be
        // drawn in full.
        s.haveLast = false;
    }
    // Frames skipped above return before these calls, so they do not count as frames here.
    softcopy::NextFrame();
    Textures::NextFrame();

    // Cameras with their own target first.
    for (Camera* cam : cameras) {
        if (!cam->targetTexture) continue;
        auto* tex = static_cast<SDL_Texture*>(Textures::SdlTexture(*cam->targetTexture));
        if (!tex) continue;
        SDL_SetRenderTarget(r, tex);
        DrawCamera(*cam, cam->targetTexture->width, cam->targetTexture->height);
    }

    bool viaFrame = !s.passes.empty();
    if (viaFrame) {
        // The size must match the window, so a resize replaces the texture.
        if (!s.frame || s.frame->width != W || s.frame->height != H) s.frame = Textures::CreateTarget(W, H);
        SDL_SetRenderTarget(r, static_cast<SDL_Texture*>(Textures::SdlTexture(*s.frame)));
    } else {
        SDL_SetRenderTarget(r, nullptr);
    }
    SDL_RenderSetClipRect(r, nullptr);
    DrawScreen(cameras, W, H, nullptr, inPart ? &areas : nullptr);
    SDL_RenderSetClipRect(r, nullptr);

    if (viaFrame) {
        auto passes = s.passes;  // a pass may remove itself
        std::vector<std::pair<int, std::shared_ptr<RenderPass>>> ordered;
        for (auto& [id, p] : passes) ordered.push_back(p);
        // Passes come out of the map by rising id, and the stable sort keeps that, so equal orders
        // run in the order they were added.
        std::stable_sort(ordered.begin(), ordered.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (auto& [order, pass] : ordered) {
            RenderContext ctx;
            ctx.targetWidth = W;
            ctx.targetHeight = H;
            ctx.worldToPixel.d = -1;
            ctx.worldToPixel.ty = static_cast<float>(H);
            // Set again for each pass, so one that switched the target does not redirect the next.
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
        // The queue is emptied before the callbacks run, so one that calls AfterNextDraw again
        // waits for the next drawn frame instead of growing the list being walked.
        auto caps = std::move(s.captures);
        s.captures.clear();
        for (auto& fn : caps) fn(W, H, px);
    }
    s.stats.drawn = true;
    s.stats.keptBytes = softcopy::KeptBytes();
    s.stats.partial = inPart;
    s.stats.pixelsDrawn = static_cast<long long>(W) * H;
    if (inPart) {
        s.stats.pixelsDrawn = 0;
        for (const PixelRect& a : areas) s.stats.pixelsDrawn += static_cast<long long>(a.w) * a.h;
    }
    s.changed = std::move(areas);
    s.changedInPart = inPart;
    return true;
}

// Ids start at 1 and are not reused, so removing an old id cannot hit a newer pass.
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
    // Forgetting the list makes the next frame draw in full, whichever way the switch went.
    S().haveLast = false;
}
bool Renderer::skipUnchanged() { return S().skipUnchanged; }
// Skipped frames leave both values alone, so the answer still belongs to the last drawn frame. The
// pointer leads into the shared state, and the next drawn frame replaces the contents.
const std::vector<PixelRect>* Renderer::changedAreas() { return S().changedInPart ? &S().changed : nullptr; }
void Renderer::SetDrawHeadless(bool on) { S().drawHeadless = on; }
// Without a device the size is still set and `rgba` comes back empty. The caller's render target
// is put back afterwards, so this can be called while drawing into a texture.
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
    // The kept list goes too, since the picture it describes does not outlive the renderer.
    S().haveLast = false;
    S().frame.reset();
    softcopy::Forget();
}

// Does nothing unless `dst` is a render target. It draws with a fresh context, so no clip or area
// restriction of the caller's context applies, and then restores the previous target.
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
