// Registers the templates of the basket, the auto-sell popup, the hand-in page and the offline catches.
#include "screens/ScreenRegistry.h"

namespace game {

void RegisterBasketScreens() {}

}  // namespace game
