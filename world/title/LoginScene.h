// The content of the title scene "Login": the title canvas (background, logo, age-rating
// badge, the title buttons with their language labels, the error text, the settings
// panel with the backup-restore and confirm panels it holds, the credits panel, the
// opening sequence and the transition), the popup layers tagged "pageLayer",
// "lowTipLayer" (with the dimming image) and "GuideLayer", the controller `Login`, the
// decoration id generator, the font manager, and the kept AudioManager when none exists
// yet.
//
// Object names the game and its tests rely on: "UI" (the canvas), "btnGroup",
// "btnStart", "btnExit", "btnSetting", "btnCredits", "btnQuestionnaire", "btnPedia",
// "logo", "cadpa", "errorText", "pageSetting" (with "btnRecoveryBackup",
// "RecoveryBackupFileView", "ResetConfirm" and "WindowedConfirm"), "pageCredits",
// "Opening"/"openingAnim", "anim", "PageLayer", "LowTipLayer", "GuideLayer", "Login".
#pragma once

namespace engine {
class Scene;
}

namespace game {

class Login;

// Builds the title scene's objects into the scene being loaded.
void BuildLoginScene(engine::Scene& scene);

// The controller of the loaded title scene (null when none).
Login* FindLogin();

}  // namespace game
