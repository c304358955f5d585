/*
 * Keeps the text map and the language source that all tables share, and turns a text key into
 * localised text. A lookup goes from the key to its texts, from the current language to its code
 * and from that code to one text, which is then filled and unescaped. A step that finds nothing
 * logs a warning and ends the lookup early.
 */
#include "framework/config/ConfigData.h"

#include "framework/config/Consts.h"

namespace game {
namespace {
ConfigDataBase::LanguageSource& Source() {
    // Created on the first call, so a static initialiser in another file can already set the
    // source.
    static ConfigDataBase::LanguageSource source;
    return source;
}
}  // namespace

ConfigDataBase::TextMap& ConfigDataBase::dataDic() {
    static TextMap texts;
    return texts;
}

void ConfigDataBase::SetLanguageSource(LanguageSource source) { Source() = std::move(source); }

LanguageType ConfigDataBase::CurrentLanguage() {
    return Source() ? Source()() : LanguageType::Chinese;
}

void ConfigDataBase::BuildLanguage() {
    try {
        auto text = dataDic().find(dataDicKey);
        if (text == dataDic().end()) throw ConfigReadError("no text is loaded for " + dataDicKey);
        languageDic_ = ReadLanguageIndex(text->second);
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        NoteLoadError(e.what());
    }
}

std::optional<std::string> ConfigDataBase::GetLanguageTextWith(const std::optional<std::string>& str,
                                                               const std::vector<std::string>& args) {
    if (!str || !str->starts_with('L')) return str;
    if (!languageDic_ && dataDic().count(dataDicKey)) UpdateData();
    // With no index at all the key itself comes back, so "L12" stays "L12"; a key missing from a
    // loaded index gives nothing instead.
    if (!languageDic_) {
        engine::Debug::LogWarning("语言表尚未加载，无法查找: " + *str);
        return str;
    }
    const std::string missing = "查找语言表id为" + *str + "的文本失败！！！";
    const LanguageTexts* texts = languageDic_->find(*str);
    if (!texts || texts->empty()) {
        engine::Debug::LogWarning(missing);
        return std::nullopt;
    }
    const LanguageType language = CurrentLanguage();
    const std::string* code = Consts::Instance()->languageType.find(language);
    if (!code) {
        engine::Debug::LogWarning("不支持的语言类型: " + LanguageTypeName(language));
        return std::nullopt;
    }
    const std::string* text = texts->find(*code);
    if (!text) {
        engine::Debug::LogWarning(missing);
        return std::nullopt;
    }
    bool resolved = true;
    // Placeholders are filled before escapes are resolved, so an escape sequence inside an
    // argument is resolved as well.
    std::string result = UnescapeText(FillPlaceholders(*text, args), &resolved);
    if (!resolved) engine::Debug::LogWarning("文本中有无法识别的转义，已按原样保留: " + *str);
    return result;
}

}  // namespace game
