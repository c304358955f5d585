/*
 * Connects the panel's widgets to a BackupRestore: enabling the panel lists the backups, OK passes
 * the chosen index to Restore, and disabling it ends the listing.
 */
#include "framework/save/RecoveryBackupFileView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "world/title/ButtonBinding.h"

namespace game {

void RecoveryBackupFileView::Awake() {
    BindClick(m_okFixBtn, this, &RecoveryBackupFileView::OnClickOk);
    BindClick(m_cancelFixBtn, this, &RecoveryBackupFileView::Hide);
}

void RecoveryBackupFileView::OnDestroy() {
    UnbindClick(m_okFixBtn, this, &RecoveryBackupFileView::OnClickOk);
    UnbindClick(m_cancelFixBtn, this, &RecoveryBackupFileView::Hide);
}

void RecoveryBackupFileView::OnEnable() {
    engine::Dropdown* dropdown = m_dropdownFix.get();
    if (dropdown) dropdown->ClearOptions();
    // OnShow has to run before OptionTexts is asked for the entries. The old options are cleared
    // first, so reopening the panel does not list them twice.
    m_restore.OnShow();
    if (dropdown) dropdown->AddOptions(m_restore.OptionTexts());
}

void RecoveryBackupFileView::OnDisable() { m_restore.OnHide(); }

void RecoveryBackupFileView::OnClickOk() {
    const engine::Dropdown* dropdown = m_dropdownFix.get();
    // When Restore reports failure the panel stays open and onRestored is not run.
    if (!dropdown || !m_restore.Restore(dropdown->value())) return;
    Hide();
    if (onRestored) onRestored();
}

void RecoveryBackupFileView::Hide() { gameObject()->SetActive(false); }

void RecoveryBackupFileView::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(m_okFixBtn);
    ctx.Remap(m_cancelFixBtn);
    ctx.Remap(m_dropdownFix);
}

}  // namespace game
