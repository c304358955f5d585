/*
 * Creates the shared constants object on first use and builds the language-to-code map that
 * initialises its languageType member.
 */
#include "framework/config/Consts.h"

#include <memory>

namespace game {

Consts* Consts::Instance() {
    // The constructor is private, so std::make_unique could not call it; new works inside the
    // member function.
    static std::unique_ptr<Consts> instance(new Consts());
    return instance.get();
}

// The mixed case is deliberate data: each code matches a key of Fg_language, such as "de" beside
// "FR".
engine::OrderedMap<LanguageType, std::string> Consts::MakeLanguageCodes() {
    engine::OrderedMap<LanguageType, std::string> codes;
    codes.set(LanguageType::Chinese, "zh_CN");
    codes.set(LanguageType::TraditionalChinese, "zh_TW");
    codes.set(LanguageType::English, "en");
    codes.set(LanguageType::Japanese, "ja");
    codes.set(LanguageType::Korean, "ko");
    codes.set(LanguageType::German, "de");
    codes.set(LanguageType::Russian, "ru");
    codes.set(LanguageType::French, "FR");
    codes.set(LanguageType::LatinSpanish, "ES");
    codes.set(LanguageType::BrazilianPortuguese, "pt_BR");
    codes.set(LanguageType::Turkish, "TR");
    return codes;
}

}  // namespace game
