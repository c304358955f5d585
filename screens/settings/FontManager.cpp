/*
 * Keeps a list of texts and gives each the font and line spacing of the game language. The first
 * manager to start claims the single instance, applies the current language and listens for
 * language changes; each change picks a font again and pushes it to the whole list. The list does
 * not own its texts, so dead entries are dropped along the way.
 */
#include "screens/settings/FontManager.h"

#include <algorithm>

#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"

namespace game {
namespace {
engine::Ref<FontManager>& TheInstance() {
    static engine::Ref<FontManager> instance;
    return instance;
}

LanguageType CurrentLanguage() { return Main::model()->settingModel.languageType; }
}  // namespace

FontManager* FontManager::Instance() { return TheInstance().get(); }

void FontManager::Start() {
    // A later manager leaves before subscribing or touching the instance, so only the winner
    // reacts to language changes.
    if (FontManager* first = Instance(); first && first != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    TheInstance().reset(this);
    if (!gameObject()->parentObject()) engine::GameObject::DontDestroyOnLoad(gameObject());
    ApplyLanguageFont(CurrentLanguage());
    // The title loads the settings after this first frame; the settings page changes them later.
    Main::evtMgr()->On(EventType::OnLanguageChange, [this](ObjArray*) { ApplyLanguageFont(CurrentLanguage()); }, this);
}

void FontManager::OnDestroy() {
    // A manager that lost must not clear the winner's instance.
    if (TheInstance().raw() != this) return;
    Main::evtMgr()->Off(EventType::OnLanguageChange, this);
    TheInstance().reset();
}

const LanguageFontConfig& FontManager::Config() {
    if (!fontConfig) fontConfig = LanguageFontConfig::Shipped();
    return *fontConfig;
}

const LanguageFontConfig::FontMapping* FontManager::PresetOf(LanguageType language) const {
    // Being const, this cannot load the shipped set, so callers run Config() first; without it
    // every language looks as if it had no preset.
    if (!fontConfig) return nullptr;
    for (const auto& preset : fontConfig->fontPresets)
        if (preset.language == language) return &preset;
    return nullptr;
}

void FontManager::RegisterText(engine::Text* text) {
    if (!text || IsRegistered(text)) return;
    texts_.emplace_back(text);
    UpdateTextComponent(text);
}

void FontManager::UnregisterText(engine::Text* text) {
    // Also sweeps out entries whose text is already gone.
    std::erase_if(texts_, [text](const engine::Ref<engine::Text>& t) { return t.raw() == text || !t; });
}

bool FontManager::IsRegistered(const engine::Text* text) const {
    return std::any_of(texts_.begin(), texts_.end(), [text](const auto& t) { return t && t.get() == text; });
}

size_t FontManager::registeredCount() const {
    return static_cast<size_t>(std::count_if(texts_.begin(), texts_.end(), [](const auto& t) { return bool(t); }));
}

void FontManager::ApplyLanguageFont(LanguageType language) {
    const LanguageFontConfig& config = Config();
    const auto* preset = PresetOf(language);
    // The font follows the argument, but the spacing follows the settings model. Both calls in
    // Start pass the model's language, which keeps the two in step.
    currentFont_ = preset ? preset->fontAsset : config.defaultFont;
    std::erase_if(texts_, [](const engine::Ref<engine::Text>& t) { return !t; });
    for (auto& text : texts_) UpdateTextComponent(text.get());
}

void FontManager::UpdateTextComponent(engine::Text* text) {
    if (!text) return;
    // Called for its side effect: it fills fontConfig before the spacing lookup reads it.
    Config();
    text->font = currentFont_;
    text->lineSpacing = GetLineSpacingForLanguage();
}

float FontManager::GetLineSpacingForLanguage() const {
    const auto* preset = PresetOf(CurrentLanguage());
    return preset ? preset->lineSpacing : 1.2f;
}

}  // namespace game
