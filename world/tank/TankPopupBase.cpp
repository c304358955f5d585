/*
 * Wires the popup's close buttons while it is shown: OnShow adds a click listener to the buttons
 * carrying the close tag, and OnHide removes the same listeners by their ids, so repeated showing
 * does not stack them up.
 */
#include "world/tank/TankPopupBase.h"

#include "engine/ui/Button.h"
#include "framework/config/Consts.h"
#include "world/tank/TankLinks.h"

namespace game {

void TankPopupBase::OnShow() {
    const std::string& tag = Consts::Instance()->TAG_BTN_CLOSE;
    for (auto* button : gameObject()->GetComponentsInChildren<engine::Button>(true))
        if (button->gameObject()->CompareTag(tag))
            closeListeners_.emplace_back(button, button->onClick.AddListener([this] { OnClickClose(); }));
}

void TankPopupBase::OnHide() {
    // A button may have been destroyed since OnShow, hence the test.
    for (auto& [button, id] : closeListeners_)
        if (button) button->onClick.RemoveListener(id);
    closeListeners_.clear();
}

void TankPopupBase::OnClickClose() { TankLinks::ClosePopup(gameObject()->name()); }

}  // namespace game
