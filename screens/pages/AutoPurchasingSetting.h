// The auto-purchase settings popup: the merchant's automatic buying switched on or
// off, and what it buys (bait, the hour's decorations). It only edits the backpack's
// settings, whose switches buy at once when turned on. A page at
// PrefabPaths::AutoPurchasingSetting, opened by the merchant shop's switch buttons.
// (game::Framework::AutoPurchasingSetting is the settings it edits.)
#pragma once
#include <memory>

#include "engine/ui/Toggle.h"
#include "engine/ui/UI.h"
#include "framework/ui/BaseScriptPopup.h"

namespace game {

class AutoPurchasingSetting : public engine::ComponentT<AutoPurchasingSetting, BaseScriptPopup> {
public:
    // Set on the template. btnTurnOn is the face shown while buying is on.
    engine::Ref<engine::Toggle> bait, decor;
    engine::Ref<engine::Button> btnTurnOn, btnTurnOff;

    void OnShow() override;
    void OnHide() override;
    void OnClickBtnTurnOn();
    void OnClickBtnTurnOff();
    void OnClickBait(bool on);
    void OnClickDecor(bool on);

    static std::unique_ptr<engine::GameObject> BuildTemplate();
    void OnCloned(engine::CloneContext& ctx) override;

private:
    void ShowFace(bool on);
};

}  // namespace game
