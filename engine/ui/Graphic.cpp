/*
 * Draws coloured rectangles, sprites and textures for the UI and decides whether a screen point
 * hits them. Drawing starts with DrawColor, which combines the own colour, the running fade and
 * the material tint; the geometry then goes out as one quad, nine quads or a triangle fan, mapped
 * to world space by the transform. Hit testing in Raycast checks the rectangle, then everything up
 * the hierarchy, and leaves the last word to the virtual IsRaycastLocationValid. Local y points up
 * while texture rows count down, so each mapping between the two flips y.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/AnimatedColor.h"
#include "engine/render/LookTextures.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color LerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
constexpr float kPi = 3.14159265358979f;
}  // namespace

// The fade fields are not taken over, so a copy made during a fade does not continue it.
Graphic::Graphic(const Graphic& o) : Component(o), color(o.color), raycastTarget(o.raycastTarget), material(o.material) {}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Finds the nearest enabled canvas, starting at the graphic's own object; a disabled one is passed
// over and the search goes on upwards.
Canvas* Graphic::canvas() const {
    for (GameObject* g = gameObject(); g; g = g->parentObject())
        if (auto* c = g->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

// Starts from the multiplier shown at this moment, so a fade that interrupts another continues
// without a jump. Without useAlpha the present alpha is kept as the target. A zero or negative
// duration takes effect at once.
void Graphic::CrossFadeColor(Color target, float duration, bool, bool useAlpha) {
    Color now = tintMultiplier();
    if (!useAlpha) target.a = now.a;
    fadeFrom_ = now;
    fadeTo_ = target;
    fadeStart_ = Time::unscaledTime();
    fadeDuration_ = std::max(0.f, duration);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color t = tintMultiplier();
    t.a = alpha;
    CrossFadeColor(t, duration, ignoreTimeScale, true);
}

// Works out the fade from the clock on demand, so nothing has to be updated per frame. Fading
// alpha from 1 to 0 over 2 s gives t = 0.25 and alpha 0.75 after half a second; once the time is
// up the clamp holds the target.
Color Graphic::tintMultiplier() const {
    if (fadeDuration_ <= 0) return fadeTo_;
    float t = static_cast<float>((Time::unscaledTime() - fadeStart_) / fadeDuration_);
    return LerpColor(fadeFrom_, fadeTo_, std::clamp(t, 0.f, 1.f));
}

// The group alpha scales only the alpha: a colour alpha of 0.8, a fade at 0.5, an opaque material
// tint and a group at 0.5 give 0.2.
Color Graphic::DrawColor(float groupAlpha) const {
    Color c = Mul(Mul(color, tintMultiplier()), material.tint);
    c.a *= groupAlpha;
    return c;
}

// Takes src in texture pixels and r in local units. The corners go bottom left, top left, top
// right, bottom right.
void Graphic::DrawRectQuad(RenderContext& ctx, const Texture* tex, const Rect& src, const Rect& r, Color c) const {
    Affine2D m = transform()->localToWorld();
    Vector3 corners[4] = {m.Apply({r.x, r.y, 0}), m.Apply({r.x, r.y + r.height, 0}),
                          m.Apply({r.x + r.width, r.y + r.height, 0}), m.Apply({r.x + r.width, r.y, 0})};
    ctx.DrawQuad(LookTextures::For(tex, material.look), src, corners, c, material.blend);
}

bool Graphic::IsRaycastLocationValid(Vector2, const Camera*) const { return true; }

// Returns true when the name is known. Names other than "enabled" are tried as parts of the
// colour.
bool Graphic::SetAnimatedProperty(std::string_view p, const AnimValue& v) {
    if (p == "enabled") {
        SetEnabled(AnimFloat(v) != 0.f);
        return true;
    }
    return SetColorProperty(color, p, v);
}

bool Graphic::GetAnimatedProperty(std::string_view p, AnimValue& out) const {
    if (p == "enabled") {
        out = enabled();
        return true;
    }
    return GetColorProperty(color, p, out);
}

bool Image::SetAnimatedProperty(std::string_view p, const AnimValue& v) {
    if (p == "sprite") {
        // An empty address clears the sprite; a value that is not a string leaves it as it was.
        if (auto* s = std::get_if<std::string>(&v)) sprite = s->empty() ? nullptr : SpriteCache::Find(*s);
        return true;
    }
    if (p == "fillAmount") {
        fillAmount = std::clamp(AnimFloat(v), 0.f, 1.f);
        return true;
    }
    return Graphic::SetAnimatedProperty(p, v);
}

bool Image::GetAnimatedProperty(std::string_view p, AnimValue& out) const {
    if (p == "sprite") {
        out = sprite ? sprite->address : std::string();
        return true;
    }
    if (p == "fillAmount") {
        out = fillAmount;
        return true;
    }
    return Graphic::GetAnimatedProperty(p, out);
}

// Tests the graphic's own rectangle first, then walks from its object to the root, where an
// enabled group, mask or filter can reject the point. Groups and masks can each stop applying
// partway up, tracked by their own flag, while filters are asked all the way.
bool Graphic::Raycast(Vector2 sp, const Camera* cam) const {
    RectTransform* rt = rectTransform();
    if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, sp, cam)) return false;
    bool groupsDone = false, masksDone = false;
    for (const GameObject* g = gameObject(); g; g = g->parentObject()) {
        // Collected per object and applied after its component loop, so an ignoreParentGroups
        // group cuts off the groups above but not others on the same object.
        bool stopGroups = false;
        for (auto& c : g->components()) {
            if (!c->enabled()) continue;
            if (!groupsDone)
                if (auto* grp = dynamic_cast<CanvasGroup*>(c.get())) {
                    if (!grp->blocksRaycasts) return false;
                    stopGroups = stopGroups || grp->ignoreParentGroups;
                }
            if (!masksDone && (dynamic_cast<RectMask2D*>(c.get()) || dynamic_cast<Mask*>(c.get()))) {
                auto* mrt = dynamic_cast<RectTransform*>(g->transform());
                if (mrt && !RectTransformUtility::RectangleContainsScreenPoint(*mrt, sp, cam)) return false;
            }
            // The graphic itself is left out here because its own check is the return value at the
            // end.
            if (auto* f = dynamic_cast<ICanvasRaycastFilter*>(c.get()); f && c.get() != this)
                if (!f->IsRaycastLocationValid(sp, cam)) return false;
        }
        groupsDone = groupsDone || stopGroups;
        // Masks do not reach into a canvas that sorts on its own.
        if (auto* cv = g->GetComponent<Canvas>(); cv && cv->enabled() && cv->overrideSorting) masksDone = true;
    }
    return IsRaycastLocationValid(sp, cam);
}

// ---- Image ------------------------------------------------------------------------
float Image::PixelsPerUnit() const {
    float spritePpu = sprite ? sprite->pixelsPerUnit : 100.f;
    Canvas* c = canvas();
    float ref = c ? c->referencePixelsPerUnit : 100.f;
    return spritePpu / ref;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    float ppu = PixelsPerUnit();
    // Bringing the anchors together makes the size delta the full size, with no stretch from the
    // parent added.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({sprite->rect.width / ppu, sprite->rect.height / ppu});
}

void Image::AddLayoutInputs(LayoutInputs& in) const {
    in.Add(sprite.get());
    // The sprite's numbers go in beside its pointer, as they can change while the pointer stays
    // the same.
    if (sprite) {
        in.Add(sprite->rect.width);
        in.Add(sprite->rect.height);
        in.Add(sprite->pixelsPerUnit);
    }
    in.Add(pixelsPerUnitMultiplier);
}

float Image::preferredWidth() const { return sprite ? sprite->rect.width / PixelsPerUnit() : 0.f; }
float Image::preferredHeight() const { return sprite ? sprite->rect.height / PixelsPerUnit() : 0.f; }

// Returns the local rectangle the sprite fills. With preserveAspect it is shrunk along one axis to
// the sprite's proportions, except for sliced images, whose borders are meant to stretch to the
// full rectangle. Zero heights return early, before they could become divisors.
Rect Image::DrawingRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (!preserveAspect || !sprite || type == Type::Sliced || sprite->rect.height <= 0 || r.height <= 0) return r;
    float spriteRatio = sprite->rect.width / sprite->rect.height, rectRatio = r.width / r.height;
    Vector2 pv = rt->pivot();
    // A 200 x 100 sprite in a 100 x 100 rectangle has ratio 2 against 1, so the height becomes 50.
    // With pivot 0.5 the bottom moves up by 25, which shares the spare room by the pivot.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pv.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pv.x;
        r.width = w;
    }
    return r;
}

// Returns the outline of the filled part in local units, or no points when the amount or the
// rectangle is empty. The straight methods give a four-point rectangle: at width 200 and amount
// 0.25, horizontal origin 1 keeps the rightmost 50. The radial ones give the pivot point followed
// by edge points in sweep order, which DrawGraphic turns into a fan.
std::vector<Vector2> Image::FillPolygon(const Rect& r, FillMethod method, int origin, float amount, bool clockwise) {
    amount = std::clamp(amount, 0.f, 1.f);
    std::vector<Vector2> poly;
    if (amount <= 0.f || r.width <= 0 || r.height <= 0) return poly;
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        if (method == FillMethod::Horizontal) {
            if (origin == 1) x0 = x1 - r.width * amount;
            else x1 = x0 + r.width * amount;
        } else {
            if (origin == 1) y0 = y1 - r.height * amount;
            else y1 = y0 + r.height * amount;
        }
        return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    }
    // Radial: a fan from the pivot point sweeping `sweep` degrees from `start`.
    Vector2 P;
    float start = 0, total = 360;
    int dir = clockwise ? -1 : 1;  // clockwise lowers the angle
    Vector2 mid{(x0 + x1) / 2, (y0 + y1) / 2};
    if (method == FillMethod::Radial90) {
        total = 90;
        static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // BL, TL, TR, BR
        // Start angles for the clockwise direction. The same quarter swept the other way starts at
        // its opposite end, 90 degrees lower.
        static const float cwStart[4] = {90, 0, 270, 180};
        int o = std::clamp(origin, 0, 3);
        P = {corners[o].x ? x1 : x0, corners[o].y ? y1 : y0};
        // From the bottom left, clockwise runs from 90 down to 0 and counter-clockwise from 0 up
        // to 90.
        start = clockwise ? cwStart[o] : cwStart[o] - 90;
    } else if (method == FillMethod::Radial180) {
        total = 180;
        static const float cwStart[4] = {180, 90, 0, 270};  // Bottom, Left, Top, Right
        int o = std::clamp(origin, 0, 3);
        P = o == 0 ? Vector2{mid.x, y0} : o == 1 ? Vector2{x0, mid.y} : o == 2 ? Vector2{mid.x, y1} : Vector2{x1, mid.y};
        start = clockwise ? cwStart[o] : cwStart[o] - 180;
    } else {
        static const float starts[4] = {270, 0, 90, 180};  // Bottom, Right, Top, Left
        P = mid;
        start = starts[std::clamp(origin, 0, 3)];
    }
    float sweep = total * amount;
    // Finds where the ray from P at this angle leaves the rectangle: the distance to the wall
    // ahead on each axis, the nearer one winning.
    auto boundary = [&](float deg) {
        float a = deg * kPi / 180.f;
        float c = std::cos(a), s = std::sin(a);
        float tx = 1e30f, ty = 1e30f;
        // Near-zero components count as parallel to the walls. At 180 degrees rounding leaves a
        // tiny sine, and with P on the bottom edge that would give distance 0 and pull the point
        // back onto P.
        if (c > 1e-6f) tx = (x1 - P.x) / c;
        else if (c < -1e-6f) tx = (x0 - P.x) / c;
        if (s > 1e-6f) ty = (y1 - P.y) / s;
        else if (s < -1e-6f) ty = (y0 - P.y) / s;
        float t = std::min(tx, ty);
        return Vector2{std::clamp(P.x + c * t, x0, x1), std::clamp(P.y + s * t, y0, y1)};
    };
    poly.push_back(P);
    poly.push_back(boundary(start));
    // Corners passed on the way, in sweep order.
    std::vector<std::pair<float, Vector2>> passed;
    for (Vector2 c : {Vector2{x0, y0}, Vector2{x0, y1}, Vector2{x1, y1}, Vector2{x1, y0}}) {
        // For Radial90 the pivot is itself a corner and has no direction from P.
        if (Vector2::Distance(c, P) < 1e-4f) continue;
        float ang = std::atan2(c.y - P.y, c.x - P.x) * 180.f / kPi;
        // The angle travelled from start to this corner in the sweep direction, brought into 0 to
        // 360; adding 720 keeps the fmod argument positive.
        float d = std::fmod((ang - start) * dir + 720.f, 360.f);
        // Corners at either end of the sweep are skipped, since boundary already supplies those
        // points. In a square filled clockwise from the bottom left, the top right corner lies at
        // 45: amount 0.5 sweeps exactly 45 and skips it, while 0.75 sweeps 67.5 and includes it.
        if (d > 1e-3f && d < sweep - 1e-3f) passed.push_back({d, c});
    }
    std::sort(passed.begin(), passed.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [d, c] : passed) poly.push_back(c);
    poly.push_back(boundary(start + dir * sweep));
    return poly;
}

// Simple images, and sliced ones without a sprite or borders, are one quad. Sliced images with
// borders are up to nine, and the remaining types use the fill polygon.
void Image::DrawGraphic(RenderContext& ctx, float groupAlpha) {
    Color c = DrawColor(groupAlpha);
    Rect r = DrawingRect();
    const Texture* tex = sprite ? sprite->texture.get() : nullptr;
    Rect src = sprite ? sprite->rect : Rect{0, 0, 1, 1};
    if (type == Type::Simple || (type == Type::Sliced && (!sprite || !hasBorder()))) {
        DrawRectQuad(ctx, tex, src, r, c);
        return;
    }
    if (type == Type::Sliced) {
        // Nine quads; borders scaled down when the rectangle is smaller than both together.
        float k = 1.f / (PixelsPerUnit() * pixelsPerUnitMultiplier);
        float bl = borderLeft * k, br = borderRight * k, bb = borderBottom * k,
              bt = borderTop * k;
        // Borders of 30 and 10 in a width of 20 are halved to 15 and 5, so they meet without
        // overlapping. Only the drawn size shrinks; the source slices below keep their full
        // pixels.
        if (bl + br > r.width && bl + br > 0) {
            float s = r.width / (bl + br);
            bl *= s;
            br *= s;
        }
        if (bb + bt > r.height && bb + bt > 0) {
            float s = r.height / (bb + bt);
            bb *= s;
            bt *= s;
        }
        float xs[4] = {r.x, r.x + bl, r.x + r.width - br, r.x + r.width};
        float ys[4] = {r.y, r.y + bb, r.y + r.height - bt, r.y + r.height};
        float us[4] = {src.x, src.x + borderLeft, src.x + src.width - borderRight, src.x + src.width};
        // Runs from the bottom slice to the top one to match ys, so the values fall as j rises.
        float vs[4] = {src.y + src.height, src.y + src.height - borderBottom, src.y + borderTop, src.y};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !fillCenter) continue;
                Rect q{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
                Rect s{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
                // Skips empty cells, such as the left column when that border is 0 or the middle
                // when the borders use up the width.
                if (q.width <= 0 || q.height <= 0 || s.width <= 0 || s.height <= 0) continue;
                DrawRectQuad(ctx, tex, s, q, c);
            }
        return;
    }
    std::vector<Vector2> poly = FillPolygon(r, fillMethod, fillOrigin, fillAmount, fillClockwise);
    if (poly.size() < 3) return;
    Affine2D m = transform()->localToWorld();
    // Without a texture the size counts as 1, so the coordinates computed below are not scaled.
    float tw = tex ? static_cast<float>(tex->width) : 1.f, th = tex ? static_cast<float>(tex->height) : 1.f;
    std::vector<Vertex2D> verts;
    verts.reserve(poly.size());
    for (Vector2 p : poly) {
        float fx = r.width > 0 ? (p.x - r.x) / r.width : 0, fy = r.height > 0 ? (p.y - r.y) / r.height : 0;
        Vector3 w = m.Apply({p.x, p.y, 0});
        verts.push_back({{w.x, w.y}, c, {(src.x + fx * src.width) / tw, (src.y + (1 - fy) * src.height) / th}});
    }
    std::vector<int> idx;
    // A fan around vertex 0, which is the pivot in a radial fill: four points give triangles 0 1 2
    // and 0 2 3.
    for (size_t i = 1; i + 1 < verts.size(); ++i) {
        idx.push_back(0);
        idx.push_back(static_cast<int>(i));
        idx.push_back(static_cast<int>(i + 1));
    }
    ctx.DrawMesh(LookTextures::For(tex, material.look), verts, idx, material.blend);
}

// With a positive threshold, the point must land on a texture pixel at least that opaque. A zero
// threshold or a missing texture accepts the whole rectangle.
bool Image::IsRaycastLocationValid(Vector2 sp, const Camera* cam) const {
    if (alphaHitTestMinimumThreshold <= 0.f || !sprite || !sprite->texture) return true;
    RectTransform* rt = rectTransform();
    Vector2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, sp, cam, local)) return false;
    Rect r = DrawingRect();
    if (r.width <= 0 || r.height <= 0) return false;
    float fx = (local.x - r.x) / r.width, fy = (local.y - r.y) / r.height;
    // DrawingRect can be smaller than the rectangle already tested, so the point may fall in the
    // margin left by preserveAspect.
    if (fx < 0 || fx > 1 || fy < 0 || fy > 1) return false;
    const Rect& s = sprite->rect;
    // The limit keeps the far edge inside the sprite: at fx = 1 and width 64 the offset is 63, not
    // 64.
    int px = static_cast<int>(s.x + std::min(fx * s.width, s.width - 1));
    int py = static_cast<int>(s.y + std::min((1 - fy) * s.height, s.height - 1));
    return Textures::PixelColor(*sprite->texture, px, py).a >= alphaHitTestMinimumThreshold;
}

// ---- RawImage -----------------------------------------------------------------------
void RawImage::DrawGraphic(RenderContext& ctx, float groupAlpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Color c = DrawColor(groupAlpha);
    if (!texture) {
        DrawRectQuad(ctx, nullptr, {0, 0, 1, 1}, rt->rect(), c);
        return;
    }
    float W = static_cast<float>(texture->width), H = static_cast<float>(texture->height);
    // uvRect counts from the bottom and the source from the top. For y 0 and height 0.25 on a
    // 400-pixel texture, the source starts at row 300 and is 100 high.
    Rect src{uvRect.x * W, (1 - uvRect.y - uvRect.height) * H, uvRect.width * W, uvRect.height * H};
    DrawRectQuad(ctx, texture.get(), src, rt->rect(), c);
}

// Sizes to the part of the texture that uvRect selects, one unit per pixel, without regard to the
// canvas.
void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture || !rt) return;
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({texture->width * uvRect.width, texture->height * uvRect.height});
}

}  // namespace engine
