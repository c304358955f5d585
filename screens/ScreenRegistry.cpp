/*
 * Runs the registration of each screen group in turn; a new group needs its call here.
 */
#include "screens/ScreenRegistry.h"

namespace game {

void RegisterAllScreens() {
    RegisterFirstScreens();
    RegisterKitScreens();
    RegisterBasketScreens();
    RegisterTankScreens();
    RegisterShopScreens();
    RegisterToolBoxScreens();
    RegisterSettingsScreens();
    RegisterAdScreens();
    RegisterPaymentScreens();
}

}  // namespace game
