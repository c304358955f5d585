// The root of a UI tree: where it is drawn (screen overlay, in front of a camera,
// or in the world), its place in the drawing order (sorting layer and order;
// nested canvases join their parent unless they override sorting), and the scale
// its scaler sets. Also the canvas scaler and the canvas group.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Layout.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public ComponentT<Canvas>, public Renderable {
public:
    Canvas() = default;
    Canvas(const Canvas& o);  // settings only: the renderer's registration and the layout watch are per object

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;          // ScreenSpaceCamera / WorldSpace
    float planeDistance = 100.f;
    bool overrideSorting = false;     // nested canvases: sort on their own
    int order = 0;                    // sorting order
    float referencePixelsPerUnit = 100.f;

    const std::string& sortingLayerName() const { return layerName_; }
    void SetSortingLayerName(const std::string& name);
    int sortingOrder() const override;
    void SetSortingOrder(int o) { order = o; }

    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f) { scaleFactor_ = f > 0 ? f : 1.f; }

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The camera through which this canvas is seen and hit (null: the overlay).
    const Camera* eventCamera() const;
    // Sorts on its own: a root canvas, or a nested one with overrideSorting.
    bool sortsOnItsOwn() const;

    // Graphics of this canvas in drawing order (after the last layout pass).
    std::vector<Graphic*> GraphicsInOrder();

    int sortingLayerValue() const override;
    bool overlay() const override;
    bool DrawnBy(const Camera& camera) const override;
    void Draw(RenderContext& ctx) override;

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }

    // Every frame before drawing: scalers, root placement, then the layout of trees
    // where something it reads has changed (the late phase).
    static void UpdateAll();
    static std::vector<Canvas*> All();

private:
    void PlaceRoot();
    LayoutWatch layout_;
    std::string layerName_ = "Default";
    float scaleFactor_ = 1.f;
};

// Scales a root canvas with the screen.
class CanvasScaler : public ComponentT<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.f;                 // ConstantPixelSize
    Vector2 referenceResolution{800, 600};   // ScaleWithScreenSize
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.f;          // 0 width .. 1 height

    // The scale for a screen (or camera viewport) size.
    float ComputeScale(Vector2 screenSize) const;
    void Apply();
    bool WantsUpdate() const override { return false; }
};

// Fades a subtree and switches its pointer input.
class CanvasGroup : public ComponentT<CanvasGroup>, public IAnimatable {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Effective values for an object (the groups on it and above it).
    static float AlphaFor(const GameObject& g);
    static bool InteractableFor(const GameObject& g);
    static bool BlocksRaycastsFor(const GameObject& g);
    // The enabled groups on an object and above it, nearest first; `second` marks the
    // last group of each object (a group ignoring its parents stops there).
    using Chain = std::vector<std::pair<CanvasGroup*, bool>>;
    static Chain ChainFor(const GameObject& g);
    static bool InteractableIn(const Chain& chain);
    // Animated: "alpha".
    bool SetAnimatedProperty(std::string_view property, const AnimValue& value) override {
        if (property != "alpha") return false;
        alpha = AnimFloat(value);
        return true;
    }
    bool GetAnimatedProperty(std::string_view property, AnimValue& out) const override {
        if (property != "alpha") return false;
        out = alpha;
        return true;
    }
    bool WantsUpdate() const override { return false; }
};

}  // namespace engine
