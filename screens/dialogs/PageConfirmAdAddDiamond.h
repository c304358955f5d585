// The diamond store's ad-for-diamonds offer: its label shows the rewards had today
// against the daily limit, and confirm (after the popup has closed) runs the store's
// action, which plays the ad and grants the diamonds. A page at
// PrefabPaths::PageConfirmAdAddDiamond, opened with [its own address, PopupAction,
// rewards today, daily limit]; with fewer elements the label stays as authored.
#pragma once
#include <memory>

#include "framework/config/TextKeys.h"
#include "screens/dialogs/PageConfirmAd.h"
#include "screens/dialogs/PopupAction.h"

namespace game {

class PageConfirmAdAddDiamond : public engine::ComponentT<PageConfirmAdAddDiamond, PageConfirmAd> {
public:
    static constexpr const char* kMessageKey = TextKey("L_991160");

    engine::Ref<engine::Text> content;  // set on the template
    PopupAction m_onConfirm;

    void Init(ObjArray* data) override;
    void HandleOnClickConfirm() override;

    static std::unique_ptr<engine::GameObject> BuildTemplate();
    void OnCloned(engine::CloneContext& ctx) override {
        PageConfirmAd::OnCloned(ctx);
        ctx.Remap(content);
    }
};

}  // namespace game
