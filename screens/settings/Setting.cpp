/*
 * Connects the title panel's own buttons to their actions and leaves the shared controls to
 * SettingScreen. Enabling the object binds everything and disabling it unbinds the same set, so a
 * handler added to one side needs its counterpart on the other. Missing panels are skipped without
 * a message.
 */
#include "screens/settings/Setting.h"

#include "engine/platform/Platform.h"
#include "engine/render/WindowControl.h"
#include "framework/config/TextKeys.h"
#include "framework/save/RecoveryBackupFileView.h"
#include "screens/widgets/ScreenTexts.h"
#include "world/title/ButtonBinding.h"
#include "world/title/LoginSettingConfirm.h"

namespace game {
namespace {
bool OnPhone() {
    const std::string platform = engine::Platform::PlatformName();
    return platform == "Android" || platform == "IPhonePlayer";
}

}  // namespace

void Setting::OnEnable() {
    if (windowBtnGroupObj) windowBtnGroupObj->SetActive(!OnPhone());
    BindControls(true);
    BindClick(btnBack, this, &Setting::OnClickBtnBack);
    BindClick(btnFullScreen, this, &Setting::OnClickBtnFullScreen);
    BindClick(btnWindowed, this, &Setting::OnClickBtnWindowed);
}

void Setting::OnDisable() {
    BindControls(false);
    UnbindClick(btnBack, this, &Setting::OnClickBtnBack);
    UnbindClick(btnFullScreen, this, &Setting::OnClickBtnFullScreen);
    UnbindClick(btnWindowed, this, &Setting::OnClickBtnWindowed);
}

// Nothing is reset here. The panel is given the event type that BindControls listens for, and
// ReSetGame runs when that event arrives.
void Setting::OnClickBtnReSet() {
    if (!resetSettingConfirm) return;
    resetSettingConfirm->gameObject()->SetActive(true);
    resetSettingConfirm->Init(EventType::OnSecondaryConfirmReSetGame, ScreenTexts::Translate(TextKey("L_990402")));
}

void Setting::OnClickBtnRecover() {
    if (m_recoveryBackupFileView) m_recoveryBackupFileView->gameObject()->SetActive(true);
}

void Setting::OnClickBtnBack() { gameObject()->SetActive(false); }
void Setting::OnClickBtnFullScreen() { engine::WindowControl::Current().SetFullscreen(true); }
void Setting::OnClickBtnWindowed() { engine::WindowControl::Current().SetFullscreen(false); }

// A reference added to this class needs a line here, or it is not remapped when the panel is
// cloned; RemapControls covers the inherited ones.
void Setting::OnCloned(engine::CloneContext& ctx) {
    RemapControls(ctx);
    ctx.Remap(btnBack);
    ctx.Remap(windowBtnGroupObj);
    ctx.Remap(btnFullScreen);
    ctx.Remap(btnWindowed);
    ctx.Remap(resetSettingConfirm);
    ctx.Remap(m_recoveryBackupFileView);
}

}  // namespace game
