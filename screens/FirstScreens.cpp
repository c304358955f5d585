/*
 * Hands the engine's template registry one builder function for each of seven prefab addresses.
 * Only the function's address is passed, so no page is built at this point.
 */
#include "screens/ScreenRegistry.h"

#include "engine/core/Templates.h"
#include "framework/core/Main.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/dialogs/DialogBox.h"
#include "screens/dialogs/DialogBoxChoice.h"
#include "screens/dialogs/FishTips.h"
#include "screens/dialogs/PageNetworkError.h"
#include "screens/dialogs/PageWishlist.h"
#include "screens/dialogs/UnlockFishTips.h"
#include "screens/pages/PageGuide.h"

namespace game {

void RegisterFirstScreens() {
    // The addresses come from Main's PrefabPaths and the pointer is dereferenced unchecked, so
    // Main must already hold them when this runs.
    const PrefabPaths& paths = *Main::prefabPaths();
    engine::Templates::Register(paths.PageGuide, &PageGuide::BuildTemplate);
    engine::Templates::Register(paths.FishTips, &FishTips::BuildTemplate);
    engine::Templates::Register(paths.UnlockFishTips, &UnlockFishTips::BuildTemplate);
    engine::Templates::Register(paths.DialogBox, &DialogBox::BuildTemplate);
    engine::Templates::Register(paths.DialogBoxChoice, &DialogBoxChoice::BuildTemplate);
    engine::Templates::Register(paths.PageNetworkError, &PageNetworkError::BuildTemplate);
    engine::Templates::Register(paths.PageWishlist, &PageWishlist::BuildTemplate);
}

}  // namespace game
