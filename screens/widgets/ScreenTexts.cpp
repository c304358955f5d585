/*
 * Forwards the lookup to the language table of Main::config() and turns an absent result into an
 * empty string.
 */
#include "screens/widgets/ScreenTexts.h"

#include "framework/config/ConfigDataMan.h"
#include "framework/core/Main.h"

namespace game {

std::string ScreenTexts::Translate(const std::string& key, const std::vector<std::string>& args) {
    return Main::config()->Fg_language()->GetLanguageTextWith(key, args).value_or(std::string());
}

}  // namespace game
