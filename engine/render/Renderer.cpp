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
#include "engine/render/SoftwareCopies.h"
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
            else if (!softcopy::DrawKeptCopy(r, *this, *texture, tex, s, dst, S().stats))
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
    softcopy::NextFrame();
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
    softcopy::Forget();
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
