/*
 * Keeps a UI rectangle's local position in step with its anchors, pivot and size. Setters store
 * their values and end in Placed(), which derives the position from the parent's rectangle and
 * then lets Resized() place the children again if the size changed. Writes to the local position
 * come in through Changed(), which turns them back into an anchored position first. Rectangles are
 * computed on demand up the parent chain.
 */
#include "engine/ui/RectTransform.h"

#include "engine/render/Camera.h"

namespace engine {
namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

RectTransform* RectTransform::parentRect() const { return dynamic_cast<RectTransform*>(parent()); }

// Without a RectTransform parent this is zero, so the anchors add nothing and the size is just the
// size delta.
Vector2 RectTransform::ParentSize() const {
    RectTransform* p = parentRect();
    return p ? p->size() : Vector2{};
}

Rect RectTransform::rect() const {
    Vector2 ps = ParentSize();
    // The anchors' share of the parent plus the size delta: a parent 200 wide, anchors 0.25 to
    // 0.75 and a delta of 10 give 110, and a pivot of 0.5 puts x at -55.
    float w = ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    float h = ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return {};
    Rect pr = p->rect();
    return {pr.x + pr.width * Lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
            pr.y + pr.height * Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

Affine2D RectTransform::localMatrix() const {
    Vector2 ref = AnchorReference();
    return Affine2D::FromTRS({ref.x + anchored_.x, ref.y + anchored_.y, localPosition_.z}, localEuler_.z, localScale_);
}

void RectTransform::Changed() {
    // Placed() is writing the position itself, so a call arriving meanwhile must not count as a
    // direct write.
    if (placing_) return;
    // A direct write of the local position moves the anchored position with it.
    if (localPosition_.x != placed_.x || localPosition_.y != placed_.y) {
        Vector2 ref = AnchorReference();
        anchored_ = {localPosition_.x - ref.x, localPosition_.y - ref.y};
    }
    Placed();
}

void RectTransform::Placed() {
    placing_ = true;
    Vector2 ref = AnchorReference();
    localPosition_.x = ref.x + anchored_.x;
    localPosition_.y = ref.y + anchored_.y;
    // Changed() compares against this copy to recognise outside writes, so it must match before
    // the base class is notified.
    placed_ = localPosition_;
    Transform::Changed();
    placing_ = false;
    Resized();
}

void RectTransform::Resized() {
    Vector2 s = size();
    // Stops the walk down the tree where a size stays the same.
    if (s == lastSize_) return;
    lastSize_ = s;
    if (!gameObject()) return;
    for (auto& ch : gameObject()->children())
        if (auto* rt = dynamic_cast<RectTransform*>(ch->transform())) rt->Placed();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == anchorMin_) return;
    anchorMin_ = v;
    Placed();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    Placed();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Placed();
}
void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    Placed();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Placed();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (v == anchored_) return;
    anchored_ = v;
    Placed();
}

Vector2 RectTransform::offsetMin() const {
    return {anchored_.x - sizeDelta_.x * pivot_.x, anchored_.y - sizeDelta_.y * pivot_.y};
}
Vector2 RectTransform::offsetMax() const {
    return {anchored_.x + sizeDelta_.x * (1 - pivot_.x), anchored_.y + sizeDelta_.y * (1 - pivot_.y)};
}
// Moves the lower-left corner and leaves the upper-right one in place. With size delta 100, pivot
// 0.5 and position 0, changing the offset from -50 to -30 gives size delta 80 and position 10, so
// offsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    sizeDelta_ -= d;
    anchored_ += Vector2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)};
    Placed();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    sizeDelta_ += d;
    anchored_ += Vector2{d.x * pivot_.x, d.y * pivot_.y};
    Placed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 ps = ParentSize();
    Vector2 sd = sizeDelta_;
    // Inverts the formula in rect(): a size of 300 in a parent 400 wide with anchors 0 to 1 needs
    // a delta of -100.
    if (axis == Axis::Horizontal) sd.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
    else sd.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float a = end ? 1.f : 0.f;
    float piv = axis == 0 ? pivot_.x : pivot_.y;
    // The pivot's distance from the edge, negative when measured from the top or right. Right
    // edge, inset 10, size 100 and pivot 0.5 give -60, which leaves the rectangle's right side at
    // -10.
    float pos = end ? -inset - size * (1 - piv) : inset + size * piv;
    if (axis == 0) {
        // With both anchors on the one edge the parent's size drops out, so the size delta is the
        // size itself.
        anchorMin_.x = anchorMax_.x = a;
        sizeDelta_.x = size;
        anchored_.x = pos;
    } else {
        anchorMin_.y = anchorMax_.y = a;
        sizeDelta_.y = size;
        anchored_.y = pos;
    }
    Placed();
}

void RectTransform::StretchToParent() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchored_ = {0, 0};
    Placed();
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Rect r = rect();
    out[0] = {r.x, r.y, 0};
    out[1] = {r.x, r.y + r.height, 0};
    out[2] = {r.x + r.width, r.y + r.height, 0};
    out[3] = {r.x + r.width, r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    Affine2D m = localToWorld();
    for (int i = 0; i < 4; ++i) out[i] = m.Apply(out[i]);
}

// ---- RectTransformUtility --------------------------------------------------------
Vector3 RectTransformUtility::ScreenToWorld(const Camera* cam, Vector2 sp) {
    if (!cam) return {sp.x, sp.y, 0};
    return cam->ScreenToWorldPoint({sp.x, sp.y, 0});
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 world) {
    if (!cam) return {world.x, world.y};
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 sp, const Camera* cam,
                                                              Vector3& world) {
    Vector3 w = ScreenToWorld(cam, sp);
    world = {w.x, w.y, rect.position().z};
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 sp, const Camera* cam,
                                                              Vector2& local) {
    Affine2D m = rect.localToWorld();
    float det = m.a * m.d - m.b * m.c;
    // A rectangle scaled to zero on an axis has no inverse. The output is left untouched then, so
    // callers that ignore the result must set it beforehand.
    if (std::fabs(det) < 1e-12f) return false;
    Vector3 p = m.Inverse().Apply(ScreenToWorld(cam, sp));
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 sp, const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, sp, cam, local)) return false;
    // Testing in local space makes this work for rotated and scaled rectangles too.
    return rect.rect().Contains(local);
}

}  // namespace engine
