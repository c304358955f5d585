/*
 * Builds the talk bubble's template from the common frame alone, binding its name, text and click
 * area to DialogBox's members.
 */
#include "framework/ui/PrefabPaths.h"
#include "screens/dialogs/DialogBox.h"
#include "screens/dialogs/DialogCommon.h"
#include "screens/widgets/UiKit.h"

namespace game {

std::unique_ptr<engine::GameObject> DialogBox::BuildTemplate() {
    auto root = UiKit::PopupRoot("DialogBox");
    DialogCommon::BuildFrame(*root, &DialogBox::targetName, &DialogBox::text, &DialogBox::btnNextDialog);
    return root;
}

}  // namespace game
