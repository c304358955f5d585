/*
 * Scrolls a content rectangle inside a view. Drag and wheel events position the content at once;
 * LateUpdate() then applies inertia or the elastic return, measures the drag's velocity and
 * reports changes to listeners. They share the view and content bounds, both held in the view's
 * local space. CalculateOffset() only reads those bounds, so UpdateBounds() has to run after
 * anything moves and before an offset is taken.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {
namespace {
// Damps a pull past the edge so that it nears the view size but stays below it: 100 past the edge
// of a view of 100 gives about 35.5. The sign follows the pull.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Critically damped spring towards target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    // Polynomial approximation of e to the power -x.
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // The step passed the target, so it ends there. The velocity becomes zero, and dt must not be
    // zero for that division.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}
}  // namespace

// Copies references and settings only. Drag, velocity, bounds, previous-frame state and
// onValueChanged are not taken from the source.
ScrollRect::ScrollRect(const ScrollRect& o)
    : ComponentT<ScrollRect>(o),
      IInitializePotentialDragHandler(),
      IBeginDragHandler(),
      IDragHandler(),
      IEndDragHandler(),
      IScrollHandler(),
      content(o.content),
      viewport(o.viewport),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movementType(o.movementType),
      elasticity(o.elasticity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate),
      scrollSensitivity(o.scrollSensitivity) {}

void ScrollRect::OnCloned(CloneContext& ctx) {
    // The copy constructor took both references over unchanged, so they go through the clone
    // context here.
    ctx.Remap(content);
    ctx.Remap(viewport);
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content.get();
    if (!view) return;
    Rect vr = view->rect();
    viewBounds_ = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
    if (!c) {
        contentBounds_ = {};
        return;
    }
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Affine2D toView = view->worldToLocal();
    Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
    // The box around all four corners also covers content that is rotated against the view.
    for (auto& w : corners) {
        Vector3 p = toView.Apply(w);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    // Content smaller than the view behaves as if it filled it, around its pivot.
    Vector2 size = mx - mn, centre = (mn + mx) * 0.5f;
    Vector2 excess = viewBounds_.size() - size;
    Vector2 pv = c->pivot();
    if (excess.x > 0) {
        // Shifts the centre so that the extra size grows away from the pivot. For a view from 0 to
        // 200 and content from 0 to 100 with pivot 0, the centre goes from 50 to 100 and the
        // bounds become 0 to 200.
        centre.x -= excess.x * (pv.x - 0.5f);
        size.x = viewBounds_.size().x;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pv.y - 0.5f);
        size.y = viewBounds_.size().y;
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that makes the content cover the view again after a move by delta. With a
// view from 0 to 200 and content from 0 to 500, a delta of 30 opens a gap at the left and yields
// -30. UpdateBounds() has made the content at least as large as the view, so at most one edge per
// axis falls short.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_.min + delta, mx = contentBounds_.max + delta;
    if (horizontal) {
        if (mn.x > viewBounds_.min.x) offset.x = viewBounds_.min.x - mn.x;
        else if (mx.x < viewBounds_.max.x) offset.x = viewBounds_.max.x - mx.x;
    }
    if (vertical) {
        if (mx.y < viewBounds_.max.y) offset.y = viewBounds_.max.y - mx.y;
        else if (mn.y > viewBounds_.min.y) offset.y = viewBounds_.min.y - mn.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    // A disabled axis keeps its present value, whatever the caller computed.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p == cur) return;
    c->SetAnchoredPosition(p);
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Pressing stops a glide even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = viewRect();
    if (e.button != PointerEventData::InputButton::Left || !content || !view) return;
    UpdateBounds();
    // Gives a defined start point if the conversion fails.
    pointerStartLocal_ = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, e.pressEventCamera(), pointerStartLocal_);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = viewRect();
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !content || !view) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, e.position, e.pressEventCamera(), local)) return;
    UpdateBounds();
    // Measured from the start of the drag rather than the last event, so the content stays tied to
    // the pointer and errors do not add up.
    Vector2 pos = contentStart_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(pos - content->anchoredPosition());
    // This puts the content back at the edge; the elastic case below then gives part of the
    // overshoot back.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!content) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y *= -1;  // the wheel's up is the view's up
    // With a single scroll axis the stronger wheel direction drives it: {3, 1} becomes {0, 3} in a
    // vertical view.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // A drag sets the position from its own start point and would overwrite the wheel's step.
    if (dragging_) return;
    Vector2 pos = content->anchoredPosition() + delta * scrollSensitivity;
    if (movementType == MovementType::Clamped) pos += CalculateOffset(pos - content->anchoredPosition());
    // Triples the elastic smoothing time in the next LateUpdate(), which then clears the flag.
    scrolling_ = true;
    SetContentAnchoredPosition(pos);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    // Later steps divide by dt, so a frame without elapsed time counts as a sixtieth of a second.
    if (dt <= 0) dt = 1.f / 60.f;
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset.SqrMagnitude() > 0 || velocity_.SqrMagnitude() > 0)) {
        Vector2 pos = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                float smooth = elasticity * (scrolling_ ? 3.f : 1.f);
                At(pos, axis) = SmoothDamp(At(c->anchoredPosition(), axis), At(c->anchoredPosition(), axis) + At(offset, axis),
                                           speed, smooth, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, axis) = speed;
            } else if (inertia) {
                // The rate is the fraction of speed left after one second, whatever the frame
                // rate: at 0.25, a speed of 1000 falls to 500 in half a second.
                At(velocity_, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                At(pos, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vector2 o = CalculateOffset(pos - c->anchoredPosition());
            pos += o;
        }
        SetContentAnchoredPosition(pos);
    }
    if (dragging_ && inertia) {
        Vector2 v = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends in the latest movement, by 0.2 at a dt of 0.02, so one uneven frame does not
        // decide the speed on release. It needs the previous position, hence runs before
        // UpdatePrevData().
        velocity_ = Vector2::Lerp(velocity_, v, std::min(1.f, dt * 10));
    }
    if (!havePrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
        !(c->anchoredPosition() == prevPosition_)) {
        bool first = !havePrev_;
        // Stored before the listeners run, so a position that one of them sets still shows up as a
        // change next frame. The first pass after enabling only records the starting state.
        UpdatePrevData();
        if (!first) onValueChanged.Invoke(normalizedPosition());
    }
    scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
    if (RectTransform* c = content.get()) prevPosition_ = c->anchoredPosition();
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    havePrev_ = true;
}

void ScrollRect::OnEnable() { havePrev_ = false; }
void ScrollRect::OnDisable() {
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

float ScrollRect::NormalizedOnAxis(int axis) {
    UpdateBounds();
    float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    // Nothing is hidden to scroll through, so the result is just 0 or 1 and the division is
    // avoided.
    if (hidden <= 0.01f) return At(viewBounds_.min, axis) > At(contentBounds_.min, axis) ? 1.f : 0.f;
    return (At(viewBounds_.min, axis) - At(contentBounds_.min, axis)) / hidden;
}

Vector2 ScrollRect::normalizedPosition() { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }
float ScrollRect::horizontalNormalizedPosition() { return NormalizedOnAxis(0); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedOnAxis(1); }
void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float v, int axis) {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    // Inverse of NormalizedOnAxis(): for a view from 0 to 200 and content 500 long, 0.5 puts the
    // content's lower edge at -150.
    float minPos = At(viewBounds_.min, axis) - v * hidden;
    Vector2 p = c->anchoredPosition();
    float next = At(p, axis) + minPos - At(contentBounds_.min, axis);
    if (std::fabs(At(p, axis) - next) > 0.01f) {
        At(p, axis) = next;
        // Set directly rather than through SetContentAnchoredPosition(), so it also moves an axis
        // that is disabled for scrolling.
        c->SetAnchoredPosition(p);
        At(velocity_, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace engine
