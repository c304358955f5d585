// The font and line spacing of each game language: a list of presets (the first
// preset of a language wins) and the font of the languages without one.
#pragma once
#include <memory>
#include <vector>

#include "engine/text/Font.h"
#include "framework/config/Enums.h"

namespace game {

class LanguageFontConfig {
public:
    struct FontMapping {
        LanguageType language = LanguageType::NoSet;
        engine::FontPtr fontAsset;
        float lineSpacing = 1.1f;
    };

    std::vector<FontMapping> fontPresets;
    engine::FontPtr defaultFont;

    // The game's own set: every language of the language table gets the installed
    // face of its script (the regional CJK faces for Chinese, Japanese and Korean)
    // at spacing 1.1; the default font is the Latin face.
    static std::shared_ptr<const LanguageFontConfig> Shipped();
};

}  // namespace game
