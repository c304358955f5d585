// Building the backup-restore panel into a settings page, for the title's settings
// panel and the in-game settings pages alike.
#pragma once

#include "framework/config/TextKeys.h"

namespace engine {
class Transform;
}

namespace game {

class RecoveryBackupFileView;

// The language key of the panel's title and of the buttons that show it.
inline constexpr const char* kRecoveryBackupTitleKey = TextKey("L_990940");

// A hidden paper panel "RecoveryBackupFileView" centred on `parent`: its title, the
// drop-down "dropdownFix" and the buttons "okFixBtn" (Confirm) and "cancelFixBtn" (Cancel).
RecoveryBackupFileView* BuildRecoveryBackupPanel(engine::Transform* parent);

}  // namespace game
