// The base of the ad offers and of the ad-error message: a confirm and a cancel
// button (either may be missing on a template), each closing the popup and then
// running its overridable hook. The popup closes by the address it was opened
// with (element 0 of its opening data), or by its object's name without one.
//
// A popup derives as `class PageConfirmAdAddBait : public engine::ComponentT<
// PageConfirmAdAddBait, PageConfirmAd>` and overrides HandleOnClickConfirm (and,
// rarely, HandleOnClickCancel). The hooks run after the popup has closed (its
// object lives on to the end of the frame), so what they start (an ad and its
// reward) never finds the popup open; they touch the models, not the popup.
#pragma once
#include <memory>
#include <string>

#include "engine/ui/UI.h"
#include "framework/ui/BaseScriptPopup.h"

namespace game {

class PageConfirmAd : public engine::ComponentT<PageConfirmAd, BaseScriptPopup> {
public:
    // Set on the template.
    engine::Ref<engine::Button> btnConfirm, btnCancel;
    // The popup's own address, from the opening data; empty when it had none.
    std::string path;

    // Keeps data[0] as `path` when it is a string.
    void Init(ObjArray* data) override;
    void OnShow() override;
    void OnHide() override;

    virtual void HandleOnClickConfirm() {}
    virtual void HandleOnClickCancel() {}

    void OnClickConfirm();
    void OnClickCancel();
    // ClosePopup(path), or OnClickClose without a path.
    void CloseSelf();

    // Lays out a message popup on `root`, whose page component is `page`: a paper
    // panel "panel" with the label "panel/content" (showing `messageKey`'s text, or
    // empty for a text set later), the buttons "confirm" and, when `withCancel`,
    // "cancel", and a close button. Returns the label.
    static engine::Text* BuildPanel(engine::GameObject& root, PageConfirmAd& page, const std::string& messageKey,
                                    bool withCancel = true);

    void OnCloned(engine::CloneContext& ctx) override {
        ctx.Remap(btnConfirm);
        ctx.Remap(btnCancel);
    }
};

}  // namespace game
