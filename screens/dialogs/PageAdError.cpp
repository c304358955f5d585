/*
 * Puts a caller's finished message into the base popup, built with an empty key so that Init can
 * fill the plain label.
 */
#include "screens/dialogs/PageAdError.h"

#include "screens/widgets/UiKit.h"

namespace game {

void PageAdError::Init(ObjArray* data) {
    PageConfirmAd::Init(data);
    if (content) content->SetText(ArgOr<std::string>(data, 1));
}

std::unique_ptr<engine::GameObject> PageAdError::BuildTemplate() {
    auto root = UiKit::PopupRoot("PageAdError");
    auto* page = root->AddComponent<PageAdError>();
    page->content = PageConfirmAd::BuildPanel(*root, *page, "", false);
    return root;
}

}  // namespace game
