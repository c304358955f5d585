/*
 * Runs a press-and-hold that shows a tooltip next to the pressed object. SetData stores the texts,
 * a pointer press starts LongPressRoutine, and once the threshold has passed the routine fills,
 * shows, lays out and places the panel. Release or leaving the button stops the wait and hides the
 * panel. The longPressed flag carries the outcome from the routine to the release, which uses it
 * to drop the click.
 */
#include "screens/dialogs/ItemTipsBtn.h"

#include <cmath>

#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "screens/dialogs/ItemTips.h"

namespace game {

void ItemTipsBtn::SetData(const std::string& name, const std::string& des1) {
    nameStr = name;
    des1Str = des1;
}

void ItemTipsBtn::SetData(const std::string& name, const std::string& des1, const std::string& des2) {
    nameStr = name;
    des1Str = des1;
    des2Str = des2;
}

void ItemTipsBtn::OnPointerEnter(engine::PointerEventData&) {}

void ItemTipsBtn::OnPointerExit(engine::PointerEventData&) {
    if (showTips && showTips->activeSelf()) showTips->SetActive(false);
    // longPressed stays set here, so a release after sliding off a shown tooltip still drops the
    // click.
    StopWait();
    isPressing = false;
}

void ItemTipsBtn::OnPointerClick(engine::PointerEventData&) {
    // A short click refreshes the panel's texts without showing it, and just when a first
    // description is stored.
    if (des1Str) FillTips();
}

void ItemTipsBtn::OnPointerDown(engine::PointerEventData&) {
    if (!showTips) return;
    isPressing = true;
    longPressed = false;
    // A new press cancels any wait still running, so two routines never compete for the same
    // panel.
    StopWait();
    longPressIE = StartRoutine(LongPressRoutine());
}

void ItemTipsBtn::OnPointerUp(engine::PointerEventData& e) {
    StopWait();
    if (longPressed) {
        // With both press targets cleared, the event system has no object left to send the click
        // to.
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
        if (showTips) showTips->SetActive(false);
    }
    isPressing = false;
    longPressed = false;
}

void ItemTipsBtn::StopWait() {
    if (longPressIE.valid()) StopRoutine(longPressIE);
    longPressIE = {};
}

engine::Routine ItemTipsBtn::LongPressRoutine() {
    co_await engine::Seconds{longPressThreshold};
    if (!isPressing || !showTips) co_return;
    FillTips();
    showTips->SetActive(true);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(showTips->transform())) {
        // PlaceTips reads the panel's size, which the new texts have just changed, so the layout
        // has to be brought up to date now and not later in the frame.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        if (auto* fitter = showTips->GetComponent<engine::ContentSizeFitter>()) fitter->SetLayoutVertical();
    }
    if (!positionStay) PlaceTips();
    // The routine is about to end by itself; clearing the handle leaves StopWait nothing to stop.
    longPressIE = {};
    longPressed = true;
}

void ItemTipsBtn::FillTips() {
    ItemTips* tips = showTips ? showTips->GetComponent<ItemTips>() : nullptr;
    if (!tips) return;
    if (des1Str) {
        if (des2Str) tips->SetData(nameStr.value_or(""), *des1Str, *des2Str);
        else tips->SetData(nameStr.value_or(""), *des1Str);
    } else if (nameStr) {
        tips->SetData(*nameStr);
    }
}

void ItemTipsBtn::PlaceTips() {
    auto* panel = dynamic_cast<engine::RectTransform*>(showTips->transform());
    engine::Transform* parent = panel ? panel->parent() : nullptr;
    if (!panel || !parent) return;
    auto* own = dynamic_cast<engine::RectTransform*>(transform());
    const engine::Vector2 b = own ? own->sizeDelta() : engine::Vector2{};
    const engine::Vector2 t = panel->size();
    const engine::Vector3 p = parent->InverseTransformPoint(transform()->position());
    // Half of each width plus a gap of 10: a button 80 wide and a panel 300 wide put their centres
    // 40 + 150 + 10 = 200 apart.
    const float side = b.x / 2 + t.x / 2 + 10;
    float x = tipsSide == TipsSide::Left ? p.x - side : p.x + side;
    // Lowers the centre by half the height difference to level the top edges: for a button 60 high
    // and a panel 140 high, by 70 - 30 = 40.
    float y = p.y - (t.y / 2 - b.y / 2);
    auto* parentRect = dynamic_cast<engine::RectTransform*>(parent);
    const float parentHeight = parentRect ? parentRect->size().y : 0;
    const float bottom = y - t.y / 2;
    // In a parent 720 high the lower edge is at -360; a panel bottom at -400 is raised by 40 to
    // meet it.
    if (bottom < -parentHeight / 2) y += std::fabs(std::fabs(parentHeight / 2) - std::fabs(bottom));
    panel->SetLocalPosition({x, y, 0});
}

}  // namespace game
