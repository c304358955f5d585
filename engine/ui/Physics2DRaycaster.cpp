/*
 * Reports the 2D colliders under a screen point as pointer hits. The point goes through the camera
 * on the same object into the world, an overlap query finds the colliders there, and those on
 * accepted layers are appended to the caller's list.
 */
#include "engine/ui/Physics2DRaycaster.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void Physics2DRaycaster::Raycast(Vector2 sp, std::vector<RaycastResult>& out) {
    auto* cam = GetComponent<Camera>();
    if (!cam || !cam->isActiveAndEnabled() || !cam->pixelRect().Contains(sp)) return;
    Vector3 world = cam->ScreenToWorldPoint({sp.x, sp.y, 0});
    float camZ = cam->transform()->position().z;
    // Hits already in the list stay, and a new hit's index equals its position in the list.
    int index = static_cast<int>(out.size());
    for (Collider2D* c : Physics2D::OverlapPointAll({world.x, world.y})) {
        GameObject* g = c->gameObject();
        if (!g || !cam->SeesLayer(g->layer) || !((eventMask >> g->layer) & 1u)) continue;
        RaycastResult r;
        r.gameObject = g;
        r.module = this;
        r.eventCamera = cam;
        r.cameraDepth = cam->depth;
        if (auto* sr = g->GetComponent<SpriteRenderer>()) {
            r.sortingLayer = sr->sortingLayerValue();
            r.sortingOrder = sr->sortingOrder();
        } else {
            r.sortingLayer = SortingLayer::ValueOf("Default");
        }
        Vector3 pos = g->transform()->position();
        // Signed depth along z: a camera at -10 and an object at 0 give 10.
        r.distance = pos.z - camZ;
        r.index = index++;
        r.screenPosition = sp;
        r.worldPosition = {world.x, world.y, pos.z};
        out.push_back(r);
    }
}

}  // namespace engine
