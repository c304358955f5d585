// A free decoration placed in a tank: in decoration mode it is selected by a click,
// dragged within the tank's bounds, mirrored and removed through its control panel.
// Outside decoration mode it takes no pointer input.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
class Camera;
class CanvasGroup;
class Collider2D;
class RectTransform;
}  // namespace engine

namespace game {

class DecorItem : public engine::ComponentT<DecorItem>,
                  public engine::IPointerClickHandler,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
public:
    // The template of a free decoration: "Assets/Prefabs/TankDec/TankDec_<id>.prefab".
    static std::string TemplateAddress(int decorId);

    // Set on the template.
    engine::Ref<engine::Transform> decorImage;  // the picture; its horizontal scale sign is the mirror state
    engine::Ref<engine::GameObject> selectionOutline;
    engine::Ref<engine::GameObject> controlPanel;
    engine::Ref<engine::Button> moveButton, flipButton, removeButton;
    float btnGroupScale = 1.2f;

    // Set at run time.
    int id = 0;
    std::string instanceId;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::Camera> uicamera;
    engine::Ref<engine::Collider2D> decorCollider;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Collider2D> tankBounds;
    engine::Vector2 dragStartPosition;
    engine::Vector3 decorStartPosition;
    bool isDragging = false;
    bool isSelected = false;

    // Takes pointer rays exactly in decoration mode; outside it, deselects itself.
    void UpdateInteractionState();
    void SetSelected(bool selected);
    bool IsFlipped() const;
    // The world position clamped so that the decoration stays inside the tank bounds.
    engine::Vector3 ClampPositionInTank(engine::Vector3 targetPos) const;
    void OnClickBtnFlip();
    void OnClickBtnRemove();

    void Awake() override;
    void Start() override;
    void OnCloned(engine::CloneContext& ctx) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    bool WantsUpdate() const override { return false; }

private:
    void GivePanelItsOwnDrawing();
    bool panelHasOwnDrawing_ = false;
};

}  // namespace game
