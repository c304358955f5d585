// Self-translating texts and the per-language font and line spacing.
#include "screens/settings/FontManager.h"
#include "screens/settings/LanguageText.h"
#include "tests/engine/util/ScopedEnv.h"
#include "tests/screens/ScreensFixture.h"

namespace {
using engine::Fonts;
using game::LanguageFontConfig;
using game::LanguageType;

// Builds a label in code on the fixture's page layer and checks how its words, font and line
// spacing follow the language. KeyText makes the label, one engine step lets it register with the
// font manager, and ChangeLanguage then drives the model, the event and the fonts in that order.
// The assertions read the label itself or the manager's count of registered texts, so a label has
// to be registered before a language change can be judged by it.
class LocalisationTest : public ScreensTest {
protected:
    // A label with a language text whose authored content is `content`.
    engine::Text* KeyText(const std::string& content) {
        auto* g = engine::GameObject::CreateWith<engine::RectTransform>("label", pageLayer->transform());
        // Kept inactive until the content and both components are in place, so that they first
        // become active on a label that already holds its key.
        g->SetActive(false);
        auto* text = g->AddComponent<engine::Text>();
        text->SetText(content);
        g->AddComponent<game::LanguageText>();
        g->AddComponent<game::AutoRegisterText>();
        g->SetActive(true);
        return text;
    }
    void ChangeLanguage(LanguageType language) {
        // The model takes the language first, so a listener that reads it during the event finds
        // the new one. The fonts follow by a direct call.
        model().settingModel.languageType = language;
        game::Main::evtMgr()->Send(game::EventType::OnLanguageChange);
        fonts->ApplyLanguageFont(language);
    }
};

TEST_F(LocalisationTest, LanguageChangeRetranslatesTextsAndSwitchesFonts) {
    engine::Text* confirm = KeyText("L_990912");
    // This content is a plain word and not a key, so it has to survive a language change unaltered
    // while its font still switches.
    engine::Text* plain = KeyText("Pebblecast");
    engine::Engine::Step();  // registration happens before the first frame
    EXPECT_EQ(confirm->GetText(), "Confirm");
    EXPECT_EQ(plain->GetText(), "Pebblecast");
    EXPECT_TRUE(fonts->IsRegistered(confirm));
    EXPECT_EQ(confirm->font, Fonts::ForLanguage("en"));
    EXPECT_FLOAT_EQ(confirm->lineSpacing, 1.1f);

    ChangeLanguage(LanguageType::Japanese);
    EXPECT_EQ(confirm->GetText(), "決定");
    EXPECT_EQ(plain->GetText(), "Pebblecast");
    EXPECT_EQ(confirm->font, Fonts::ForLanguage("ja"));
    EXPECT_EQ(plain->font, Fonts::ForLanguage("ja"));

    ChangeLanguage(LanguageType::Turkish);
    EXPECT_EQ(confirm->GetText(), "Onayla");
    // The Turkish font is asked for by a code in capitals, unlike "en" and "ja".
    EXPECT_EQ(confirm->font, Fonts::ForLanguage("TR"));
}

TEST_F(LocalisationTest, PresetsDecideFontAndSpacing) {
    // Japanese has two presets (the first wins), Korean none.
    auto config = std::make_shared<LanguageFontConfig>();
    config->fontPresets = {{LanguageType::English, Fonts::ForLanguage("en"), 1.0f},
                           {LanguageType::Japanese, Fonts::ForLanguage("ja"), 1.3f},
                           {LanguageType::Japanese, Fonts::ForLanguage("zh_CN"), 1.5f}};
    config->defaultFont = Fonts::ForLanguage("zh_TW");
    fonts->fontConfig = config;

    engine::Text* text = KeyText("L_990913");
    engine::Engine::Step();
    fonts->RegisterText(text);  // once more: still one entry, updated once
    EXPECT_EQ(fonts->registeredCount(), 1u);

    struct Case {
        LanguageType language;
        engine::FontPtr font;
        float spacing;
    };
    // Korean has no preset, so it gets the default zh_TW font and a spacing of 1.2, a number none
    // of the presets hold. English comes last to show that a preset takes over again after the
    // fallback.
    for (const Case& c : {Case{LanguageType::Japanese, Fonts::ForLanguage("ja"), 1.3f},
                          Case{LanguageType::Korean, Fonts::ForLanguage("zh_TW"), 1.2f},
                          Case{LanguageType::English, Fonts::ForLanguage("en"), 1.0f}}) {
        ChangeLanguage(c.language);
        EXPECT_EQ(text->font, c.font) << game::LanguageTypeName(c.language);
        EXPECT_FLOAT_EQ(text->lineSpacing, c.spacing) << game::LanguageTypeName(c.language);
    }
}

TEST_F(LocalisationTest, TheFirstFontManagerWinsAndDestroyedTextsLeave) {
    auto* second = engine::GameObject::Create("FontManager2")->AddComponent<game::FontManager>();
    // The duplicate gets two frames to start and be removed. It is then looked up by name, because
    // its pointer must not be used once the object is gone.
    engine::Engine::Step();
    engine::Engine::Step();
    EXPECT_EQ(game::FontManager::Instance(), fonts);
    EXPECT_EQ(engine::GameObject::Find("FontManager2"), nullptr);
    (void)second;

    engine::Text* text = KeyText("L_990914");
    engine::Engine::Step();
    EXPECT_EQ(fonts->registeredCount(), 1u);
    engine::GameObject::Destroy(text->gameObject());
    // The entry is expected to be gone after a frame, not straight after Destroy.
    engine::Engine::Step();
    EXPECT_EQ(fonts->registeredCount(), 0u);
}

TEST_F(LocalisationTest, TheDetectionDiagnosticLogsWhatTheDeviceSays) {
    // The locale has to be set before the probe exists, since the probe reports the device's
    // language as it starts.
    testutil::ScopedEnv locale("LC_ALL", "ja_JP.UTF-8");
    engine::GameObject::Create("probe")->AddComponent<game::TestLanguageDetection>();
    engine::Engine::Step();
    // Exact counts make a repeated report fail as well as a missing one.
    EXPECT_EQ(LogCount("[DEBUG_LOG] System Language: Japanese", engine::LogKind::Message), 1);
    EXPECT_EQ(LogCount("[DEBUG_LOG] Detected LanguageType: Japanese", engine::LogKind::Message), 1);
    EXPECT_EQ(LogCount("[DEBUG_LOG] Initialized LanguageType in model: Japanese", engine::LogKind::Message), 1);
    EXPECT_EQ(model().settingModel.languageType, LanguageType::English);  // the game's model is left alone
}

}  // namespace
