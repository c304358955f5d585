/*
 * Gives the ad popups a common layout and button handling. Init stores the popup's address, OnShow
 * connects the buttons and OnHide disconnects them; a click closes the popup through CloseSelf and
 * then runs the matching hook. BuildPanel creates the widgets and stores the buttons in the page
 * it is given.
 */
#include "screens/dialogs/PageConfirmAd.h"

#include "framework/core/Main.h"
#include "framework/ui/PopManager.h"
#include "screens/widgets/UiKit.h"
#include "framework/config/TextKeys.h"

namespace game {

void PageConfirmAd::Init(ObjArray* data) {
    const std::string* own = ArgPtr<std::string>(data, 0);
    // Assigned on both outcomes, so an address from an earlier opening cannot remain and close the
    // wrong popup.
    path = own ? *own : std::string();
}

void PageConfirmAd::OnShow() {
    BaseScriptPopup::OnShow();
    if (btnConfirm) btnConfirm->onClick.AddListener(this, &PageConfirmAd::OnClickConfirm);
    if (btnCancel) btnCancel->onClick.AddListener(this, &PageConfirmAd::OnClickCancel);
}

void PageConfirmAd::OnHide() {
    BaseScriptPopup::OnHide();
    // Mirrors OnShow. A popup shown again with its old listeners still attached would answer one
    // click twice.
    if (btnConfirm) btnConfirm->onClick.RemoveListener(this, &PageConfirmAd::OnClickConfirm);
    if (btnCancel) btnCancel->onClick.RemoveListener(this, &PageConfirmAd::OnClickCancel);
}

void PageConfirmAd::OnClickConfirm() {
    CloseSelf();
    HandleOnClickConfirm();
}

void PageConfirmAd::OnClickCancel() {
    CloseSelf();
    HandleOnClickCancel();
}

void PageConfirmAd::CloseSelf() {
    if (path.empty()) {
        OnClickClose();
        return;
    }
    Main::popMgr()->ClosePopup(path);
}

engine::Text* PageConfirmAd::BuildPanel(engine::GameObject& root, PageConfirmAd& page, const std::string& messageKey,
                                        bool withCancel) {
    using engine::TextAnchor;
    // Every offer is modal: the page below takes no clicks while it is open.
    UiKit::Backdrop(root.transform(), {0, 0, 0, 0.35f});
    engine::Transform* panel = UiKit::Panel(root.transform(), "panel", {0, 0}, {640, 340}, "panel_paper")->transform();
    engine::Text* content =
        messageKey.empty()
            ? UiKit::Label(panel, "content", {0, 40}, {560, 180}, 26, TextAnchor::MiddleCenter)
            : UiKit::KeyLabel(panel, "content", {0, 40}, {560, 180}, messageKey, 26, TextAnchor::MiddleCenter);
    if (withCancel) {
        // Two buttons 220 wide centred at -130 and 130 have inner edges at -20 and 20, a gap of
        // 40.
        page.btnConfirm = UiKit::KitButton(panel, "confirm", {-130, -112}, {220, 64}, "green", TextKey("L_990912"));
        page.btnCancel = UiKit::KitButton(panel, "cancel", {130, -112}, {220, 64}, "grey", TextKey("L_990913"));
    } else {
        // The single button moves to the middle and btnCancel stays unset, which is why the
        // listeners are attached and removed behind null checks.
        page.btnConfirm = UiKit::KitButton(panel, "confirm", {0, -112}, {260, 64}, "green", TextKey("L_990912"));
    }
    UiKit::CloseButton(panel, {290, 140});
    return content;
}

}  // namespace game
