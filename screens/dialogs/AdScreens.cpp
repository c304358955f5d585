// Registers the templates of the ad offers.
#include "screens/ScreenRegistry.h"

namespace game {

void RegisterAdScreens() {}

}  // namespace game
