// Drawn UI elements: the Graphic base (colour, raycast target, overridable hit test,
// colour cross-fades), Image (sprite; simple, sliced or filled with fill methods;
// preserve aspect; native size) and RawImage (a whole texture, e.g. a render target).
#pragma once
#include "engine/anim/Animatable.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"
#include "engine/ui/Layout.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

class Graphic : public Component, public IAnimatable {
public:
    Graphic() = default;
    Graphic(const Graphic& o);  // settings only: the draw depth and a colour fade in progress are per object

    Color color = Color::white();
    bool raycastTarget = true;
    Material material;

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;
    // Drawing order within its canvas (larger = in front), from the last draw or raycast pass.
    int depth() const { return depth_; }
    void SetDepth(int d) { depth_ = d; }

    // Fades the tint multiplier (used by selectable transitions) over unscaled time.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true, bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
    Color tintMultiplier() const;

    // Whether a pointer at a screen point hits this graphic: inside its rectangle, not
    // clipped by a mask, not blocked by a canvas group, and IsRaycastLocationValid.
    bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
    // The overridable part of the hit test (alpha tests, polygon shapes).
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const;

    // Animated: "color.*", "alpha", "enabled"; Image adds "sprite" and "fillAmount".
    bool SetAnimatedProperty(std::string_view property, const AnimValue& value) override;
    bool GetAnimatedProperty(std::string_view property, AnimValue& out) const override;

    // Draws with the inherited alpha of canvas groups.
    virtual void DrawGraphic(RenderContext& ctx, float groupAlpha) = 0;
    virtual void SetNativeSize() {}
    bool WantsUpdate() const override { return false; }

protected:
    Color DrawColor(float groupAlpha) const;
    void DrawRectQuad(RenderContext& ctx, const Texture* tex, const Rect& src, const Rect& local, Color c) const;

private:
    int depth_ = 0;
    Color fadeFrom_ = Color::white(), fadeTo_ = Color::white();
    double fadeStart_ = 0;
    float fadeDuration_ = 0;
};

class Image : public ComponentT<Image, Graphic>, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
    // Radial90 BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; Radial180 Bottom 0, Left 1,
    // Top 2, Right 3; Radial360 Bottom 0, Right 1, Top 2, Left 3.

    SpriteHandle sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.f;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    float alphaHitTestMinimumThreshold = 0.f;  // > 0: transparent pixels are no hit
    float pixelsPerUnitMultiplier = 1.f;
    // Nine-slice border of the sprite for Sliced, in sprite pixels (left, bottom, right, top).
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }

    // Sizes the rectangle to the sprite's pixels (at the canvas's reference pixels per unit).
    void SetNativeSize() override;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    void DrawGraphic(RenderContext& ctx, float groupAlpha) override;
    bool SetAnimatedProperty(std::string_view property, const AnimValue& value) override;
    bool GetAnimatedProperty(std::string_view property, AnimValue& out) const override;

    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    void AddLayoutInputs(LayoutInputs& in) const override;

    // The rectangle drawn (the sprite's aspect kept when preserveAspect), local space.
    Rect DrawingRect() const;
    // The filled polygon for a fill method and amount inside `r` (fan from its first point).
    static std::vector<Vector2> FillPolygon(const Rect& r, FillMethod method, int origin, float amount, bool clockwise);

private:
    float PixelsPerUnit() const;
};

class RawImage : public ComponentT<RawImage, Graphic> {
public:
    TexturePtr texture;
    Rect uvRect{0, 0, 1, 1};  // fractions of the texture, origin bottom-left
    void DrawGraphic(RenderContext& ctx, float groupAlpha) override;
    void SetNativeSize() override;
};

// Clips the drawing and the pointer hits of its descendants to its rectangle.
class RectMask2D : public ComponentT<RectMask2D> {
public:
    bool WantsUpdate() const override { return false; }
};

// Like RectMask2D, drawn with the graphic on its object when showMaskGraphic.
class Mask : public ComponentT<Mask> {
public:
    bool showMaskGraphic = true;
    bool WantsUpdate() const override { return false; }
};

}  // namespace engine
