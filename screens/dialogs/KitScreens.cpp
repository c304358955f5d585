// Registers the templates of the clock and forecast tips, the ad error and the gold exchange.
#include "screens/ScreenRegistry.h"

namespace game {

void RegisterKitScreens() {}

}  // namespace game
