// The backup-restore panel: while shown, its drop-down lists the newest complete
// backups; OK puts the chosen one back in place of the progress files and hides the
// panel, Cancel hides it. Showing and hiding its object drives it.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/save/BackupRestore.h"

namespace engine {
class Button;
class Dropdown;
}  // namespace engine

namespace game {

class RecoveryBackupFileView : public engine::ComponentT<RecoveryBackupFileView> {
public:
    static constexpr int TAKE_MAX = BackupRestore::TAKE_MAX;

    engine::Ref<engine::Button> m_okFixBtn;
    engine::Ref<engine::Button> m_cancelFixBtn;
    engine::Ref<engine::Dropdown> m_dropdownFix;
    // Run after a restore, once the panel is hidden (the in-game pages go back to the
    // title screen there, without saving).
    std::function<void()> onRestored;

    // The listed backup folders while shown (absent while hidden).
    const std::optional<std::vector<std::string>>& backupDirs() const { return m_restore.backupDirs(); }

    // Restores the folder chosen in the drop-down; nothing when none is listed there.
    void OnClickOk();
    void Hide();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(engine::CloneContext& ctx) override;
    bool WantsUpdate() const override { return false; }

private:
    BackupRestore m_restore;
};

}  // namespace game
