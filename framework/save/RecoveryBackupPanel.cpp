/*
 * Assembles the panel's widgets under an inactive object, then attaches the view and gives it its
 * drop-down and buttons. The caller gets the view back and shows the panel by activating its
 * object.
 */
#include "framework/save/RecoveryBackupPanel.h"

#include "engine/ui/UI.h"
#include "framework/save/RecoveryBackupFileView.h"
#include "screens/widgets/UiKit.h"
#include "framework/config/TextKeys.h"

namespace game {

RecoveryBackupFileView* BuildRecoveryBackupPanel(engine::Transform* parent) {
    using engine::TextAnchor;
    engine::GameObject* panel = UiKit::Panel(parent, "RecoveryBackupFileView", {0, 0}, {640, 360}, "panel_paper")->gameObject();
    panel->SetActive(false);  // its hooks wait until the page shows it
    engine::Transform* root = panel->transform();
    UiKit::KeyLabel(root, "title", {0, 120}, {560, 60}, kRecoveryBackupTitleKey, 32, TextAnchor::MiddleCenter);

    engine::Image* box = UiKit::Panel(root, "dropdownFix", {0, 20}, {440, 56}, "panel_slot");
    auto* dropdown = box->gameObject()->AddComponent<engine::Dropdown>();
    dropdown->captionText = UiKit::Label(box->transform(), "Label", {0, 0}, {400, 56}, 28, TextAnchor::MiddleCenter);
    dropdown->itemHeight = 40;
    // With rows of 40 the open list is at most 320 high, a little less than the panel's 360.
    dropdown->maxListHeight = 8 * dropdown->itemHeight;  // up to 50 backups: eight show, the rest scroll into view
    dropdown->itemTextColor = UiKit::kInk;

    auto* view = panel->AddComponent<RecoveryBackupFileView>();
    // These references must be set before the panel is first shown, because Awake binds the clicks
    // of both buttons and OnEnable fills the drop-down.
    view->m_dropdownFix = dropdown;
    view->m_okFixBtn = UiKit::KitButton(root, "okFixBtn", {-120, -110}, {200, 64}, "green", TextKey("L_990912"));
    view->m_cancelFixBtn = UiKit::KitButton(root, "cancelFixBtn", {120, -110}, {200, 64}, "grey", TextKey("L_990913"));
    return view;
}

}  // namespace game
