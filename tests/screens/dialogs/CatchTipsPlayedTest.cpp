// The catch toast and the first-catch card as a player meets them in the booted game at
// 1280 x 720 with the game's fonts: their labels show the whole name and weight in the
// face of the player's language.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/text/Font.h"
#include "screens/dialogs/FishTips.h"
#include "screens/dialogs/UnlockFishTips.h"
#include "screens/settings/FontManager.h"
#include "screens/widgets/ScreenTexts.h"
#include "tests/app/PictureChecks.h"
#include "tests/screens/MainSceneFixture.h"

namespace {

using game::LanguageType;

struct Language {
    LanguageType type;
    const char* code;  // the language code of its face
    const char* file;  // of the screenshots
};
const Language kLanguages[] = {{LanguageType::English, "en", "en"},
                               {LanguageType::Chinese, "zh_CN", "zh"},
                               {LanguageType::Japanese, "ja", "ja"}};

// The rectangle of a UI rectangle in picture pixels (rows from the top), through its canvas's camera.
shots::Rect PictureRect(engine::RectTransform& rt) {
    engine::Vector3 corners[4];
    rt.GetWorldCorners(corners);
    const engine::Camera* camera = nullptr;
    for (engine::Transform* t = &rt; t; t = t->parent())
        if (auto* canvas = t->gameObject()->GetComponent<engine::Canvas>())
            camera = canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera.get();
    const engine::Vector2 a = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const engine::Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    return {static_cast<int>(a.x), static_cast<int>(720 - b.y), static_cast<int>(b.x), static_cast<int>(720 - a.y)};
}

template <typename T>
T* Shown() {
    T* found = engine::GameObject::FindObjectOfType<T>();
    return found && found->gameObject()->activeInHierarchy() ? found : nullptr;
}

class PlayedCatchTips : public MainSceneTest {
protected:
    // The label shows `expected` whole, in the language's face, and its box holds
    // drawn text: pixels far from the panel colour around it.
    void ExpectShown(engine::Text& label, const std::string& expected, const Language& lang, const engine::Capture& shot) {
        SCOPED_TRACE(label.gameObject()->name());
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(label.GetText(), expected);
        EXPECT_EQ(label.visibleCharacterCount(), engine::TextLayout::CodepointLength(expected)) << "text dropped";
        ASSERT_NE(label.font, nullptr);
        EXPECT_EQ(label.font->path(), engine::Fonts::ForLanguage(lang.code)->path());
        EXPECT_EQ(label.font->name(), engine::Fonts::ForLanguage(lang.code)->name()) << "the face of " << lang.code;
        const shots::Rect box = PictureRect(*static_cast<engine::RectTransform*>(label.transform()));
        EXPECT_GT(shots::Ink(shot, box), 40) << "no text drawn in " << box.x0 << "," << box.y0 << " " << box.x1 << "," << box.y1;
    }
};

// A new player past the tutorial plays in English, then switches to Chinese, then to
// Japanese (as the settings page does): after each switch the next first catch of a kind
// shows its toast with the fish's name and weight and its card with the name, whole and in
// the language's own face. Cards still open from before a switch are closed with a click.
TEST_F(PlayedCatchTips, TheToastAndTheCardNameTheFishWholeInEachLanguage) {
    const std::string cards = game::Main::prefabPaths()->UnlockFishTips;
    const std::string toasts = game::Main::prefabPaths()->FishTips;
    auto& pop = *game::Main::popMgr();
    auto queued = [&pop](const std::string& path) { return pop.tipsDic.count(path) ? pop.tipsDic[path].size() : 0; };
    for (const Language& lang : kLanguages) {
        SCOPED_TRACE(lang.code);
        game::Main::model()->settingModel.SetLanguage(lang.type);
        while (game::UnlockFishTips* old = Shown<game::UnlockFishTips>()) {
            engine::Button* ok = FindDeep(old->transform(), "ok")->gameObject()->GetComponent<engine::Button>();
            Click(*ok);
            RunUntil([] { return false; }, 0.2);
            ASSERT_FALSE(old && old->gameObject()->activeInHierarchy()) << "the card closes on its button";
        }
        const size_t kinds = game::Main::model()->playerModel.collection.size();
        ASSERT_TRUE(RunUntil([&] { return queued(toasts) == 0; }, 30.0));
        ASSERT_TRUE(RunUntil([&] { return game::Main::model()->playerModel.collection.size() > kinds; }, 900.0))
            << "a new kind is caught\n" << LogTail();
        const game::FishInfo& fish = *game::Main::model()->backPackModel.fishBasket.back();
        const std::string name = game::ScreenTexts::Translate(fish.fishCfg()->fish_name);
        RunUntil([] { return false; }, 0.5);  // faded in
        game::FishTips* toast = Shown<game::FishTips>();
        ASSERT_NE(toast, nullptr);
        engine::Capture shot = Screenshot(std::string("08_toast_") + lang.file);
        ExpectShown(*toast->fishName, name, lang, shot);
        char weight[32];
        std::snprintf(weight, sizeof weight, "%.2fKG", fish.weight);
        ExpectShown(*toast->weight, weight, lang, shot);

        game::UnlockFishTips* card = Shown<game::UnlockFishTips>();
        ASSERT_NE(card, nullptr) << "the first catch of a kind shows its card";
        RunUntil([] { return false; }, 2.5);  // the toast is gone
        shot = Screenshot(std::string("09_card_") + lang.file);
        ExpectShown(*card->fishName, name, lang, shot);
    }
}

}  // namespace
