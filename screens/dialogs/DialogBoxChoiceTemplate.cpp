#include "screens/dialogs/DialogBoxChoice.h"
#include "screens/dialogs/DialogCommon.h"
#include "screens/widgets/UiKit.h"

namespace game {

std::unique_ptr<engine::GameObject> DialogBoxChoice::BuildTemplate() {
    auto root = UiKit::PopupRoot("DialogBoxChoice");
    auto* box = root->AddComponent<DialogBoxChoice>();
    DialogCommon::Bubble bubble = DialogCommon::BuildBubble(root->transform());
    box->mainRoot = bubble.mainRoot;
    box->npcName = bubble.name;
    box->dialogText = bubble.text;
    box->sign = bubble.sign;
    box->btnNext = bubble.next;
    box->favorabilityContent = bubble.favorability;
    box->btnSubmit = UiKit::KitButton(bubble.mainRoot, "btnSubmit", {-110, -134}, {190, 56}, "green", "");
    box->btnNotSubmit = UiKit::KitButton(bubble.mainRoot, "btnNotSubmit", {110, -134}, {190, 56}, "grey", "");
    box->btnSubmit->gameObject()->SetActive(false);
    box->btnNotSubmit->gameObject()->SetActive(false);
    return root;
}

}  // namespace game
