/*
 * Turns a screen point into raycast results for one canvas: it walks the canvas's graphics, keeps
 * those that accept the point, orders them by depth and appends one record per hit to the caller's
 * list, leaving earlier entries in place.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

void GraphicRaycaster::Raycast(Vector2 sp, std::vector<RaycastResult>& out) {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->sortsOnItsOwn()) return;
    const Camera* cam = canvas->eventCamera();
    if (cam && !cam->pixelRect().Contains(sp)) return;
    std::vector<Graphic*> hits;
    for (Graphic* g : canvas->GraphicsInOrder())
        if (g->raycastTarget && g->isActiveAndEnabled() && g->Raycast(sp, cam)) hits.push_back(g);
    // Larger depth is in front, and the stable sort leaves graphics of equal depth in canvas
    // order.
    std::stable_sort(hits.begin(), hits.end(), [](Graphic* a, Graphic* b) { return a->depth() > b->depth(); });
    // Numbering continues from the list's current length, so with 3 results present the first hit
    // here gets index 3.
    int index = static_cast<int>(out.size());
    for (Graphic* g : hits) {
        RaycastResult r;
        r.gameObject = g->gameObject();
        r.module = this;
        r.eventCamera = cam;
        r.overlay = canvas->overlay();
        r.cameraDepth = cam ? cam->depth : 0.f;
        r.sortingLayer = canvas->sortingLayerValue();
        r.sortingOrder = canvas->sortingOrder();
        r.depth = g->depth();
        r.index = index++;
        r.screenPosition = sp;
        Vector3 w = cam ? cam->ScreenToWorldPoint({sp.x, sp.y, 0}) : Vector3{sp.x, sp.y, 0};
        r.worldPosition = {w.x, w.y, g->transform()->position().z};
        out.push_back(r);
    }
}

}  // namespace engine
