// Registers the templates of the clock and forecast tips, the ad error and the gold exchange.
#include "engine/core/Templates.h"
#include "framework/core/Main.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/ScreenRegistry.h"
#include "screens/dialogs/PageAdError.h"
#include "screens/dialogs/PageConfirmExchangeGold.h"

namespace game {

void RegisterKitScreens() {
    const PrefabPaths& paths = *Main::prefabPaths();
    engine::Templates::Register(paths.PageAdError, &PageAdError::BuildTemplate);
    engine::Templates::Register(paths.PageConfirmExchangeGold, &PageConfirmExchangeGold::BuildTemplate);
}

}  // namespace game
