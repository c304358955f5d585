// The widget kit on controls placed over the main scene's HUD, driven by pointer.
#include <memory>

#include "engine/core/Time.h"
#include "framework/model/FishCataLogInfo.h"
#include "framework/model/FishInfo.h"
#include "framework/ui/AudioManager.h"
#include "screens/widgets/ButtonPro.h"
#include "screens/widgets/ButtonScaleEffect.h"
#include "screens/widgets/DiableNewSign.h"
#include "screens/widgets/ShowHideBtn.h"
#include "screens/widgets/UiKit.h"
#include "tests/screens/MainSceneFixture.h"

namespace {

// Controls are placed under the scene's UI object and driven by screen positions, so input passes
// through the real scene and not through direct calls on the widgets.
class WidgetKitTest : public MainSceneTest {
protected:
    // A 200 × 80 control in the middle of the screen, over everything else.
    engine::GameObject* Control(const std::string& name) {
        engine::Transform* ui = FindInScene("UI");
        engine::RectTransform* rect = game::UiKit::Rect(ui, name, {0, 0}, {200, 80});
        rect->gameObject()->AddComponent<engine::Image>();
        return rect->gameObject();
    }
    engine::Vector2 Middle(engine::GameObject* g) { return ScreenMiddle(*g->transform()); }
    // A name with no entry in audioDict, or with a null source, counts as not playing, so asking
    // for an unknown sound gives false.
    static bool Playing(const std::string& sound) {
        auto& sources = game::AudioManager::Instance()->audioDict;
        auto it = sources.find(sound);
        return it != sources.end() && it->second && it->second->isPlaying();
    }
    // Silences the sources first, so that a later Playing reports a sound started since then and
    // not a leftover.
    static void StopSounds() {
        for (auto& [name, source] : game::AudioManager::Instance()->audioDict)
            if (source) source->Stop();
    }
};

// Both passes send the same pointer input. The enter sound, the highlight and onClick must follow
// interactable, while the click sound must play on the disabled control too.
TEST_F(WidgetKitTest, ButtonProSoundsOnEveryClickButHighlightsAndRunsOnlyWhenInteractable) {
    for (bool interactable : {true, false}) {
        SCOPED_TRACE(interactable ? "interactable" : "disabled");
        engine::GameObject* g = Control(interactable ? "Pro" : "DisabledPro");
        auto* button = g->AddComponent<game::ButtonPro>();
        button->transition = engine::Selectable::Transition::ColorTint;
        button->SetInteractable(interactable);
        int clicks = 0;
        button->onClick.AddListener([&] { ++clicks; });
        StopSounds();
        PointerMove(Middle(g));
        // Hovering may play one of three sounds, so whichever is heard counts.
        const bool hovered = Playing("EnterButton1") || Playing("EnterButton2") || Playing("EnterButton3");
        EXPECT_EQ(hovered, interactable);
        EXPECT_EQ(button->currentState() == engine::Selectable::State::Highlighted, interactable);
        StopSounds();
        Click(Middle(g));
        EXPECT_EQ(clicks, interactable ? 1 : 0);
        EXPECT_TRUE(Playing("ClickButton"));
        // Takes the pointer off the control before it is destroyed, so that the next pass, whose
        // control lies at the same spot, starts with the pointer entering it.
        PointerMove({5, 5});
        engine::GameObject::Destroy(g);
    }
}

TEST_F(WidgetKitTest, ButtonScaleEffectShrinksByFixedStepsAndGrowsBackFromWhereItGot) {
    engine::GameObject* g = Control("Scaled");
    // A rest scale of 2 tells shrinking relative to the rest scale from shrinking to a fixed size;
    // scale() below divides by 2, so 1 means at rest.
    g->transform()->SetLocalScale({2, 2, 1});
    g->SetActive(false);
    g->SetActive(true);  // takes its rest scale when shown
    auto* effect = g->AddComponent<game::ButtonScaleEffect>();
    ASSERT_EQ(effect->restScale().x, 2);
    const engine::Vector2 at = Middle(g);
    auto scale = [&] { return g->transform()->localScale().x / 2; };

    engine::Input::Inject(engine::InputEvent::MouseMove(at));
    engine::Input::Inject(engine::InputEvent::MouseDown(at));
    // The whole shrink is from 1 to 0.96 in 0.2 s, so after 0.1 s half of the 0.04 is gone and
    // 0.98 is left.
    RunSeconds(0.1);
    const float halfway = scale();
    EXPECT_NEAR(halfway, 0.98f, 0.003f);
    engine::Input::Inject(engine::InputEvent::MouseUp(at));
    engine::Engine::Step();
    // An effect that jumped to full size on release would read about 1 here and break the bound of
    // about 0.983.
    EXPECT_LE(scale(), halfway + 0.003f) << "grows back from the scale it had reached";
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(scale(), 1);

    engine::Input::Inject(engine::InputEvent::MouseDown(at));
    // The extra fixed step allows for a press that falls between two steps; the scale must still
    // read 0.96, so shrinking stops there.
    RunSeconds(0.2 + engine::Time::fixedDeltaTime());
    EXPECT_FLOAT_EQ(scale(), 0.96f) << "after 0.2 s of fixed steps";
    g->SetActive(false);  // hiding a pressed button restores its rest scale
    EXPECT_FLOAT_EQ(g->transform()->localScale().x, 2);
    // The injected press is still held after the control is hidden, so it is released before the
    // test ends.
    engine::Input::Inject(engine::InputEvent::MouseUp(at));
    engine::Engine::Step();
}

TEST_F(WidgetKitTest, PassingOverARowClearsItsNewMarkAndFlagOnce) {
    struct Case {
        const char* name;
        game::NewSignDataType type;
        bool markShown;
    };
    const Case cases[] = {
        {"basket fish", game::NewSignDataType::FishInfo, true},
        {"catalogue entry", game::NewSignDataType::FishCataLogInfo, true},
        {"mark already hidden", game::NewSignDataType::FishInfo, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* row = Control("Row");
        engine::GameObject* mark = game::UiKit::Rect(row->transform(), "New", {80, 30}, {30, 30})->gameObject();
        mark->SetActive(c.markShown);
        auto fish = std::make_shared<game::FishInfo>();
        fish->isNew = true;
        auto entry = std::make_shared<game::FishCataLogInfo>(false, 1.f);
        auto* sign = row->AddComponent<game::DiableNewSign>();
        if (c.type == game::NewSignDataType::FishInfo) sign->SetBtnData(fish, c.type);
        else sign->SetBtnData(entry, c.type);
        PointerMove(Middle(row));
        EXPECT_FALSE(mark->activeSelf());
        const bool flag = c.type == game::NewSignDataType::FishInfo ? fish->isNew : entry->isNew;
        // A shown mark must leave the flag false. A mark hidden beforehand must leave it true, so
        // that fish stays new although the pointer passed over its row.
        EXPECT_EQ(flag, !c.markShown) << "the flag is cleared with the shown mark only";
        PointerMove({5, 5});
        engine::GameObject::Destroy(row);
    }
}

TEST_F(WidgetKitTest, ShowHideBtnZoneIsTheMatchingScreenCorner) {
    game::ShowHideBtn corner;
    // On this screen the zone starts at x = 1280 - 128 = 1152 and y = 720 - 72 = 648, with both
    // edges inside. The points at x 1151 and y 647 each miss by one pixel on one axis, so the two
    // limits are tested apart.
    corner.xMin = -128;  // a 256 × 144 rectangle pivoted at its top-right, on 1280 × 720
    corner.yMin = -72;
    struct Case {
        float x, y;
        bool inside;
    };
    for (const Case& c : {Case{1280, 720, true}, Case{1152, 648, true}, Case{1151, 700, false},
                          Case{1200, 647, false}, Case{10, 10, false}})
        EXPECT_EQ(corner.Inside({c.x, c.y, 0}, 1280, 720), c.inside) << c.x << "," << c.y;
}

}  // namespace
