// Registers the templates of the basket, the auto-sell popup, the hand-in page and the offline catches.
#include "engine/core/Templates.h"
#include "framework/core/Main.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/ScreenRegistry.h"
#include "screens/pages/AutoSellingSetting.h"
#include "screens/pages/PageCommit.h"
#include "screens/pages/PageFishBasket.h"
#include "screens/pages/PageOfflineFishing.h"

namespace game {

void RegisterBasketScreens() {
    const PrefabPaths& paths = *Main::prefabPaths();
    engine::Templates::Register(paths.PageFishBasket, &PageFishBasket::BuildTemplate);
    engine::Templates::Register(paths.AutoSellingSetting, &AutoSellingSetting::BuildTemplate);
    engine::Templates::Register(paths.PageCommit, &PageCommit::BuildTemplate);
    engine::Templates::Register(paths.PageOfflineFishing, &PageOfflineFishing::BuildTemplate);
}

}  // namespace game
