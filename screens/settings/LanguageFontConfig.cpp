/*
 * Builds the shipped font set by walking the language table, adding one preset per entry with the
 * font found for that entry's language code.
 */
#include "screens/settings/LanguageFontConfig.h"

#include "framework/config/Consts.h"

namespace game {

std::shared_ptr<const LanguageFontConfig> LanguageFontConfig::Shipped() {
    auto config = std::make_shared<LanguageFontConfig>();
    for (const auto& [language, code] : Consts::Instance()->languageType) {
        config->fontPresets.push_back({language, engine::Fonts::ForLanguage(code), 1.1f});
    }
    config->defaultFont = engine::Fonts::ForLanguage("en");
    return config;
}

}  // namespace game
