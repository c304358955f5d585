// The one design of the two settings screens: the in-game popup's template and the
// controls of the title's settings panel, laid out in 1280 x 720 reference units.
#pragma once
#include <memory>

#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace game {

class LoginSettingConfirm;
class RecoveryBackupFileView;
class Setting;

// The language names of the language drop-down, option i for LanguageType i + 1.
extern const char* const kLanguageOptionNames[11];

// What the title's settings panel already holds.
struct TitleSettingParts {
    engine::Button* back = nullptr;                 // hides the panel
    engine::Button* recover = nullptr;              // shows the backup-restore panel
    LoginSettingConfirm* resetConfirm = nullptr;    // the reset's yes/no panel
    RecoveryBackupFileView* recovery = nullptr;     // the backup-restore panel
};

// Puts the Setting component with its controls on the title's settings panel `page`
// (an inactive object), around the parts it already holds.
Setting* BuildTitleSetting(engine::Transform* page, const TitleSettingParts& parts);

}  // namespace game
