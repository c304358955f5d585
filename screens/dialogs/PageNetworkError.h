// The network-time warning of the title screen's Start button (builds outside CN
// while the trusted time is not synchronised): confirm closes it, then runs the
// action it was opened with (the step into the main game); cancel only closes it.
// A page at PrefabPaths::PageNetworkError, opened with [PopupAction or null].
#pragma once
#include <memory>

#include "framework/ui/PrefabPaths.h"
#include "screens/dialogs/ActionConfirmPopup.h"
#include "framework/config/TextKeys.h"

namespace game {

class PageNetworkError : public ActionConfirmPopup<PageNetworkError> {
public:
    // The warning's text (its key in the language table).
    static constexpr const char* kMessageKey = TextKey("L_990931");

    static const std::string& Address() { return Main::prefabPaths()->PageNetworkError; }
    static std::unique_ptr<engine::GameObject> BuildTemplate() { return BuildPanel("PageNetworkError", kMessageKey); }
};

}  // namespace game
