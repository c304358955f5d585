/*
 * Builds a check box from a slot picture, a mark that the toggle shows or hides, and a label
 * placed beside the box as its sibling.
 */
#include "screens/widgets/ToggleKit.h"

#include "screens/widgets/UiKit.h"

namespace game {

engine::Toggle* ToggleKit::Check(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                                 const std::string& key) {
    engine::Image* box = UiKit::Panel(parent, name, pos, {52, 52}, "panel_slot");
    auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic = box;
    engine::Image* mark = UiKit::Picture(box->transform(), "Checkmark", {0, 0}, {40, 40}, "Assets/Images/UI/Icons/icon_add.png");
    mark->raycastTarget = false;
    toggle->graphic = mark;
    toggle->SetIsOnWithoutNotify(false);
    // With centred pivots the label starts at pos.x + 130 - 95 = pos.x + 35, which is 9 units past
    // the box's edge at pos.x + 26.
    UiKit::KeyLabel(parent, name + "Label", {pos.x + 130, pos.y}, {190, 50}, key, 26, engine::TextAnchor::MiddleLeft);
    return toggle;
}

}  // namespace game
