/*
 * Carries a point between spaces in two hops: world to screen through a scene camera, then screen
 * to a rectangle's local space through the UI camera. The public functions chain these helpers.
 * Objects and cameras are looked up on every call, so no pointer is kept across scene changes. A
 * missing rectangle yields a default point instead of an error.
 */
#include "world/fishing/FishingPointer.h"

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "world/scene/UiRoot.h"

namespace game::fishing {

using engine::Vector2;
using engine::Vector3;

namespace {
const engine::Camera* UiCamera() {
    engine::GameObject* g = engine::GameObject::Find(scene::kUiCameraName);
    return g ? g->GetComponent<engine::Camera>() : nullptr;
}

Vector2 PointerScreen() {
    Vector3 p = engine::Input::mousePosition();
    return {p.x, p.y};
}

Vector2 ScreenToRect(engine::RectTransform* rect, Vector2 screen) {
    Vector2 local;
    if (rect) engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, UiCamera(), local);
    return local;
}

// A screen point as a local point of the UI rectangle at `path` (seen by "UICamera").
Vector2 ScreenToUi(const char* path, Vector2 screen) {
    engine::GameObject* g = engine::GameObject::Find(path);
    return ScreenToRect(g ? g->GetComponent<engine::RectTransform>() : nullptr, screen);
}

Vector2 WorldToScreen(const engine::Camera* cam, Vector3 world) {
    // The press camera may be null, in which case the main camera does the projection.
    if (!cam) cam = engine::Camera::main();
    return engine::RectTransformUtility::WorldToScreenPoint(cam, world);
}
}  // namespace

Vector3 PointerWorldPosition() {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return Vector3();
    Vector2 p = PointerScreen();
    Vector3 w = cam->ScreenToWorldPoint({p.x, p.y, 0});
    return Vector3(w.x, w.y, 0);
}

Vector2 WorldToUiRoot(Vector3 world) { return ScreenToUi(scene::kUiName, WorldToScreen(nullptr, world)); }

Vector2 WorldToLowTipLayer(Vector3 world, const void* pressCamera) {
    // The void pointer must really be an engine Camera, since static_cast checks nothing.
    return ScreenToUi("UI/LowTipLayer", WorldToScreen(static_cast<const engine::Camera*>(pressCamera), world));
}

Vector2 PointerInRect(engine::Transform* rect) {
    // A plain Transform becomes null in this cast and yields the default point.
    return ScreenToRect(dynamic_cast<engine::RectTransform*>(rect), PointerScreen());
}

}  // namespace game::fishing
