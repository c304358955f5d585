/*
 * Ties a popup's close buttons to its visible time. Showing walks the popup's own tree for buttons
 * with the close tag, adds OnClickClose to them and then plays the opening sound if one is named;
 * hiding walks the tree again with the same tag and takes the handler off, so a button must keep
 * its tag while the popup is shown.
 */
#include "framework/ui/BaseScriptPopup.h"

#include "engine/ui/Button.h"
#include "framework/config/Consts.h"
#include "framework/core/Main.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/PopManager.h"

namespace game {

void BaseScriptPopup::OnShow() {
    AddListenerWithTag(transform(), Consts::Instance()->TAG_BTN_CLOSE);
    if (!soundName.empty())
        if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(soundName, false, false);
}

void BaseScriptPopup::OnHide() { RemoveListenerWithTag(transform(), Consts::Instance()->TAG_BTN_CLOSE); }

// Works for pages because PopManager::LoadPopupFinish names the page object after its address; a
// renamed page would no longer be found by ClosePopup.
void BaseScriptPopup::OnClickClose() { Main::popMgr()->ClosePopup(gameObject()->name()); }

void BaseScriptPopup::AddListenerWithTag(engine::Transform* tran, const std::string& tag) {
    if (!tran) return;
    tran->gameObject()->ForEachInTree([&](engine::GameObject& g) {
        if (!g.CompareTag(tag)) return;
        if (auto* button = g.GetComponent<engine::Button>()) button->onClick.AddListener(this, &BaseScriptPopup::OnClickClose);
    });
}

void BaseScriptPopup::RemoveListenerWithTag(engine::Transform* tran, const std::string& tag) {
    if (!tran) return;
    tran->gameObject()->ForEachInTree([&](engine::GameObject& g) {
        if (!g.CompareTag(tag)) return;
        if (auto* button = g.GetComponent<engine::Button>())
            button->onClick.RemoveListener(this, &BaseScriptPopup::OnClickClose);
    });
}

}  // namespace game
