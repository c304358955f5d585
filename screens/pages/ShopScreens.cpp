// Registers the templates of the merchant shop, the buy popup, the auto-purchase popup, the
// diamond store and its ad-for-diamonds offer.
#include "engine/core/Templates.h"
#include "framework/core/Main.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/ScreenRegistry.h"
#include "screens/dialogs/PageConfirmAdAddDiamond.h"
#include "screens/pages/AutoPurchasingSetting.h"
#include "screens/pages/PageBuy.h"
#include "screens/pages/PageShop.h"
#include "screens/pages/PageStore.h"

namespace game {

void RegisterShopScreens() {
    const PrefabPaths& paths = *Main::prefabPaths();
    engine::Templates::Register(paths.PageShop, &PageShop::BuildTemplate);
    engine::Templates::Register(paths.PageBuy, &PageBuy::BuildTemplate);
    engine::Templates::Register(paths.AutoPurchasingSetting, &AutoPurchasingSetting::BuildTemplate);
    engine::Templates::Register(paths.PageStore, &PageStore::BuildTemplate);
    engine::Templates::Register(paths.PageConfirmAdAddDiamond, &PageConfirmAdAddDiamond::BuildTemplate);
}

}  // namespace game
