/*
 * Lets the player select, drag, mirror and remove one decoration of a tank. Awake resolves the
 * components and wires the flip and remove buttons; Start then takes the parent's collider as the
 * bounds for dragging. A drag moves the transform here and reports to the Tank once, at its end,
 * while clicks and removal are handed to the Tank straight away. Tank::DecorModeEnabled is read
 * but not watched, so UpdateInteractionState has to be called again whenever that flag changes.
 */
#include "world/tank/DecorItem.h"

#include "framework/ui/PrefabPaths.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "world/tank/Tank.h"

namespace game {

std::string DecorItem::TemplateAddress(int decorId) { return PrefabPaths::Address("TankDec/TankDec_" + std::to_string(decorId)); }

using engine::Vector3;

void DecorItem::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(decorImage);
    ctx.Remap(selectionOutline);
    ctx.Remap(controlPanel);
    ctx.Remap(moveButton);
    ctx.Remap(flipButton);
    ctx.Remap(removeButton);
}

void DecorItem::Awake() {
    rectTransform.reset(dynamic_cast<engine::RectTransform*>(transform()));
    engine::GameObject* cam = engine::GameObject::Find("UICamera");
    uicamera.reset(cam ? cam->GetComponent<engine::Camera>() : nullptr);
    decorCollider.reset(GetComponent<engine::Collider2D>());
    canvasGroup.reset(GetComponent<engine::CanvasGroup>());
    UpdateInteractionState();
    if (flipButton) flipButton->onClick.AddListener(this, &DecorItem::OnClickBtnFlip);
    if (removeButton) removeButton->onClick.AddListener(this, &DecorItem::OnClickBtnRemove);
    if (moveButton) moveButton->gameObject()->SetActive(false);
    // A scale of zero or less, or one within about a millionth of 1, leaves the group at its
    // template size; the default 1.2 is applied.
    if (controlPanel && btnGroupScale > 0 && std::fabs(btnGroupScale - 1.f) > 1e-6f * std::fmax(1.f, btnGroupScale)) {
        engine::Transform* group = controlPanel->transform()->Find("btnGroup");
        // The fallback search includes inactive children because UpdateInteractionState may have
        // just hidden the panel.
        if (!group)
            if (auto* layout = controlPanel->GetComponentInChildren<engine::HorizontalLayoutGroup>(true))
                group = layout->transform();
        if (group) group->SetLocalScale(Vector3::one() * btnGroupScale);
    }
}

void DecorItem::Start() {
    engine::Transform* parent = transform()->parent();
    tankBounds.reset(parent ? parent->GetComponent<engine::Collider2D>() : nullptr);
}

void DecorItem::UpdateInteractionState() {
    if (canvasGroup) canvasGroup->blocksRaycasts = Tank::DecorModeEnabled;
    if (!Tank::DecorModeEnabled) SetSelected(false);
}

void DecorItem::SetSelected(bool selected) {
    isSelected = selected;
    if (selectionOutline) selectionOutline->SetActive(selected);
    if (controlPanel) controlPanel->SetActive(selected);
    if (!selected) return;
    transform()->SetAsLastSibling();
    if (!panelHasOwnDrawing_) GivePanelItsOwnDrawing();
}

void DecorItem::GivePanelItsOwnDrawing() {
    if (!controlPanel) return;
    // Set after the panel test, so the components are added once, on the first selection that
    // finds a panel.
    panelHasOwnDrawing_ = true;
    controlPanel->layer = 5;
    auto* canvas = controlPanel->AddComponent<engine::Canvas>();
    // Without the override a nested canvas sorts with its parent, and the layer and order set
    // below would have no effect.
    canvas->overrideSorting = true;
    canvas->SetSortingLayerName("UI1");
    canvas->SetSortingOrder(100);
    // A nested canvas needs its own raycaster, or the panel's buttons would get no clicks.
    controlPanel->AddComponent<engine::GraphicRaycaster>();
}

bool DecorItem::IsFlipped() const { return decorImage && decorImage->localScale().x < 0; }

Vector3 DecorItem::ClampPositionInTank(Vector3 targetPos) const {
    if (!tankBounds) return targetPos;
    engine::Bounds2D tank = tankBounds->bounds();
    engine::Vector2 c = tank.center, e = tank.extents;
    float xMin, xMax, yMin, yMax;
    if (decorCollider) {
        engine::Vector2 f = decorCollider->bounds().extents;
        // The limits suit a position at the item's bottom centre. Around centre 0, with tank
        // extents 500 by 300 and item extents 50 by 40, x stays in -450..450 and y in -300..220.
        xMin = c.x - e.x + f.x;
        xMax = c.x + e.x - f.x;
        yMin = c.y - e.y;
        yMax = c.y + e.y - 2 * f.y;
    } else {
        xMin = c.x - e.x;
        xMax = c.x + e.x;
        yMin = c.y - e.y;
        yMax = c.y + e.y;
    }
    auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; };
    return {clamp(targetPos.x, xMin, xMax), clamp(targetPos.y, yMin, yMax), targetPos.z};
}

void DecorItem::OnClickBtnFlip() {
    if (decorImage) {
        Vector3 s = decorImage->localScale();
        decorImage->SetLocalScale({-s.x, s.y, 1});
    }
    if (Tank* tank = Tank::Instance()) tank->SaveDecorPosition(this);
}

void DecorItem::OnClickBtnRemove() {
    if (Tank* tank = Tank::Instance()) tank->RemoveDecor(this);
}

void DecorItem::OnPointerClick(engine::PointerEventData& e) {
    if (Tank* tank = Tank::Instance()) tank->OnDecorClicked(this, e.position);
}

void DecorItem::OnBeginDrag(engine::PointerEventData& e) {
    // A drag refused here leaves isDragging unset, so OnDrag and OnEndDrag ignore the rest of it
    // and nothing is saved.
    if (!Tank::DecorModeEnabled || !isSelected) return;
    isDragging = true;
    dragStartPosition = e.position;
    decorStartPosition = transform()->position();
}

void DecorItem::OnDrag(engine::PointerEventData& e) {
    if (!isDragging) return;
    const engine::Camera* cam = uicamera.get();
    Vector3 now = engine::RectTransformUtility::ScreenToWorld(cam, e.position);
    Vector3 start = engine::RectTransformUtility::ScreenToWorld(cam, dragStartPosition);
    // Measured from the start of the drag, not from the last frame, so movement cut off by the
    // clamp is not lost: the item waits at the wall until the pointer comes back.
    Vector3 target = decorStartPosition + (now - start);
    target.z = decorStartPosition.z;
    transform()->SetPosition(ClampPositionInTank(target));
}

void DecorItem::OnEndDrag(engine::PointerEventData&) {
    if (!isDragging) return;
    isDragging = false;
    if (Tank* tank = Tank::Instance()) tank->SaveDecorPosition(this);
}

}  // namespace game
