// Registers the templates of the ad offers.
#include "engine/core/Templates.h"
#include "framework/core/Main.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/ScreenRegistry.h"
#include "screens/dialogs/AdOffers.h"
#include "screens/dialogs/PageConfirmAdOfflineReward.h"

namespace game {

// Ties each ad popup's prefab path to the function that builds its template. Only function
// pointers are handed over, so no popup is built here. Main::prefabPaths() is dereferenced at once
// and must be available before this runs; a further ad popup needs its own line here.
void RegisterAdScreens() {
    const PrefabPaths& paths = *Main::prefabPaths();
    engine::Templates::Register(paths.PageConfirmAdAddBait, &PageConfirmAdAddBait::BuildTemplate);
    engine::Templates::Register(paths.PageConfirmAdShopRefresh, &PageConfirmAdShopRefresh::BuildTemplate);
    engine::Templates::Register(paths.PageConfirmAdNpcRefresh, &PageConfirmAdNpcRefresh::BuildTemplate);
    engine::Templates::Register(paths.PageConfirmAdMiniGame, &PageConfirmAdMiniGame::BuildTemplate);
    engine::Templates::Register(paths.PageConfirmAdRVSupply, &PageConfirmAdRvSupply::BuildTemplate);
    engine::Templates::Register(paths.PageConfirmAdOfflineReward, &PageConfirmAdOfflineReward::BuildTemplate);
}

}  // namespace game
