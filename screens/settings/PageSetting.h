// The in-game settings popup, opened without data by the HUD's settings button and
// by Escape: the shared settings controls, the close-tips and background-mute
// toggles, the problem report, the chat-server link, and the recover button, which
// copies the save folder's path to the clipboard and opens the save-folder notice.
// Reset asks first (SettingConfirm with the reset event).
#pragma once
#include <memory>
#include <string>

#include "framework/ui/BaseScriptPopup.h"
#include "screens/settings/SettingScreen.h"

namespace game {

class PageSetting : public engine::ComponentT<PageSetting, SettingScreen<BaseScriptPopup>> {
public:
    // The notice opened by the recover button (not a PrefabPaths field).
    static constexpr const char* kSaveFolderNotice = "Assets/Prefabs/Pages/SettingConfirmSave.prefab";
    // The game's chat server.
    static constexpr const char* kDiscordInvite = "https://discord.gg/pbblcst7Qx";

    engine::Ref<engine::Toggle> closeTipsToggle, backgroundMute;
    engine::Ref<engine::Button> bugReport, Discord;

    void OnClickBtnReSet() override;
    void OnClickBtnRecover() override;
    void OnClickBtnDiscord();
    void OnCloseTips(bool on);
    void OnBackgroundMute(bool on);

    void OnShow() override;
    void OnHide() override;
    void OnFirstFrame() override { FillFromModel(); }
    void OnCloned(engine::CloneContext& ctx) override;

    static std::unique_ptr<engine::GameObject> BuildTemplate();

private:
    using Shared_t = SettingScreen<BaseScriptPopup>;
    Shared_t* Shared() { return this; }
};

}  // namespace game
