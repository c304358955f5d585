// Registers the templates of the settings pages and the confirmation popups.
#include "engine/core/Templates.h"
#include "framework/config/TextKeys.h"
#include "framework/core/Main.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/ScreenRegistry.h"
#include "screens/dialogs/SettingConfirm.h"
#include "screens/settings/PageSetting.h"

namespace game {

// Main's prefab paths must exist before this runs, since the pointer is dereferenced at once.
// Builders are registered as functions, not as finished objects. The lambdas are there because
// SettingConfirmCustom::BuildTemplate takes arguments: one class serves two templates, told apart
// by object name and text key.
void RegisterSettingsScreens() {
    const PrefabPaths& paths = *Main::prefabPaths();
    engine::Templates::Register(paths.PageSetting, &PageSetting::BuildTemplate);
    engine::Templates::Register(paths.SettingConfirm, &SettingConfirm::BuildTemplate);
    engine::Templates::Register(PageSetting::kSaveFolderNotice,
                                [] { return SettingConfirmCustom::BuildTemplate("SettingConfirmSave", TextKey("L_990958")); });
    engine::Templates::Register(kSettingConfirmCustom,
                                [] { return SettingConfirmCustom::BuildTemplate("SettingConfirmCustom", ""); });
    engine::Templates::Register(kSettingConfirmWait, &SettingConfirmWait::BuildTemplate);
}

}  // namespace game
