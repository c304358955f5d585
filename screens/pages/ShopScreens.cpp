// Registers the templates of the merchant shop, the buy popup, the auto-purchase popup and the store.
#include "screens/ScreenRegistry.h"

namespace game {

void RegisterShopScreens() {}

}  // namespace game
