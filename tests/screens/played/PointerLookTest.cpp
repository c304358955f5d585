// The pointer-look calls of the fishing scene (at its start, over the aid mark) run in
// the booted game, whose scenes carry no cursor manager, without a fault.
#include <gtest/gtest.h>

#include "framework/ui/CursorManager.h"
#include "tests/screens/MainSceneFixture.h"
#include "world/fishing/ClickAreas.h"

namespace {

class PointerLook : public MainSceneTest {
protected:
    PointerLook() {
        EditSave = [](game::Model& m) { m.settingModel.otherSetting->closeTips = true; };
    }
    void TearDown() override {
        engine::Debug::Unsubscribe(errorsId);
        MainSceneTest::TearDown();
    }
    // Counts the errors and exceptions logged from now on.
    void CountErrors() {
        errorsId = engine::Debug::Subscribe([this](const engine::LogEntry& e) {
            if (e.kind == engine::LogKind::Error || e.kind == engine::LogKind::Exception) errors += e.text + "\n";
        });
    }
    std::string errors;
    int errorsId = 0;
};

TEST_F(PointerLook, TheAidMarkChangesNoPointerLookWithoutACursorManager) {
    EXPECT_EQ(game::CursorManager::Instance(), nullptr) << "the game's scenes carry none";
    auto* aid = engine::GameObject::FindObjectOfType<game::BtnAid>(true);
    ASSERT_NE(aid, nullptr);
    aid->gameObject()->SetActive(true);  // shown, as when the mini-game is ready
    RunSeconds(0.1);
    CountErrors();
    // What the mark's pointer relay hands over when the pointer comes and goes: the
    // interact look while over it (also each frame), the default look after.
    aid->OnPointerEnter(game::FishingPointer{});
    RunSeconds(0.5);
    EXPECT_TRUE(aid->isInBtnArea);
    aid->OnPointerExit(game::FishingPointer{});
    RunSeconds(0.5);
    EXPECT_FALSE(aid->isInBtnArea);
    EXPECT_EQ(errors, "");
}

}  // namespace
