// Registers the templates of the settings pages and the confirmation popups.
#include "screens/ScreenRegistry.h"

namespace game {

void RegisterSettingsScreens() {}

}  // namespace game
