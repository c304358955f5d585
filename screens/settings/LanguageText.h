// A text that translates itself: its authored content is a language key
// ("L_990912"), shown in the current language from the moment its object first
// becomes active and again on every language change. A content that is not a key
// stays as written.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class LanguageText : public engine::ComponentT<LanguageText> {
public:
    std::string textId;         // the key (the authored text)
    engine::Ref<engine::Text> text;

    // Shows the key's text in the current language.
    void Refresh();

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(engine::CloneContext& ctx) override { ctx.Remap(text); }
    bool WantsUpdate() const override { return false; }
};

// Registers the text of its object with the font manager before its first frame
// and unregisters it when destroyed.
class AutoRegisterText : public engine::ComponentT<AutoRegisterText> {
public:
    engine::Ref<engine::Text> text;

    void Start() override;
    void OnDestroy() override;
    void OnCloned(engine::CloneContext& ctx) override { ctx.Remap(text); }
    bool WantsUpdate() const override { return false; }
};

// Diagnostic: logs the device's system language, the game language it maps to
// and the language a fresh settings model would choose. Changes nothing.
class TestLanguageDetection : public engine::ComponentT<TestLanguageDetection> {
public:
    void Start() override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace game
