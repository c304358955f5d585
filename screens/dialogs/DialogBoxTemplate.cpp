#include "framework/ui/PrefabPaths.h"
#include "screens/dialogs/DialogBox.h"
#include "screens/dialogs/DialogCommon.h"
#include "screens/widgets/UiKit.h"

namespace game {

std::unique_ptr<engine::GameObject> DialogBox::BuildTemplate() {
    auto root = UiKit::PopupRoot("DialogBox");
    auto* box = root->AddComponent<DialogBox>();
    DialogCommon::Bubble bubble = DialogCommon::BuildBubble(root->transform());
    box->mainRoot = bubble.mainRoot;
    box->targetName = bubble.name;
    box->text = bubble.text;
    box->sign = bubble.sign;
    box->btnNextDialog = bubble.next;
    box->favorabilityContent = bubble.favorability;
    return root;
}

}  // namespace game
