// A value between a minimum and a maximum, shown by a fill rectangle and a handle
// and set by pressing or dragging along it; whole numbers optional.
#pragma once
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// The range and value change through setters so that clamping, visuals and listeners stay in step.
class Slider : public ComponentT<Slider, Selectable>, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    // The base part copies settings only, so a copy starts unpressed but with the same range and
    // value.
    Slider(const Slider&) = default;

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // A plain field: changing it redraws nothing until the next UpdateVisuals, from a value change
    // or OnEnable for instance.
    Direction direction = Direction::LeftToRight;
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool on);

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // The slider follows the pointer from the first movement, without waiting for the drag
    // threshold.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnEnable() override;
    void OnCloned(CloneContext& ctx) override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    // value_ is kept between the two limits, whichever of them is larger.
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace engine
