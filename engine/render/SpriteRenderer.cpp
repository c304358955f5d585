/*
 * Draws one sprite as a quad: LocalCorners sizes it in world units around the pivot, the transform
 * places it, and the render context gets the four corners with the tint. Sorting values are worked
 * out on request, so nothing has to be refreshed when the name, order or transform changes. Clips
 * write the same public fields that Draw reads.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/render/AnimatedColor.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteCache.h"

namespace engine {

// Renderable starts fresh instead of being copied, since registration belongs to each object and
// happens in OnEnable. A new field must be added to this list or copies lose it.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& o)
    : ComponentT<SpriteRenderer>(o),
      Renderable(),
      sprite(o.sprite),
      color(o.color),
      flipX(o.flipX),
      flipY(o.flipY),
      material(o.material),
      orderInLayer(o.orderInLayer),
      layerName_(o.layerName_) {}

void SpriteRenderer::SetSortingLayerName(const std::string& name) {
    layerName_ = name;
}

int SpriteRenderer::sortingLayerValue() const { return SortingLayer::ValueOf(layerName_); }

float SpriteRenderer::sortingDepth() const { return transform()->position().z; }

// Filters on the game object's layer, not the sorting layer.
bool SpriteRenderer::DrawnBy(const Camera& camera) const { return sprite && camera.SeesLayer(gameObject()->layer); }

namespace {
// Local quad of a sprite in world units around its pivot: bottom-left, top-left, top-right, bottom-right.
void LocalCorners(const Sprite& s, bool flipX, bool flipY, Vector3 out[4]) {
    float w = s.rect.width / s.pixelsPerUnit, h = s.rect.height / s.pixelsPerUnit;
    // A 200x100 pixel sprite at 100 pixels per unit with a centred pivot spans x -1 to 1 and y
    // -0.5 to 0.5.
    float x0 = -s.pivot.x * w, y0 = -s.pivot.y * h, x1 = x0 + w, y1 = y0 + h;
    // Swapping the edges mirrors the picture inside the same rectangle, which is why bounds() can
    // ignore the flips.
    if (flipX) std::swap(x0, x1);
    if (flipY) std::swap(y0, y1);
    out[0] = {x0, y0, 0};
    out[1] = {x0, y1, 0};
    out[2] = {x1, y1, 0};
    out[3] = {x1, y0, 0};
}
}  // namespace

Rect SpriteRenderer::bounds() const {
    if (!sprite) return {};
    Vector3 c[4];
    LocalCorners(*sprite, false, false, c);
    Affine2D m = transform()->localToWorld();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // The box is axis-aligned: a 2x1 sprite turned by 90 degrees reports 1x2.
    for (auto& p : c) {
        Vector3 w = m.Apply(p);
        x0 = std::min(x0, w.x);
        y0 = std::min(y0, w.y);
        x1 = std::max(x1, w.x);
        y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool SpriteRenderer::SetAnimatedProperty(std::string_view p, const AnimValue& v) {
    if (p == "sprite") {
        // An empty address clears the sprite; a value of another type changes nothing but still
        // counts as handled.
        if (auto* s = std::get_if<std::string>(&v)) sprite = s->empty() ? nullptr : SpriteCache::Find(*s);
        return true;
    }
    if (p == "enabled") {
        SetEnabled(AnimFloat(v) != 0.f);
        return true;
    }
    if (p == "flipX" || p == "flipY") {
        (p == "flipX" ? flipX : flipY) = AnimFloat(v) != 0.f;
        return true;
    }
    return SetColorProperty(color, p, v);
}

bool SpriteRenderer::GetAnimatedProperty(std::string_view p, AnimValue& out) const {
    if (p == "sprite") {
        out = sprite ? sprite->address : std::string();
        return true;
    }
    if (p == "enabled") {
        out = enabled();
        return true;
    }
    if (p == "flipX" || p == "flipY") {
        out = p == "flipX" ? flipX : flipY;
        return true;
    }
    return GetColorProperty(color, p, out);
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    if (!sprite || !sprite->texture) return;
    Vector3 c[4];
    LocalCorners(*sprite, flipX, flipY, c);
    Affine2D m = transform()->localToWorld();
    for (auto& p : c) p = m.Apply(p);
    Color tint{color.r * material.tint.r, color.g * material.tint.g, color.b * material.tint.b,
               color.a * material.tint.a};
    ctx.DrawQuad(sprite->texture.get(), sprite->rect, c, tint, material.blend);
}

}  // namespace engine
