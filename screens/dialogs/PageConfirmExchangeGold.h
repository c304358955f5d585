// The diamond store's question before it exchanges diamonds for gold: confirm closes
// it, then runs the exchange it was opened with; cancel only closes it.
// A page at PrefabPaths::PageConfirmExchangeGold, opened with [PopupAction or null].
#pragma once
#include <memory>

#include "framework/ui/PrefabPaths.h"
#include "screens/dialogs/ActionConfirmPopup.h"
#include "framework/config/TextKeys.h"

namespace game {

class PageConfirmExchangeGold : public ActionConfirmPopup<PageConfirmExchangeGold> {
public:
    static constexpr const char* kMessageKey = TextKey("L_990938");

    static const std::string& Address() { return Main::prefabPaths()->PageConfirmExchangeGold; }
    static std::unique_ptr<engine::GameObject> BuildTemplate() {
        return BuildPanel("PageConfirmExchangeGold", kMessageKey);
    }
};

}  // namespace game
