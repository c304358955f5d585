// Registers the templates of the tank transfer page, the decoration editor, the upgrades and the map.
#include "screens/ScreenRegistry.h"

namespace game {

void RegisterTankScreens() {}

}  // namespace game
