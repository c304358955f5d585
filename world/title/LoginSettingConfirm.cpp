/*
 * Runs two confirm panels that work in opposite ways: one sends its event when the player
 * confirms, the other when the player cancels or lets the countdown run out. Both bind their
 * buttons on enable, unbind the same handlers on disable, and close by deactivating their object.
 * `Init` sets the event in each; in the waiting panel it also starts the countdown, which ends in
 * the cancel path.
 */
#include "world/title/LoginSettingConfirm.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "world/title/ButtonBinding.h"
#include "framework/config/TextKeys.h"

namespace game {

// ---- LoginSettingConfirm ----

void LoginSettingConfirm::Init(EventType _eventType, const std::string& _infoText) {
    eventType = _eventType;
    if (!_infoText.empty() && infoText) infoText->SetText(_infoText);
}

void LoginSettingConfirm::OnEnable() {
    BindClick(btnConfirm, this, &LoginSettingConfirm::OnClickConfirm);
    BindClick(btnCancel, this, &LoginSettingConfirm::Hide);
    BindClick(btnBack, this, &LoginSettingConfirm::Hide);
}

void LoginSettingConfirm::OnDisable() {
    UnbindClick(btnConfirm, this, &LoginSettingConfirm::OnClickConfirm);
    UnbindClick(btnCancel, this, &LoginSettingConfirm::Hide);
    UnbindClick(btnBack, this, &LoginSettingConfirm::Hide);
}

void LoginSettingConfirm::OnClickConfirm() {
    // The panel is set inactive before the event goes out; with event value 0 it just closes.
    Hide();
    if (static_cast<int32_t>(eventType) != 0) Main::evtMgr()->Send(eventType);
}

void LoginSettingConfirm::Hide() { gameObject()->SetActive(false); }

void LoginSettingConfirm::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(btnConfirm);
    ctx.Remap(btnCancel);
    ctx.Remap(btnBack);
    ctx.Remap(infoText);
}

// ---- LoginSettingConfirmWait ----

void LoginSettingConfirmWait::OnEnable() {
    // Confirming only hides the panel: no event goes out, so the change stays.
    BindClick(btnConfirm, this, &LoginSettingConfirmWait::Hide);
    BindClick(btnCancel, this, &LoginSettingConfirmWait::OnClickCancel);
    BindClick(btnBack, this, &LoginSettingConfirmWait::OnClickCancel);
    // Refilled on each enabling, so a reopened panel starts from 15 again.
    waitTime = kWaitSeconds;
}

void LoginSettingConfirmWait::OnDisable() {
    UnbindClick(btnConfirm, this, &LoginSettingConfirmWait::Hide);
    UnbindClick(btnCancel, this, &LoginSettingConfirmWait::OnClickCancel);
    UnbindClick(btnBack, this, &LoginSettingConfirmWait::OnClickCancel);
}

void LoginSettingConfirmWait::Init() {
    eventType = EventType::OnSecondaryConfirmWindowed;
    StartRoutine(Countdown());
}

engine::Routine LoginSettingConfirmWait::Countdown() {
    ShowWaitText();
    // Shows 15 at once, then 14 after one second; the fifteenth tick brings `waitTime` to 0 and
    // takes the cancel button's path.
    while (true) {
        co_await engine::Seconds{1.0f};
        waitTime -= 1;
        if (waitTime <= 0) OnClickCancel();
        ShowWaitText();
    }
}

void LoginSettingConfirmWait::ShowWaitText() {
    if (!confirmText) return;
    // Without a text for the key the label is empty and only the number shows, as in "( 15 )".
    const std::string label = Main::config()->Fg_language()->GetLanguageText(std::string(TextKey("L_990404"))).value_or("");
    confirmText->SetText(label + fmt::format("( {0} )", waitTime));
}

void LoginSettingConfirmWait::OnClickCancel() {
    Main::evtMgr()->Send(eventType);
    Hide();
}

void LoginSettingConfirmWait::Hide() { gameObject()->SetActive(false); }

void LoginSettingConfirmWait::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(btnConfirm);
    ctx.Remap(btnCancel);
    ctx.Remap(btnBack);
    ctx.Remap(confirmText);
}

}  // namespace game
