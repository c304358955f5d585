// Registers the templates of the desktop store dialog.
#include "screens/ScreenRegistry.h"

namespace game {

void RegisterPaymentScreens() {}

}  // namespace game
