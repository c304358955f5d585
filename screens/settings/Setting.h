// The title screen's settings panel: the shared settings controls, the window-mode
// buttons (desktop platforms only; full screen or a window), the back button that
// hides the panel, the reset through the title's own confirmation panel and the
// recover button that shows the backup-restore panel. Shown and hidden by
// activating its object; its controls take the model's values on the first showing.
#pragma once
#include "engine/core/Object.h"
#include "screens/settings/SettingScreen.h"

namespace game {

class LoginSettingConfirm;
class RecoveryBackupFileView;

class Setting : public engine::ComponentT<Setting, SettingScreen<engine::Component>> {
public:
    engine::Ref<engine::Button> btnBack;
    engine::Ref<engine::GameObject> windowBtnGroupObj;
    engine::Ref<engine::Button> btnFullScreen, btnWindowed;  // in windowBtnGroupObj
    engine::Ref<LoginSettingConfirm> resetSettingConfirm;
    engine::Ref<RecoveryBackupFileView> m_recoveryBackupFileView;

    void OnClickBtnReSet() override;
    void OnClickBtnRecover() override;
    void OnClickBtnBack();
    void OnClickBtnFullScreen();
    void OnClickBtnWindowed();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override { FillFromModel(); }
    void OnCloned(engine::CloneContext& ctx) override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace game
