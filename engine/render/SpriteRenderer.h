// Draws a sprite in the world at its transform: tint, flips, a simple material
// (alpha, additive, multiply) and its place in the drawing order (sorting layer,
// order in layer, then depth). Clips and tweens animate its frame and colour.
#pragma once
#include <string>

#include "engine/anim/Animatable.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"

namespace engine {

class SpriteRenderer : public ComponentT<SpriteRenderer>, public Renderable, public IAnimatable {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& o);

    SpriteHandle sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    Material material;
    int orderInLayer = 0;

    const std::string& sortingLayerName() const { return layerName_; }
    void SetSortingLayerName(const std::string& name);
    void SetSortingOrder(int order) { orderInLayer = order; }

    // World-space bounds of the drawn quad (zero size without a sprite).
    Rect bounds() const;

    int sortingLayerValue() const override;
    int sortingOrder() const override { return orderInLayer; }
    float sortingDepth() const override;
    bool DrawnBy(const Camera& camera) const override;
    void Draw(RenderContext& ctx) override;

    // Animated: "sprite" (catalogue address), "color.*", "alpha", "enabled", "flipX", "flipY".
    bool SetAnimatedProperty(std::string_view property, const AnimValue& value) override;
    bool GetAnimatedProperty(std::string_view property, AnimValue& out) const override;

    void OnEnable() override { RegisterRenderable(); }
    void OnDisable() override { UnregisterRenderable(); }
    bool WantsUpdate() const override { return false; }

private:
    std::string layerName_ = "Default";
};

}  // namespace engine
