// Registers the templates of the tank transfer page, the upgrades and the map, and
// gives the tank popup its decoration panel.
#include "engine/core/Templates.h"
#include "framework/core/Main.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/ScreenRegistry.h"
#include "screens/pages/PageFishTank.h"
#include "screens/pages/PageMap.h"
#include "screens/pages/PageTankDecoration.h"
#include "screens/pages/PageUpgrade.h"
#include "world/tank/TankTemplates.h"

namespace game {

void RegisterTankScreens() {
    const PrefabPaths& paths = *Main::prefabPaths();
    engine::Templates::Register(paths.PagefishTank, &PageFishTank::BuildTemplate);
    engine::Templates::Register(paths.PageUpgrade, &PageUpgrade::BuildTemplate);
    engine::Templates::Register(paths.PageMap, &PageMap::BuildTemplate);
    // The tank template is built on first use, after this.
    SetTankDecorationPageBuilder(&PageTankDecoration::Build);
}

}  // namespace game
