// The network-time warning of the title screen's Start button (builds outside CN
// while the trusted time is not synchronised): confirm closes it, then runs the
// action it was opened with (the step into the main game); cancel only closes it.
// A page at PrefabPaths::PageNetworkError, opened with [PopupAction or null].
#pragma once
#include <memory>

#include "engine/ui/UI.h"
#include "framework/ui/BaseScriptPopup.h"
#include "screens/dialogs/PopupAction.h"

namespace game {

class PageNetworkError : public engine::ComponentT<PageNetworkError, BaseScriptPopup> {
public:
    // The warning's text (its key in the language table).
    static constexpr const char* kMessageKey = "L_990931";

    // Set on the template.
    engine::Ref<engine::Button> m_btnConfirm, m_btnCancel;
    PopupAction m_onClickConfirm;

    void Init(ObjArray* data) override;
    void OnShow() override;
    void OnHide() override;
    void OnClickConfirm();
    void CloseSelf();

    static std::unique_ptr<engine::GameObject> BuildTemplate();
    void OnCloned(engine::CloneContext& ctx) override {
        ctx.Remap(m_btnConfirm);
        ctx.Remap(m_btnCancel);
    }
};

}  // namespace game
