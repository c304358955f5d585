// The frame's drawing: cameras in depth order draw the renderables they see
// (sprites, camera canvases) sorted by sorting layer, order and depth; overlay
// canvases follow; full-screen passes then draw over the picture; captures read
// the pixels before the picture is presented. Each frame first walks its drawing
// without drawing, listing every command by a fingerprint (picture, source and
// destination, colour, blend, clip) with the pixels it may touch; a frame whose list
// is the one on the screen shows nothing new and is neither drawn nor presented, and
// on the software renderer a frame is drawn and presented again only inside the
// rectangles where its list differs from the one on the screen (DirtyAreas).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Textures.h"

namespace engine {

class Camera;

enum class BlendMode { Alpha, Additive, Multiply, Opaque };

// How a picture is combined with what lies under it.
// How a picture's own colours are used: as they are, as a silhouette (only the
// alpha, in the tint) or greyed out (the "locked" look).
enum class PictureLook { Plain, Silhouette, Grey };

struct Material {
    BlendMode blend = BlendMode::Alpha;
    Color tint = Color::white();
    PictureLook look = PictureLook::Plain;
    static Material Default() { return {}; }
    static Material Additive() { return {BlendMode::Additive, Color::white()}; }
    static Material Multiply() { return {BlendMode::Multiply, Color::white()}; }
    static Material Silhouette(Color tint) { return {BlendMode::Alpha, tint, PictureLook::Silhouette}; }
    static Material Locked() { return {BlendMode::Alpha, Color::white(), PictureLook::Grey}; }
    bool operator==(const Material&) const = default;
};

struct Vertex2D {
    Vector2 position;  // world units of the context
    Color color = Color::white();
    Vector2 uv;        // 0..1 across the texture
};

// Pixel rectangle of a render target, origin top-left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    PixelRect Intersect(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

// One drawing command of a frame, as the frame's list keeps it.
struct DrawRecord {
    uint64_t key = 0;   // fingerprint of the command
    PixelRect bounds;   // the target pixels it may change (inside its clip and the target)
    bool whole = false; // gives SDL's own pixels only when drawn whole, never cut by a smaller clip
};

// The state of drawing into one target through one camera (or the overlay).
class RenderContext {
public:
    Affine2D worldToPixel;      // world → target pixels, y down
    int targetWidth = 0, targetHeight = 0;
    const Camera* camera = nullptr;  // null for overlay canvases and passes

    Vector2 ToPixel(Vector3 world) const { Vector3 p = worldToPixel.Apply(world); return {p.x, p.y}; }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right. `src` in texture pixels.
    void DrawQuad(const Texture* texture, const Rect& src, const Vector3 corners[4], Color color, BlendMode blend);
    void DrawMesh(const Texture* texture, const std::vector<Vertex2D>& vertices, const std::vector<int>& indices,
                  BlendMode blend);
    // A texture over a target pixel rectangle (passes, blits).
    void DrawToPixels(const Texture* texture, const PixelRect& dst, Color color, BlendMode blend);
    void FillPixels(const PixelRect& dst, Color color, BlendMode blend);

    // Clipping in target pixels; nested clips intersect.
    void PushClip(const PixelRect& r);
    void PopClip();
    bool clippedAway() const { return !clips_.empty() && clips_.back().empty(); }
    const PixelRect* currentClip() const { return clips_.empty() ? nullptr : &clips_.back(); }

    // A walk that only lists its commands into `*list` (null: draws).
    void RecordInto(std::vector<DrawRecord>* list) { record_ = list; }
    bool recording() const { return record_ != nullptr; }
    // Draws only inside these rectangles, which do not overlap (null: everywhere).
    void RestrictTo(const std::vector<PixelRect>* areas) { areas_ = areas; }
    bool restricted() const { return areas_ != nullptr; }

private:
    template <class T>
    void Mix(const T& v) {
        const auto* b = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof v; ++i) key_ = (key_ ^ b[i]) * 1099511628211ull;
    }
    void Begin(char kind);
    void Record(const PixelRect& bounds, bool whole);
    // Runs `draw` once per area that `bounds` reaches, clipped to it (once, unclipped, when not restricted).
    template <class F>
    void DrawIn(const PixelRect& bounds, F&& draw);
    PixelRect Reach(const PixelRect& bounds) const;
    void ApplyClip();
    void SetSdlClip(const PixelRect* r);
    std::vector<PixelRect> clips_;
    std::vector<DrawRecord>* record_ = nullptr;
    const std::vector<PixelRect>* areas_ = nullptr;
    uint64_t key_ = 0;
};

