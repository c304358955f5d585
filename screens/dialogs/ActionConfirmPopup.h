// The confirmations that run one action: confirm closes the popup first, then runs
// the action it was opened with; cancel only closes it. Opened with [PopupAction or
// null]. `Derived` names its own address (`static const std::string& Address()`).
#pragma once
#include <memory>
#include <string>

#include "engine/ui/UI.h"
#include "framework/core/Main.h"
#include "framework/ui/BaseScriptPopup.h"
#include "framework/ui/PopManager.h"
#include "screens/dialogs/PopupAction.h"
#include "screens/widgets/UiKit.h"
#include "framework/config/TextKeys.h"

namespace game {

template <class Derived>
class ActionConfirmPopup : public engine::ComponentT<Derived, BaseScriptPopup> {
public:
    // Set on the template.
    engine::Ref<engine::Button> m_btnConfirm, m_btnCancel;
    PopupAction m_onClickConfirm;

    void Init(ObjArray* data) override { m_onClickConfirm = ActionAt(data, 0); }
    void OnShow() override {
        BaseScriptPopup::OnShow();
        if (m_btnConfirm) m_btnConfirm->onClick.AddListener(this, &ActionConfirmPopup::OnClickConfirm);
        if (m_btnCancel) m_btnCancel->onClick.AddListener(this, &ActionConfirmPopup::CloseSelf);
    }
    void OnHide() override {
        BaseScriptPopup::OnHide();
        if (m_btnConfirm) m_btnConfirm->onClick.RemoveListener(this, &ActionConfirmPopup::OnClickConfirm);
        if (m_btnCancel) m_btnCancel->onClick.RemoveListener(this, &ActionConfirmPopup::CloseSelf);
    }
    void CloseSelf() { Main::popMgr()->ClosePopup(Derived::Address()); }
    void OnClickConfirm() {
        PopupAction action = m_onClickConfirm;  // closing may end this page's life
        CloseSelf();
        if (action) action();
    }

    void OnCloned(engine::CloneContext& ctx) override {
        ctx.Remap(m_btnConfirm);
        ctx.Remap(m_btnCancel);
    }

protected:
    // A paper panel with the message of `messageKey`, Confirm and Cancel.
    static std::unique_ptr<engine::GameObject> BuildPanel(const std::string& name, const std::string& messageKey) {
        using engine::TextAnchor;
        auto root = UiKit::ModalRoot(name);
        auto* page = root->template AddComponent<Derived>();
        engine::Transform* panel =
            UiKit::Panel(root->transform(), "panel", {0, 0}, {640, 340}, "panel_paper")->transform();
        UiKit::KeyLabel(panel, "message", {0, 40}, {560, 180}, messageKey, 26, TextAnchor::MiddleCenter);
        page->m_btnConfirm = UiKit::KitButton(panel, "confirm", {-130, -112}, {220, 64}, "green", TextKey("L_990912"));
        page->m_btnCancel = UiKit::KitButton(panel, "cancel", {130, -112}, {220, 64}, "grey", TextKey("L_990913"));
        return root;
    }
};

}  // namespace game
