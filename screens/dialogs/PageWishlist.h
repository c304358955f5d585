// The wish-list popup of the camp's newspaper: its button opens the game's page
// on the desktop store (through the store client's open-URL scheme, with the
// query "?utm_source=game&utm_medium=home"); the popup stays open until one of
// its close buttons is pressed. A page at PrefabPaths::PageWishlist, no data.
#pragma once
#include <memory>
#include <string>

#include "engine/ui/UI.h"
#include "framework/ui/BaseScriptPopup.h"
#include "framework/config/TextKeys.h"

namespace game {

class PageWishlist : public engine::ComponentT<PageWishlist, BaseScriptPopup> {
public:
    static constexpr const char* kMessageKey = TextKey("L_990932");
    static constexpr const char* kButtonKey = TextKey("L_990933");
    static constexpr const char* kQuery = "?utm_source=game&utm_medium=home";

    // Build settings: the store client's scheme and the product page's address.
    static inline std::string storeClientScheme = "storeclient://openurl/";
    static inline std::string storePageUrl = "https://store.example.com/app/pebblecast/";

    engine::Ref<engine::Button> button;  // set on the template

    void OnShow() override;
    void OnHide() override;
    void AddWishlist();
    // The link the button opens.
    static std::string WishlistLink();

    static std::unique_ptr<engine::GameObject> BuildTemplate();
    void OnCloned(engine::CloneContext& ctx) override { ctx.Remap(button); }
};

}  // namespace game