// Anything the renderer draws: registered while enabled.
class Renderable {
public:
    virtual ~Renderable();
    virtual int sortingLayerValue() const = 0;
    virtual int sortingOrder() const = 0;
    // Ties of layer and order: larger depth (farther along the view) is drawn first.
    virtual float sortingDepth() const { return 0.f; }
    // Overlay renderables are drawn after every camera, in screen pixels.
    virtual bool overlay() const { return false; }
    virtual bool DrawnBy(const Camera& camera) const = 0;
    virtual void Draw(RenderContext& ctx) = 0;

    void RegisterRenderable();
    void UnregisterRenderable();
    uint64_t renderableSerial() const { return serial_; }

private:
    uint64_t serial_ = 0;
    bool registered_ = false;
};

// A full-screen step after the cameras: draws over (or through) the frame's picture.
class RenderPass {
public:
    virtual ~RenderPass() = default;
    // `frame` holds the picture drawn so far; the context draws into it.
    virtual void Execute(RenderContext& ctx, const Texture& frame) = 0;
};

struct RenderStats {
    int drawCalls = 0;
    int renderables = 0;
    int cameras = 0;
    int keptCopies = 0;  // pictures drawn from a kept scaled or window-format copy
    int keptComposites = 0;  // of those, pictures drawn as one with the opaque one under them
    bool drawn = false;
    bool unchanged = false;  // the frame showed nothing new: not drawn, not presented
    bool partial = false;    // drawn and presented only inside the areas that changed
    long long pixelsDrawn = 0;  // the area drawn again (the whole target when not partial)
    size_t keptBytes = 0;       // held from frame to frame by the software renderer's copies
};

class Renderer {
public:
    // Bytes the software renderer's copies of pictures (scaled, or in the window's
    // format) may hold; one needed at once past them serves its frame and goes at the next.
    static constexpr size_t kKeptCopiesBudget = size_t(48) << 20;
    // Draws the frame. Headless frames are skipped unless `force` or a capture is due.
    // True when something was drawn (the window then presents it).
    static bool RenderFrame(bool force);
    // Draws now and hands the pixels (RGBA rows from the top) to `fn` before any present.
    static void AfterNextDraw(std::function<void(int w, int h, const std::vector<uint8_t>& rgba)> fn);
    static bool captureDue();

    static int AddPass(std::shared_ptr<RenderPass> pass, int order = 0);
    static void RemovePass(int id);

    // Colour of frames without any camera.
    static void SetEmptyColor(Color c);
    // The next frame is drawn whatever it shows (the window was uncovered or resized).
    static void InvalidateFrame();
    // Off: every frame is drawn in full (PEBBLECAST_FULL_REDRAW=1 sets it off at start).
    static void SetSkipUnchanged(bool on);
    static bool skipUnchanged();
    // The areas the last drawn frame changed on the screen; null when it was drawn whole.
    static const std::vector<PixelRect>* changedAreas();
    // Headless: draw every frame (as a window does) instead of only when a capture is due.
    static void SetDrawHeadless(bool on);
    // The pixels now on the screen, the last frame drawn (RGBA rows from the top).
    static void ReadScreen(int& w, int& h, std::vector<uint8_t>& rgba);
    static const RenderStats& lastStats();
    // Blits `src` into `dst` (a render target) through a material.
    static void Blit(const Texture& src, const Texture& dst, const Material& material = {});

    // Internal: forget render targets owned by the renderer (before it is destroyed).
    static void ReleaseTargets();
    static void CountDrawCall();
};

}  // namespace engine
