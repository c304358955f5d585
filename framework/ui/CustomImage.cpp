/*
 * Limits the clickable area of an image to a polygon. The image's own test runs first and can
 * already reject the point; then the screen point is converted to the image's local coordinates,
 * the space the collider's points are read in, and tested against them.
 */
#include "framework/ui/CustomImage.h"

#include "engine/core/Debug.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/Utils.h"

namespace game {

namespace {
const engine::Camera* UICamera(const engine::Camera* eventCamera) {
    if (engine::GameObject* g = engine::GameObject::Find("UICamera"))
        if (auto* cam = g->GetComponent<engine::Camera>()) return cam;
    // Without it the shape is tested in the event camera's view rather than failing every raycast.
    static bool told = false;
    // Raycasts can repeat constantly, so the missing camera is reported once per run, while the
    // search by name is repeated on the next call and finds a camera that appears later.
    if (!told) {
        told = true;
        engine::Debug::LogError("CustomImage: no scene object \"UICamera\" with a camera; using the event camera");
    }
    return eventCamera;
}
}  // namespace

bool CustomImage::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const {
    if (!Image::IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    auto* shape = gameObject()->GetComponent<engine::PolygonCollider2D>();
    if (!shape) return true;
    engine::RectTransform* rect = rectTransform();
    if (!rect) return false;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, UICamera(eventCamera), local))
        return false;
    return Utils::Instance()->IsPointInPolygon(local, shape->points());
}

}  // namespace game
