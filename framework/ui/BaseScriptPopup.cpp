#include "framework/ui/BaseScriptPopup.h"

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

void BaseScriptPopup::OnClickClose() { Main::popMgr()->ClosePopup(gameObject()->name()); }

void BaseScriptPopup::AddListenerWithTag(engine::Transform*, const std::string&) {}

void BaseScriptPopup::RemoveListenerWithTag(engine::Transform*, const std::string&) {}

}  // namespace game
