// Registers the templates of the tool box, the use-item popup and the catalogue.
#include "engine/core/Templates.h"
#include "framework/core/Main.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/ScreenRegistry.h"
#include "screens/pages/PageCataLog.h"
#include "screens/pages/PageToolBox.h"
#include "screens/pages/PageUseItem.h"

namespace game {

void RegisterToolBoxScreens() {
    const PrefabPaths& paths = *Main::prefabPaths();
    engine::Templates::Register(paths.PageToolBox, &PageToolBox::BuildTemplate);
    engine::Templates::Register(paths.PageUseItem, &PageUseItem::BuildTemplate);
    engine::Templates::Register(paths.PageCataLog, &PageCataLog::BuildTemplate);
}

}  // namespace game
