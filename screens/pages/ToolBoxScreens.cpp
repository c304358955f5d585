// Registers the templates of the tool box, the use-item popup and the catalogue.
#include "screens/ScreenRegistry.h"

namespace game {

void RegisterToolBoxScreens() {}

}  // namespace game
