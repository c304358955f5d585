// The one font manager of the run: every registered text shows the font and line
// spacing of the current game language, as the language font configuration says.
//
// It lives on an object of the first scene (kept across scene loads); a manager of
// a later scene destroys its own object before its first frame. Texts register
// through AutoRegisterText. The language is applied at the manager's first frame and
// again on every OnLanguageChange (the title's settings load, the settings page).
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "screens/settings/LanguageFontConfig.h"

namespace game {

class FontManager : public engine::ComponentT<FontManager> {
public:
    // The manager that won (null before one started, or after it was destroyed).
    static FontManager* Instance();

    // Set on the object (LanguageFontConfig::Shipped() when left empty).
    std::shared_ptr<const LanguageFontConfig> fontConfig;

    // A text already registered is left alone; a new one is updated at once.
    void RegisterText(engine::Text* text);
    void UnregisterText(engine::Text* text);
    bool IsRegistered(const engine::Text* text) const;
    size_t registeredCount() const;

    // Picks the language's font (the first preset of the language, else the
    // default font) and updates every registered text.
    void ApplyLanguageFont(LanguageType language);
    void Initialize(LanguageType language) { ApplyLanguageFont(language); }
    // The current font and the current language's line spacing on one text.
    void UpdateTextComponent(engine::Text* text);
    // The spacing of the first preset of the settings model's language; 1.2 without one.
    float GetLineSpacingForLanguage() const;
    const engine::FontPtr& currentFont() const { return currentFont_; }

    void Start() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    const LanguageFontConfig& Config();
    const LanguageFontConfig::FontMapping* PresetOf(LanguageType language) const;

    std::vector<engine::Ref<engine::Text>> texts_;
    engine::FontPtr currentFont_;
};

}  // namespace game
