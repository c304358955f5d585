/*
 * Places, scales, lays out and draws UI trees. UpdateAll runs each root's scaler, sizes and
 * positions the root from the resulting scale, and then updates layouts. Drawing goes through
 * Walk, which visits a canvas's graphics depth first and leaves out nested canvases that sort on
 * their own, since those are drawn by their own Draw. Enabled canvases sit in a shared registry
 * that UpdateAll reads. Canvas group queries climb from an object towards the root, combining the
 * groups they meet until one ignores its parents.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Window.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Holds the enabled canvases in the order they were enabled; OnEnable and OnDisable keep it up to
// date. The pointers are not owned.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> r;
    return r;
}

bool HasClip(const GameObject& g) {
    for (auto& c : g.components())
        if (c->enabled() && (dynamic_cast<RectMask2D*>(c.get()) || dynamic_cast<Mask*>(c.get()))) return true;
    return false;
}
const Mask* MaskOn(const GameObject& g) {
    for (auto& c : g.components())
        if (auto* m = dynamic_cast<Mask*>(c.get()); m && m->enabled()) return m;
    return nullptr;
}

// Clips are upright pixel rectangles, so a rotated rect is clipped to the box around its four
// projected corners. Edges are rounded rather than the width: 10.4 to 20.6 becomes 10 to 21, width
// 11, so rects that share an edge still meet without a gap.
PixelRect ClipOf(const RenderContext& ctx, const RectTransform& rt) {
    Vector3 w[4];
    rt.GetWorldCorners(w);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& p : w) {
        Vector2 q = ctx.ToPixel(p);
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    int ix0 = static_cast<int>(std::lround(x0)), iy0 = static_cast<int>(std::lround(y0));
    return {ix0, iy0, static_cast<int>(std::lround(x1)) - ix0, static_cast<int>(std::lround(y1)) - iy0};
}

// Carries fading down the tree: inherited 0.5 with a group alpha of 0.8 gives 0.4, or 0.8 if the
// group ignores its parents.
float GroupAlphaOn(const GameObject& g, float inherited) {
    for (auto& c : g.components())
        if (auto* grp = dynamic_cast<CanvasGroup*>(c.get()); grp && grp->enabled())
            inherited = grp->ignoreParentGroups ? grp->alpha : inherited * grp->alpha;
    return inherited;
}

// Walks a canvas's tree in drawing order; `visit` gets each enabled graphic.
template <class Visit, class Enter, class Leave>
void Walk(GameObject& g, bool isCanvasObject, float alpha, Visit& visit, Enter& enter, Leave& leave) {
    if (!g.activeSelf()) return;
    // The flag exempts the canvas the walk started from, which would otherwise skip itself. A
    // nested canvas that does not sort on its own is walked like any other object.
    if (!isCanvasObject) {
        if (auto* c = g.GetComponent<Canvas>(); c && c->enabled() && c->sortsOnItsOwn()) return;
    }
    alpha = GroupAlphaOn(g, alpha);
    bool clip = HasClip(g);
    if (clip) enter(g);
    const Mask* mask = MaskOn(g);
    // An object's own graphics come before its children, so children are drawn on top. A graphic
    // hidden by its mask is still visited, with the flag set, so that it keeps its place in the
    // depth count.
    for (auto& c : g.components())
        if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->enabled())
            visit(*gr, alpha, mask && !mask->showMaskGraphic);
    for (auto& ch : g.children()) Walk(*ch, false, alpha, visit, enter, leave);
    if (clip) leave(g);
}
}  // namespace

Canvas::Canvas(const Canvas& o)
    : ComponentT<Canvas>(o),
      Renderable(),
      renderMode(o.renderMode),
      worldCamera(o.worldCamera),
      planeDistance(o.planeDistance),
      overrideSorting(o.overrideSorting),
      order(o.order),
      referencePixelsPerUnit(o.referencePixelsPerUnit),
      layerName_(o.layerName_),
      scaleFactor_(o.scaleFactor_) {}

void Canvas::SetSortingLayerName(const std::string& name) {
    layerName_ = name;
}

// The search starts at the parent and ignores disabled canvases, so a nested canvas becomes a root
// while every canvas above it is disabled.
bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

// Climbs all the way up, so the topmost enabled canvas wins, not the nearest. Returns this canvas
// when there is none above.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

bool Canvas::sortsOnItsOwn() const { return overrideSorting || isRootCanvas(); }

// The root's render mode decides, whatever a nested canvas has set. A camera-space root without a
// camera yields null and so counts as an overlay, in line with overlay().
const Camera* Canvas::eventCamera() const {
    Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    switch (root->renderMode) {
        case RenderMode::ScreenSpaceOverlay: return nullptr;
        case RenderMode::ScreenSpaceCamera: return root->worldCamera.get();
        case RenderMode::WorldSpace: return root->worldCamera ? root->worldCamera.get() : Camera::main();
    }
    return nullptr;
}

int Canvas::sortingOrder() const { return order; }
int Canvas::sortingLayerValue() const { return SortingLayer::ValueOf(layerName_); }

bool Canvas::overlay() const {
    if (!sortsOnItsOwn() || !gameObject()->activeInHierarchy()) return false;
    Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    return root->renderMode == RenderMode::ScreenSpaceOverlay ||
           (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera);
}

// In camera space only the assigned camera draws the canvas, and its layer mask is not consulted.
// In world space any camera that sees the layer of this canvas's own object draws it.
bool Canvas::DrawnBy(const Camera& cam) const {
    if (!sortsOnItsOwn() || overlay() || !gameObject()->activeInHierarchy()) return false;
    Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceCamera) return root->worldCamera.get() == &cam;
    return cam.SeesLayer(gameObject()->layer);
}

// Renumbers depths from 0 as it goes. Fully faded and mask-hidden graphics are listed too; callers
// must filter them if they matter.
std::vector<Graphic*> Canvas::GraphicsInOrder() {
    std::vector<Graphic*> out;
    int depth = 0;
    auto visit = [&](Graphic& g, float, bool) {
        g.SetDepth(depth++);
        out.push_back(&g);
    };
    auto nop = [](GameObject&) {};
    Walk(*gameObject(), true, 1.f, visit, nop, nop);
    return out;
}

void Canvas::Draw(RenderContext& ctx) {
    if (!sortsOnItsOwn()) return;
    // A nested canvas keeps the fading of the groups above it (masks stop at canvas borders).
    float alpha = 1.f;
    if (GameObject* p = gameObject()->parentObject()) alpha = CanvasGroup::AlphaFor(*p);
    int depth = 0;
    auto visit = [&](Graphic& g, float a, bool hidden) {
        // Depth advances even for graphics that are not drawn, so the numbers agree with
        // GraphicsInOrder for the same tree.
        g.SetDepth(depth++);
        if (!hidden && a > 0.f) g.DrawGraphic(ctx, a);
    };
    // Each enter must push exactly one clip, because leave pops one regardless. An object without
    // a RectTransform therefore pushes the whole target.
    auto enter = [&](GameObject& g) {
        if (auto* rt = dynamic_cast<RectTransform*>(g.transform())) ctx.PushClip(ClipOf(ctx, *rt));
        else ctx.PushClip({0, 0, ctx.targetWidth, ctx.targetHeight});
    };
    auto leave = [&](GameObject&) { ctx.PopClip(); };
    Walk(*gameObject(), true, alpha, visit, enter, leave);
}

void Canvas::OnEnable() {
    Registry().push_back(this);
    RegisterRenderable();
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    UnregisterRenderable();
}

// Returns a copy, so callers may enable or disable canvases while looping over it.
std::vector<Canvas*> Canvas::All() { return Registry(); }

// Makes the root cover the screen or the camera's viewport, measured in scaled units. A 1600x1200
// window at scale 2 gives a size of 800x600, a local scale of 2 and a centre at (800, 600). With a
// camera at 0.01 units per pixel the scale is 0.02 instead, so the 800 units span 16 world units,
// the width of 1600 pixels. Dividing by the scale relies on SetScaleFactor keeping it positive.
void Canvas::PlaceRoot() {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    const Camera* cam = nullptr;
    if (renderMode == RenderMode::WorldSpace) return;  // placed by its own transform
    if (renderMode == RenderMode::ScreenSpaceCamera) cam = worldCamera.get();
    float s = scaleFactor_;
    Vector2 size;
    Vector3 pos;
    float worldScale = s;
    if (cam) {
        Rect p = cam->pixelRect();
        size = {p.width / s, p.height / s};
        worldScale = s * cam->unitsPerPixel();
        Vector3 c = cam->transform()->position();
        pos = {c.x, c.y, c.z + planeDistance};
    } else {
        float W = static_cast<float>(Window::width()), H = static_cast<float>(Window::height());
        size = {W / s, H / s};
        pos = {W / 2, H / 2, 0};
    }
    // Set only when they differ: placing again what is already placed changes nothing but
    // the transform's version, which would make every cache below it compute afresh.
    if (!(rt->pivot() == Vector2{0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f});
    if (!(rt->sizeDelta() == size)) rt->SetSizeDelta(size);
    Vector3 sc{worldScale, worldScale, 1};
    if (!(rt->localScale() == sc)) rt->SetLocalScale(sc);
    Vector3 now = rt->position();
    if (std::fabs(now.x - pos.x) > 1e-4f || std::fabs(now.y - pos.y) > 1e-4f || std::fabs(now.z - pos.z) > 1e-4f)
        rt->SetPosition(pos);
}

void Canvas::UpdateAll() {
    // The root canvases and their scalers, found again when the trees change shape.
    struct Root {
        Canvas* canvas;
        CanvasScaler* scaler;
        RectTransform* rect;
    };
    static std::vector<Root> roots;
    static uint64_t version = 0;
    static std::vector<Canvas*> registered;
    // The registry is compared as well as the hierarchy version, so that enabling or disabling a
    // canvas also refreshes the cached roots.
    if (version != HierarchyVersion() || registered != Registry()) {
        roots.clear();
        for (Canvas* c : Registry())
            if (c->isRootCanvas())
                roots.push_back({c, c->GetComponent<CanvasScaler>(), dynamic_cast<RectTransform*>(c->transform())});
        version = HierarchyVersion();
        registered = Registry();
    }
    auto list = roots;  // hooks run by a rebuild may change the registry
    // The scaler must run before PlaceRoot, which divides by the scale it sets. All roots are
    // placed before any layout runs, so layouts see this frame's sizes.
    for (Root& r : list) {
        if (r.scaler && r.scaler->enabled()) r.scaler->Apply();
        r.canvas->PlaceRoot();
    }
    for (Root& r : list)
        if (r.rect) r.canvas->layout_.Update(r.rect);
}

// ---- CanvasScaler ------------------------------------------------------------------
float CanvasScaler::ComputeScale(Vector2 size) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Sizes of zero or less fall back to 1, which also keeps the logarithms below defined.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || size.x <= 0 || size.y <= 0) return 1.f;
    float rw = size.x / referenceResolution.x, rh = size.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending in log space treats doubling and halving as equal and opposite. For
            // 1600x600 against 800x600, rw is 2 and rh is 1, so a match of 0.5 gives 2^0.5, about
            // 1.41; Expand would give 1 and Shrink 2. Ratios of 2 and 0.5 at a match of 0.5 cancel
            // out to 1.
            float lw = std::log2(rw), lh = std::log2(rh);
            float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
            return std::pow(2.f, lw + (lh - lw) * m);
        }
        case ScreenMatchMode::Expand: return std::min(rw, rh);
        case ScreenMatchMode::Shrink: return std::max(rw, rh);
    }
    return 1.f;
}

// Measures the same area as PlaceRoot, the camera's pixel rect or else the window, so that scale
// and size agree. Nested and world-space canvases keep the scale they have.
void CanvasScaler::Apply() {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas() || canvas->renderMode == RenderMode::WorldSpace) return;
    Vector2 size{static_cast<float>(Window::width()), static_cast<float>(Window::height())};
    if (canvas->renderMode == RenderMode::ScreenSpaceCamera && canvas->worldCamera) {
        Rect p = canvas->worldCamera->pixelRect();
        size = {p.width, p.height};
    }
    canvas->SetScaleFactor(ComputeScale(size));
}

// ---- CanvasGroup -------------------------------------------------------------------
namespace {
// Calls fn for each enabled group from the object upwards, until fn returns false. A group that
// ignores its parents ends the climb only after the other groups on its object have been visited.
template <class Fn>
void ForGroups(const GameObject& g, Fn fn) {
    for (const GameObject* o = &g; o; o = o->parentObject()) {
        bool stop = false;
        for (auto& c : o->components())
            if (auto* grp = dynamic_cast<CanvasGroup*>(c.get()); grp && grp->enabled()) {
                if (!fn(*grp)) return;
                stop = stop || grp->ignoreParentGroups;
            }
        if (stop) return;
    }
}
}  // namespace

// Multiplies the alphas: 0.5 on the object and 0.8 above it give 0.4, or 0.5 if the nearer group
// ignores its parents. Without any group the result is 1.
float CanvasGroup::AlphaFor(const GameObject& g) {
    float a = 1.f;
    ForGroups(g, [&](CanvasGroup& grp) {
        a *= grp.alpha;
        return true;
    });
    return a;
}

// A single group that is not interactable decides the answer, so the climb ends there.
bool CanvasGroup::InteractableFor(const GameObject& g) {
    bool ok = true;
    ForGroups(g, [&](CanvasGroup& grp) {
        ok = ok && grp.interactable;
        return ok;
    });
    return ok;
}

// Collects groups all the way to the top, even past one that ignores its parents, because that
// flag is read later by InteractableIn. A stored chain thus follows changes to the flags, but not
// groups being added, removed, enabled or disabled. It holds plain pointers and must not outlive
// the groups.
CanvasGroup::Chain CanvasGroup::ChainFor(const GameObject& g) {
    Chain chain;
    for (const GameObject* o = &g; o; o = o->parentObject()) {
        size_t first = chain.size();
        for (auto& c : o->components())
            if (auto* grp = dynamic_cast<CanvasGroup*>(c.get()); grp && grp->enabled()) chain.push_back({grp, false});
        if (chain.size() > first) chain.back().second = true;
    }
    return chain;
}

bool CanvasGroup::InteractableIn(const Chain& chain) {
    bool stop = false;
    for (auto& [grp, lastOfObject] : chain) {
        if (!grp->interactable) return false;
        stop = stop || grp->ignoreParentGroups;
        // Stopping waits for the object's last group, which gives the same answer as
        // InteractableFor: a second group on the same object can still block, while groups further
        // up no longer count.
        if (lastOfObject && stop) return true;
    }
    return true;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject& g) {
    bool ok = true;
    ForGroups(g, [&](CanvasGroup& grp) {
        ok = ok && grp.blocksRaycasts;
        return ok;
    });
    return ok;
}

}  // namespace engine
