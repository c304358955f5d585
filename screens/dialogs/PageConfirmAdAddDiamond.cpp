/*
 * Adds a daily counter to the message of an ad offer and keeps the caller's action until the
 * base's confirm handler, having closed the popup, runs the hook.
 */
#include "screens/dialogs/PageConfirmAdAddDiamond.h"

#include "screens/widgets/UiKit.h"

namespace game {

void PageConfirmAdAddDiamond::Init(ObjArray* data) {
    PageConfirmAd::Init(data);
    m_onConfirm = ActionAt(data, 1);
    // The action is already stored, so confirm works even when the counts are absent.
    if (!content || !data || data->size() < 4) return;
    const int* today = ArgPtr<int>(data, 2);
    const int* limit = ArgPtr<int>(data, 3);
    if (!today || !limit) return;
    // Counts of 2 and 5 append " (2/5)".
    content->SetText(content->GetText() + " (" + std::to_string(*today) + "/" + std::to_string(*limit) + ")");
}

void PageConfirmAdAddDiamond::HandleOnClickConfirm() {
    // The local copy keeps the callable alive even if running it replaces m_onConfirm.
    PopupAction action = m_onConfirm;
    if (action) action();
}

std::unique_ptr<engine::GameObject> PageConfirmAdAddDiamond::BuildTemplate() {
    auto root = UiKit::PopupRoot("PageConfirmAdAddDiamond");
    auto* page = root->AddComponent<PageConfirmAdAddDiamond>();
    page->content = PageConfirmAd::BuildPanel(*root, *page, kMessageKey);
    UiKit::Picture(page->content->transform()->parent(), "video", {0, 120}, {64, 64}, "Assets/Images/UI/Icons/icon_video.png");
    return root;
}

}  // namespace game
