/*
 * Connects single text components to the language system: one component swaps a key for its
 * translation, another enrols its text with the font manager, and a third logs how the device
 * language is detected. Translation and font are handled separately, so a text may use either
 * alone.
 */
#include "screens/settings/LanguageText.h"

#include "engine/platform/Platform.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/core/EventManager.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/core/Utils.h"
#include "framework/model/SettingModel.h"
#include "screens/settings/FontManager.h"

namespace game {

void LanguageText::Awake() {
    if (!text) text = GetComponent<engine::Text>();
    // A copy of a live text keeps the key it was made with.
    if (textId.empty() && text) textId = text->GetText();
    Refresh();
    Main::evtMgr()->On(EventType::OnLanguageChange, [this](ObjArray*) { Refresh(); }, this);
}

void LanguageText::OnDestroy() { Main::evtMgr()->Off(EventType::OnLanguageChange, this); }

void LanguageText::Refresh() {
    if (!text) return;
    // A lookup without a result blanks the text.
    text->SetText(Main::config()->Fg_language()->GetLanguageText(textId).value_or(std::string()));
}

void AutoRegisterText::Start() {
    if (!text) text = GetComponent<engine::Text>();
    if (FontManager* fonts = FontManager::Instance()) fonts->RegisterText(text.get());
}

void AutoRegisterText::OnDestroy() {
    // UnregisterText only compares this pointer, so the text itself may already be gone.
    if (FontManager* fonts = FontManager::Instance()) fonts->UnregisterText(text.raw());
}

void TestLanguageDetection::Start() {
    Log::Info("[DEBUG_LOG] System Language: " +
              std::string(engine::SystemLanguageName(engine::Platform::GetSystemLanguage())));
    Log::Info("[DEBUG_LOG] Detected LanguageType: " + LanguageTypeName(Main::utils()->GetLanguageBySystem()));
    SettingModel fresh;
    fresh.Init(nullptr);
    Log::Info("[DEBUG_LOG] Initialized LanguageType in model: " + LanguageTypeName(fresh.languageType));
}

}  // namespace game
