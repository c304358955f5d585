/*
 * Turns a language value into readable text through a switch in which every case returns.
 */
#include "framework/config/Enums.h"

namespace game {

std::string LanguageTypeName(LanguageType language) {
    switch (language) {
        case LanguageType::NoSet: return "NoSet";
        case LanguageType::Chinese: return "Chinese";
        case LanguageType::TraditionalChinese: return "TraditionalChinese";
        case LanguageType::English: return "English";
        case LanguageType::Japanese: return "Japanese";
        case LanguageType::Korean: return "Korean";
        case LanguageType::German: return "German";
        case LanguageType::Russian: return "Russian";
        case LanguageType::French: return "French";
        case LanguageType::LatinSpanish: return "LatinSpanish";
        case LanguageType::BrazilianPortuguese: return "BrazilianPortuguese";
        case LanguageType::Turkish: return "Turkish";
    }
    // Reached only when no case matched: a cast value of 12 gives "12". Without a default label,
    // compilers can warn when a new enumerator has no case.
    return std::to_string(static_cast<int32_t>(language));
}

}  // namespace game
