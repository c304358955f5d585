/*
 * Turns a button press into a request to the platform to open a link. BuildTemplate creates the
 * button, OnShow and OnHide attach and detach its listener, and the link is put together anew at
 * each press.
 */
#include "screens/dialogs/PageWishlist.h"

#include "engine/platform/Platform.h"
#include "screens/widgets/UiKit.h"

namespace game {

void PageWishlist::OnShow() {
    BaseScriptPopup::OnShow();
    if (button) button->onClick.AddListener(this, &PageWishlist::AddWishlist);
}

void PageWishlist::OnHide() {
    BaseScriptPopup::OnHide();
    if (button) button->onClick.RemoveListener(this, &PageWishlist::AddWishlist);
}

// Plain joining, scheme first and query last: no separator or escaping is added, so the page
// address must end where the query's question mark can follow.
std::string PageWishlist::WishlistLink() { return storeClientScheme + storePageUrl + kQuery; }

void PageWishlist::AddWishlist() { engine::Platform::OpenURL(WishlistLink()); }

std::unique_ptr<engine::GameObject> PageWishlist::BuildTemplate() {
    using engine::TextAnchor;
    auto root = UiKit::PopupRoot("PageWishlist");
    auto* page = root->AddComponent<PageWishlist>();
    engine::Transform* panel = UiKit::Panel(root->transform(), "panel", {0, 0}, {640, 360}, "panel_paper")->transform();
    UiKit::KeyLabel(panel, "message", {0, 50}, {540, 180}, kMessageKey, 26, TextAnchor::MiddleCenter);
    page->button = UiKit::KitButton(panel, "wishlist", {0, -116}, {300, 64}, "orange", kButtonKey);
    UiKit::CloseButton(panel, {290, 150});
    return root;
}

}  // namespace game
