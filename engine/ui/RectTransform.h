// The UI transform: a rectangle placed by anchors in its parent's rectangle, a
// pivot, a size delta and an anchored position. Its local matrix puts the pivot at
// the anchor reference point plus the anchored position; localPosition() stays in
// step (setting it moves the anchored position).
#pragma once
#include "engine/core/Object.h"

namespace engine {

class Camera;

class RectTransform : public ComponentT<RectTransform, Transform> {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const { return anchored_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Size along an axis with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Stretches over the whole parent (anchors 0..1, no offsets).
    void StretchToParent();

    // The rectangle in local space (origin at the pivot).
    Rect rect() const;
    Vector2 size() const { Rect r = rect(); return {r.width, r.height}; }
    // Corners (bottom-left, top-left, top-right, bottom-right) in local or world space.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;

    Affine2D localMatrix() const override;
    void Changed() override;

    RectTransform* parentRect() const;

private:
    Vector2 AnchorReference() const;  // relative to the parent's pivot
    Vector2 ParentSize() const;
    void Placed();   // after any change of anchors, pivot, size or parent size
    void Resized();  // this rectangle's size may have changed: children follow

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 anchored_{0, 0};
    Vector3 placed_{};      // localPosition_ as last placed by the anchors
    Vector2 lastSize_{-1, -1};
    bool placing_ = false;
};

// Conversions between screen points (pixels from the bottom-left, y up) and rectangles.
// A null camera means the overlay space, where world units are screen pixels.
class RectTransformUtility {
public:
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* cam,
                                                   Vector2& localPoint);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* cam,
                                                   Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* cam);
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world);
    static Vector3 ScreenToWorld(const Camera* cam, Vector2 screenPoint);
};

}  // namespace engine
