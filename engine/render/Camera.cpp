/*
 * Tracks the enabled cameras and converts points between world, viewport and screen. The
 * conversions rest on pixelRect, which applies the viewport fractions to the size of the target
 * texture or, without one, the window. World and screen points are converted by way of viewport
 * coordinates, while WorldToPixelMatrix does it in one step with y pointing down. Of the transform
 * only the position counts, so rotation and scale do not affect the view.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/render/Window.h"

namespace engine {
namespace {
// Holds raw, non-owning pointers in the order of enabling; OnDisable must take a camera out before
// it dies.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> r;
    return r;
}
}  // namespace

// A copy is not registered here; it joins the list when its own OnEnable runs.
Camera::Camera(const Camera& o)
    : ComponentT<Camera>(o),
      orthographicSize(o.orthographicSize),
      backgroundColor(o.backgroundColor),
      clearFlags(o.clearFlags),
      rect(o.rect),
      depth(o.depth),
      cullingMask(o.cullingMask),
      targetTexture(o.targetTexture) {}

// Keeps a dead pointer out of the registry; after an earlier disable the removal finds nothing and
// does no harm.
Camera::~Camera() { OnDisable(); }

void Camera::OnEnable() { Registry().push_back(this); }
void Camera::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Camera* Camera::main() {
    for (Camera* c : allCameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> v = Registry();
    // Sorts a copy, so callers may enable or disable cameras while going through the result. The
    // stable sort leaves cameras of equal depth in the order of enabling.
    std::stable_sort(v.begin(), v.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return v;
}

int Camera::targetWidth() const { return targetTexture ? targetTexture->width : Window::width(); }
int Camera::targetHeight() const { return targetTexture ? targetTexture->height : Window::height(); }

Rect Camera::pixelRect() const {
    float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    float x0 = std::clamp(rect.x, 0.f, 1.f), y0 = std::clamp(rect.y, 0.f, 1.f);
    // Clamps the edges rather than the width: x = -0.5 with width 1 on an 800-pixel target leaves
    // the range 0 to 0.5, 400 pixels. A negative width ends up as 0.
    float x1 = std::clamp(rect.x + rect.width, 0.f, 1.f), y1 = std::clamp(rect.y + rect.height, 0.f, 1.f);
    return {x0 * w, y0 * h, std::max(0.f, x1 - x0) * w, std::max(0.f, y1 - y0) * h};
}

float Camera::aspect() const {
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.f;
}

float Camera::unitsPerPixel() const {
    Rect p = pixelRect();
    // With size 5 and a view 1000 pixels high, 10 / 1000 gives 0.01 units per pixel.
    return p.height > 0 ? orthographicSize * 2.f / p.height : 0.f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    Vector3 c = transform()->position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // With size 5, aspect 2 and the camera at x = 0, the view is 20 units wide, so x = 5 gives 5 /
    // 20 + 0.5 = 0.75. z becomes the distance from the camera's z, which ViewportToWorldPoint adds
    // back.
    return {(w.x - c.x) / (2 * halfW) + 0.5f, (w.y - c.y) / (2 * halfH) + 0.5f, w.z - c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Vector3 c = transform()->position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {c.x + (v.x - 0.5f) * 2 * halfW, c.y + (v.y - 0.5f) * 2 * halfH, c.z + v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect p = pixelRect();
    return {p.width > 0 ? (s.x - p.x) / p.width : 0.f, p.height > 0 ? (s.y - p.y) / p.height : 0.f, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Affine2D Camera::WorldToPixelMatrix() const {
    Rect p = pixelRect();
    Vector3 c = transform()->position();
    // One scale serves both axes, since the view's width follows from its pixel aspect.
    float k = orthographicSize > 0 ? p.height / (2 * orthographicSize) : 0.f;
    float H = static_cast<float>(targetHeight());
    // screen x = p.x + p.w/2 + (wx - cx) k;  pixel y (down) = H - (p.y + p.h/2 + (wy - cy) k)
    Affine2D m;
    m.a = k;
    m.b = 0;
    m.c = 0;
    m.d = -k;
    m.tx = p.x + p.width / 2 - c.x * k;
    // For a full 1000-pixel target, size 5 and camera y = 1, k is 100 and ty is 600; the camera's
    // own y then lands at 600 - 100 = 500, the middle.
    m.ty = H - (p.y + p.height / 2) + c.y * k;
    return m;
}

}  // namespace engine
