/*
 * Runs the settings page's own controls on top of those it shares through BindControls and
 * RemapControls. Showing copies the model into the toggles and then attaches listeners, hiding
 * detaches them, and in between each toggle writes straight to the settings model. The buttons
 * open a confirmation, copy the save folder's path or open the invite link.
 */
#include "screens/settings/PageSetting.h"

#include "engine/input/Clipboard.h"
#include "engine/platform/Platform.h"
#include "framework/config/TextKeys.h"
#include "framework/core/EventType.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/widgets/ScreenTexts.h"

namespace game {
namespace {
OtherSetting& Other() {
    SettingModel& s = Main::model()->settingModel;
    // Creates the block on first use, so callers can read or write through the reference without a
    // null check.
    if (!s.otherSetting) s.otherSetting = std::make_shared<OtherSetting>();
    return *s.otherSetting;
}
}  // namespace

void PageSetting::OnShow() {
    BaseScriptPopup::OnShow();
    // The toggles take the model's values before they listen: showing changes nothing.
    if (closeTipsToggle) closeTipsToggle->SetIsOnWithoutNotify(Other().closeTips);
    if (backgroundMute) backgroundMute->SetIsOnWithoutNotify(Other().backgroundMute);
    BindControls(true);
    if (closeTipsToggle) closeTipsToggle->onValueChanged.AddListener(this, &PageSetting::OnCloseTips);
    if (backgroundMute) backgroundMute->onValueChanged.AddListener(this, &PageSetting::OnBackgroundMute);
    // This listener belongs to the shared object, not to the page, so OnHide has to remove it with
    // that same target.
    if (bugReport) bugReport->onClick.AddListener(Shared(), &Shared_t::OnClickBtnReport);
    if (Discord) Discord->onClick.AddListener(this, &PageSetting::OnClickBtnDiscord);
}

void PageSetting::OnHide() {
    BaseScriptPopup::OnHide();
    BindControls(false);
    if (closeTipsToggle) closeTipsToggle->onValueChanged.RemoveListener(this, &PageSetting::OnCloseTips);
    if (backgroundMute) backgroundMute->onValueChanged.RemoveListener(this, &PageSetting::OnBackgroundMute);
    if (bugReport) bugReport->onClick.RemoveListener(Shared(), &Shared_t::OnClickBtnReport);
    if (Discord) Discord->onClick.RemoveListener(this, &PageSetting::OnClickBtnDiscord);
}

void PageSetting::OnCloseTips(bool on) { Other().closeTips = on; }
void PageSetting::OnBackgroundMute(bool on) { Other().backgroundMute = on; }

// Nothing is reset here: the popup receives the event type that stands for the reset and the
// translated question.
void PageSetting::OnClickBtnReSet() {
    Main::popMgr()->OpenPopup(Main::prefabPaths()->SettingConfirm,
                              ObjArray{EventType::OnSecondaryConfirmReSetGame, ScreenTexts::Translate(TextKey("L_990402"))});
}

void PageSetting::OnClickBtnRecover() {
    // The path is already on the clipboard when the notice opens.
    engine::Clipboard::SetText(engine::Platform::PersistentDataPath());
    Main::popMgr()->OpenPopup(kSaveFolderNotice);
}

void PageSetting::OnClickBtnDiscord() {
    // A link that cannot be opened leaves only a warning in the log.
    if (!engine::Platform::OpenURL(kDiscordInvite)) Log::Warning("打开链接失败：" + std::string(kDiscordInvite));
}

void PageSetting::OnCloned(engine::CloneContext& ctx) {
    // The shared controls are remapped by their own helper; those declared for this page follow
    // one by one, and a new one must be added here.
    RemapControls(ctx);
    ctx.Remap(closeTipsToggle);
    ctx.Remap(backgroundMute);
    ctx.Remap(bugReport);
    ctx.Remap(Discord);
}

}  // namespace game
