// Automatic layout: elements report minimum, preferred and flexible sizes; layout
// groups (horizontal, vertical, grid) place their children and content-size
// fitters size their own rectangle. A rebuild runs the widths bottom-up then
// top-down, then the heights the same way. A canvas rebuilds its tree before drawing
// when something the rebuild reads has changed (LayoutWatch);
// LayoutRebuilder::ForceRebuildLayoutImmediate does it at once.
#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/text/TextLayout.h"

namespace engine {

class RectTransform;

// A running hash of the values a layout rebuild reads.
struct LayoutInputs {
    uint64_t value = 1469598103934665603ull;
    template <class T>
    void Add(const T& v) {
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>);
        const auto* b = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof v; ++i) value = (value ^ b[i]) * 1099511628211ull;
    }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
};

// Sizes an element asks for (the largest priority wins per value; negative = unset).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1; }
    virtual float preferredWidth() const { return -1; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return -1; }
    virtual float preferredHeight() const { return -1; }
    virtual float flexibleHeight() const { return -1; }
    virtual int layoutPriority() const { return 0; }
    // What its sizes are made from (by default the sizes themselves).
    virtual void AddLayoutInputs(LayoutInputs& in) const;
};

// Components that set rectangles during a rebuild.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Self controllers (fitters) run before the groups of the same object.
    virtual bool isSelfController() const { return false; }
    // Its settings that the rebuild reads.
    virtual void AddLayoutInputs(LayoutInputs& in) const = 0;
};

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
};

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

// Keeps one tree's layout current: rebuilds it when the shape of the trees changed or
// when what its controllers read (their rectangles and settings, their children's
// sizes and layout elements) differs from what the last rebuild left. A rebuild that
// changed what it reads is followed by one more, as layouts may take two passes to settle.
class LayoutWatch {
public:
    // True when it rebuilt.
    bool Update(RectTransform* root);
    void Reset() { version_ = 0; }

private:
    struct Child {
        RectTransform* rect;
        std::vector<ILayoutElement*> elements;
    };
    struct Node {
        RectTransform* rect;
        std::vector<ILayoutController*> controllers;
        std::vector<ILayoutElement*> elements;  // its own, read by fitters
        std::vector<Child> children;
    };
    void Collect(RectTransform* rect);
    uint64_t Hash() const;
    std::vector<Node> nodes_;
    RectTransform* root_ = nullptr;
    uint64_t version_ = 0, hash_ = 0;
    bool settling_ = false;
};

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Overrides the sizes of its object for the layout.
class LayoutElement : public ComponentT<LayoutElement>, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minW = -1, minH = -1, preferredW = -1, preferredH = -1, flexibleW = -1, flexibleH = -1;
    int priority = 1;
    float minWidth() const override { return minW; }
    float preferredWidth() const override { return preferredW; }
    float flexibleWidth() const override { return flexibleW; }
    float minHeight() const override { return minH; }
    float preferredHeight() const override { return preferredH; }
    float flexibleHeight() const override { return flexibleH; }
    int layoutPriority() const override { return priority; }
    void AddLayoutInputs(LayoutInputs& in) const override {
        ILayoutElement::AddLayoutInputs(in);
        in.Add(ignoreLayout);
    }
    bool WantsUpdate() const override { return false; }
};

// Base of the layout groups: padding, child alignment and the children it places.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return total_[0][0]; }
    float preferredWidth() const override { return total_[0][1]; }
    float flexibleWidth() const override { return total_[0][2]; }
    float minHeight() const override { return total_[1][0]; }
    float preferredHeight() const override { return total_[1][1]; }
    float flexibleHeight() const override { return total_[1][2]; }
    void CalculateLayoutInputHorizontal() override;
    bool WantsUpdate() const override { return false; }

protected:
    RectTransform* rt() const;
    // Active children that take part (no LayoutElement.ignoreLayout).
    std::vector<RectTransform*> rectChildren_;
    float total_[2][3] = {{0, 0, -1}, {0, 0, -1}};  // [axis][min, preferred, flexible]
    void SetTotal(int axis, float mn, float pref, float flex) { total_[axis][0] = mn; total_[axis][1] = pref; total_[axis][2] = flex; }
    void AddGroupInputs(LayoutInputs& in) const;
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpace) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1) const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool childControlWidth = true, childControlHeight = true;
    bool reverseArrangement = false;
    void AddLayoutInputs(LayoutInputs& in) const override;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);
};

class HorizontalLayoutGroup : public ComponentT<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public ComponentT<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class GridLayoutGroup : public ComponentT<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void AddLayoutInputs(LayoutInputs& in) const override;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);
};

// Sizes its own rectangle to the minimum or preferred size of its content.
class ContentSizeFitter : public ComponentT<ContentSizeFitter>, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    bool isSelfController() const override { return true; }
    void AddLayoutInputs(LayoutInputs& in) const override;
    bool WantsUpdate() const override { return false; }

private:
    void Fit(int axis);
};

}  // namespace engine
