/*
 * Keeps a value inside its range and ties it to the anchors of the fill and the handle. A press or
 * drag becomes a 0..1 fraction in UpdateDrag, passes through SetNormalizedValue and ends in Set,
 * which clamps, stores, redraws and then notifies. UpdateVisuals goes the other way, from the
 * stored value to anchors.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::OnCloned(CloneContext& ctx) {
    Selectable::OnCloned(ctx);
    // The base call remaps only targetGraphic, so each reference added by this class needs its own
    // line here.
    ctx.Remap(fillRect);
    ctx.Remap(handleRect);
}

float Slider::Clamp(float v) const {
    // std::clamp needs its bounds in order, and the minimum may be set above the maximum.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    return v;
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    // Set returns early when the value survives the new range, yet its fraction has moved: 5 in
    // 0..10 sits at 0.5, but in 4..10 at about 0.17.
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    float c = Clamp(v);
    // Compared after clamping, so dragging on past an end does not notify again.
    if (c == value_) return;
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: 3 between 10 and 0 gives 0.7.
    if (std::fabs(max_ - min_) < 1e-12f) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * std::clamp(n, 0.f, 1.f)); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (RectTransform* f = fillRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        float& lo = horizontal ? mn.x : mn.y;
        float& hi = horizontal ? mx.x : mx.y;
        // A reversed fill grows from the far end: n = 0.3 spans 0.7 to 1.
        if (reverse) lo = 1 - n;
        else hi = n;
        f->SetAnchors(mn, mx);
    }
    if (RectTransform* h = handleRect.get()) {
        Vector2 mn = h->anchorMin(), mx = h->anchorMax();
        float p = reverse ? 1 - n : n;
        if (horizontal) {
            // Both anchors meet at one point along the slide; the handle's anchors across it are
            // kept.
            mn.x = mx.x = p;
        } else {
            mn.y = mx.y = p;
        }
        h->SetAnchors(mn, mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = nullptr;
    // The parent is measured because the anchors set in UpdateVisuals are fractions of it.
    if (RectTransform* h = handleRect.get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect.get()) area = f->parentRect();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, e.pressEventCamera(), local)) return;
    Rect r = area->rect();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float len = horizontal ? r.width : r.height;
    if (len <= 0) return;
    // With r.x = -100 and a width of 200, local.x = 50 gives 0.75, or 0.25 once flipped for
    // RightToLeft. Points beyond the ends are clamped by SetNormalizedValue.
    float n = horizontal ? (local.x - r.x) / len : (local.y - r.y) / len;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button == PointerEventData::InputButton::Left && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left && isActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

}  // namespace engine
