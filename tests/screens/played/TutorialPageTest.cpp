// The first tutorial as a new player meets it in the booted game, in English and in
// Chinese: its picture is the one of the step, and its caption shows the step's text
// whole in the language's face.
#include <gtest/gtest.h>

#include "engine/text/Font.h"
#include "screens/pages/PageGuide.h"
#include "screens/widgets/ScreenTexts.h"
#include "tests/screens/MainSceneFixture.h"

namespace {

class TutorialPage : public MainSceneTest {
protected:
    TutorialPage() { autoStart = false; }
};

TEST_F(TutorialPage, TheFirstStepInEnglishAndChinese) {
    struct Case {
        game::LanguageType language;
        const char* code;
        const char* shot;
    };
    for (const Case& c : {Case{game::LanguageType::English, "en", "10_tutorial_en"},
                          Case{game::LanguageType::Chinese, "zh_CN", "11_tutorial_zh"}}) {
        SCOPED_TRACE(c.code);
        EditSave = [&c](game::Model& m) {
            m.guideModel.completedGuides = {};
            m.settingModel.languageType = c.language;
        };
        StartGame();
        game::PageGuide* guide = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] {
                guide = engine::GameObject::FindObjectOfType<game::PageGuide>();
                return guide && guide->gameObject()->activeInHierarchy() && !guide->useTexts.empty();
            },
            10.0))
            << LogTail();
        RunSeconds(0.5);
        ASSERT_TRUE(guide->image && guide->image->sprite);
        EXPECT_EQ(guide->image->sprite->address, "Assets/Images/Tutorial/Tutorial_1.png");
        engine::Text& caption = *guide->useTexts.front();
        EXPECT_EQ(caption.GetText(), game::ScreenTexts::Translate("L_980101"));
        EXPECT_EQ(caption.visibleCharacterCount(), engine::TextLayout::CodepointLength(caption.GetText()));
        ASSERT_NE(caption.font, nullptr);
        EXPECT_EQ(caption.font->name(), engine::Fonts::ForLanguage(c.code)->name());
        Screenshot(c.shot);
        TearDown();
    }
}

}  // namespace
