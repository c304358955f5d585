/*
 * Carries one action from the popup's opening to its confirm button. Init stores it, OnShow hooks
 * up both buttons, and OnHide takes the same listeners off again, so that a page shown a second
 * time does not answer one click twice. BuildTemplate builds the object tree and points the button
 * fields at it.
 */
#include "screens/dialogs/PageNetworkError.h"

#include "framework/core/Main.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/widgets/UiKit.h"

namespace game {

void PageNetworkError::Init(ObjArray* data) { m_onClickConfirm = ActionAt(data, 0); }

void PageNetworkError::OnShow() {
    BaseScriptPopup::OnShow();
    if (m_btnConfirm) m_btnConfirm->onClick.AddListener(this, &PageNetworkError::OnClickConfirm);
    if (m_btnCancel) m_btnCancel->onClick.AddListener(this, &PageNetworkError::CloseSelf);
}

void PageNetworkError::OnHide() {
    BaseScriptPopup::OnHide();
    if (m_btnConfirm) m_btnConfirm->onClick.RemoveListener(this, &PageNetworkError::OnClickConfirm);
    if (m_btnCancel) m_btnCancel->onClick.RemoveListener(this, &PageNetworkError::CloseSelf);
}

void PageNetworkError::CloseSelf() { Main::popMgr()->ClosePopup(Main::prefabPaths()->PageNetworkError); }

// After CloseSelf only the local copy is touched, not a member, and the action starts once the
// close has been asked for. With an empty action, confirm does no more than cancel.
void PageNetworkError::OnClickConfirm() {
    PopupAction action = m_onClickConfirm;  // closing may end this page's life
    CloseSelf();
    if (action) action();
}

std::unique_ptr<engine::GameObject> PageNetworkError::BuildTemplate() {
    using engine::TextAnchor;
    auto root = UiKit::PopupRoot("PageNetworkError");
    auto* page = root->AddComponent<PageNetworkError>();
    engine::Transform* panel = UiKit::Panel(root->transform(), "panel", {0, 0}, {640, 340}, "panel_paper")->transform();
    UiKit::KeyLabel(panel, "message", {0, 40}, {560, 180}, kMessageKey, 26, TextAnchor::MiddleCenter);
    page->m_btnConfirm = UiKit::KitButton(panel, "confirm", {-130, -112}, {220, 64}, "green", "L_990912");
    page->m_btnCancel = UiKit::KitButton(panel, "cancel", {130, -112}, {220, 64}, "grey", "L_990913");
    return root;
}

}  // namespace game
