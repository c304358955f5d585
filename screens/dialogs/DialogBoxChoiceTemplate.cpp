/*
 * Builds the task bubble's template: a common frame plus two buttons below it, which start hidden
 * and unlabelled because ShowButton names them to suit the task.
 */
#include "screens/dialogs/DialogBoxChoice.h"
#include "screens/dialogs/DialogCommon.h"
#include "screens/widgets/UiKit.h"

namespace game {

std::unique_ptr<engine::GameObject> DialogBoxChoice::BuildTemplate() {
    auto root = UiKit::PopupRoot("DialogBoxChoice");
    auto* box = DialogCommon::BuildFrame(*root, &DialogBoxChoice::npcName, &DialogBoxChoice::dialogText,
                                         &DialogBoxChoice::btnNext);
    engine::RectTransform* mainRoot = box->mainRoot.get();
    // With its top at -106 the button stays just below the tail, which ends at -100.
    box->btnSubmit = UiKit::KitButton(mainRoot, "btnSubmit", {-110, -134}, {190, 56}, "green", "");
    box->btnNotSubmit = UiKit::KitButton(mainRoot, "btnNotSubmit", {110, -134}, {190, 56}, "grey", "");
    box->btnSubmit->gameObject()->SetActive(false);
    box->btnNotSubmit->gameObject()->SetActive(false);
    return root;
}

}  // namespace game
