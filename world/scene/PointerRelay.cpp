/*
 * Passes enter, exit and click events from the UI toolkit to the hit-area components on the same
 * object. Each handler first converts the event into a FishingPointer, then offers it to a fixed
 * list of area types, and those absent or disabled are skipped. An object carrying several areas
 * has them called in the order listed.
 */
#include "world/scene/PointerRelay.h"

#include "world/fishing/ClickAreas.h"
#include "world/fishing/SprinkleBaitArea.h"

namespace game::scene {

namespace {
// A click carries the camera of the press, enter and exit the camera of the hover, so later
// conversions use the view in which the event arose.
FishingPointer PointerOf(const engine::PointerEventData& e, bool press) {
    FishingPointer p;
    p.screenPosition = e.position;
    p.pressCamera = press ? e.pressEventCamera() : e.enterEventCamera();
    return p;
}

// Calls `fn` on the object's hit area of type Area, when it is shown.
template <class Area, class Fn>
void On(engine::GameObject* g, Fn fn) {
    // The component is looked up per event, so areas may be added or disabled at any time without
    // registering here.
    if (auto* area = g->GetComponent<Area>(); area && area->isActiveAndEnabled()) fn(*area);
}
}  // namespace

void PointerRelay::OnPointerEnter(engine::PointerEventData& e) {
    FishingPointer p = PointerOf(e, false);
    On<NpcArea>(gameObject(), [&](NpcArea& a) { a.OnPointerEnter(p); });
    On<SprinkleBaitArea>(gameObject(), [&](SprinkleBaitArea& a) { a.OnPointerEnter(p); });
    On<BtnAid>(gameObject(), [&](BtnAid& a) { a.OnPointerEnter(p); });
}

void PointerRelay::OnPointerExit(engine::PointerEventData& e) {
    FishingPointer p = PointerOf(e, false);
    On<NpcArea>(gameObject(), [&](NpcArea& a) { a.OnPointerExit(p); });
    On<SprinkleBaitArea>(gameObject(), [&](SprinkleBaitArea& a) { a.OnPointerExit(p); });
    On<BtnAid>(gameObject(), [&](BtnAid& a) { a.OnPointerExit(p); });
}

void PointerRelay::OnPointerClick(engine::PointerEventData& e) {
    FishingPointer p = PointerOf(e, true);
    On<AidArea>(gameObject(), [&](AidArea& a) { a.OnPointerClick(p); });
    On<BasketArea>(gameObject(), [&](BasketArea& a) { a.OnPointerClick(p); });
    On<CatArea>(gameObject(), [&](CatArea& a) { a.OnPointerClick(p); });
    On<NpcArea>(gameObject(), [&](NpcArea& a) { a.OnPointerClick(p); });
    On<SprinkleBaitArea>(gameObject(), [&](SprinkleBaitArea& a) { a.OnPointerClick(p); });
}

}  // namespace game::scene
