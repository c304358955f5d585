/*
 * Shows the confirm panels under the title's settings page, presses their buttons or lets
 * simulated time run, and checks whether the panel hides and which events go out. The fixture
 * loads the title, starts recording once it is ready and opens the settings page. Each test then
 * shows a panel, calls Init and compares the recorded list with the exact events it expects.
 */
#include "world/title/LoginSettingConfirm.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "tests/world/title/TitleTestKit.h"

namespace game {
namespace {

using testing::TitleTest;

// The confirm panels of the title's settings, in the loaded title scene.
class LoginSettingConfirmTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        LoadTitle();
        ASSERT_TRUE(TitleReady());
        // Listens to each type below kEventTypeCount, so an unwanted event also lands in `sent`
        // and breaks the exact comparisons. The arguments do not tell the type, so each listener
        // captures its own.
        for (int t = 0; t < kEventTypeCount; ++t) {
            const auto type = static_cast<EventType>(t);
            Main::evtMgr()->On(type, [this, type](ObjArray*) { sent.push_back(type); }, EventManager::Key{0xBEEF});
        }
        TitleController().pageSetting->SetActive(true);
    }
    // The name has to exist below the settings page: the result of Find is used unchecked.
    engine::GameObject* Panel(const char* name) {
        return TitleController().pageSetting->transform()->Find(name)->gameObject();
    }
    std::vector<EventType> sent;
};

TEST_F(LoginSettingConfirmTest, ConfirmSendsItsEventUnlessItIsZero) {
    engine::GameObject* panel = Panel("ResetConfirm");
    auto* confirm = panel->GetComponent<LoginSettingConfirm>();

    panel->SetActive(true);
    confirm->Init(static_cast<EventType>(0), "");
    confirm->btnConfirm->Press();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(sent.empty());

    panel->SetActive(true);
    confirm->Init(EventType::OnSecondaryConfirmReSetGame, "Start again?");
    EXPECT_EQ(confirm->infoText->GetText(), "Start again?");
    confirm->Init(EventType::OnSecondaryConfirmReSetGame, "");  // an empty text keeps the message
    EXPECT_EQ(confirm->infoText->GetText(), "Start again?");
    confirm->btnCancel->Press();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(sent.empty());

    // Shown again without Init: the event given before the cancel is still the one confirm sends.
    panel->SetActive(true);
    confirm->btnConfirm->Press();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(sent, std::vector<EventType>{EventType::OnSecondaryConfirmReSetGame});

    // Hidden, the panel no longer answers its buttons.
    confirm->btnConfirm->onClick.Invoke();
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(LoginSettingConfirmTest, TheWaitPanelUndoesTheChangeAfterFifteenSeconds) {
    engine::GameObject* panel = Panel("WindowedConfirm");
    auto* wait = panel->GetComponent<LoginSettingConfirmWait>();
    const std::string label = *Main::config()->Fg_language()->GetLanguageText(std::string("L_990404"));

    panel->SetActive(true);
    wait->Init();
    EXPECT_EQ(wait->confirmText->GetText(), label + "( 15 )");
    // The extra 0.02 s carries the clock just past each whole second: 1.02 shows 14, 14.02 is
    // still waiting, 15.02 has run out.
    engine::Engine::RunFor(1.02);
    EXPECT_EQ(wait->confirmText->GetText(), label + "( 14 )");
    engine::Engine::RunFor(13.0);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(sent.empty());
    engine::Engine::RunFor(1.0);
    EXPECT_FALSE(panel->activeSelf());
    // On this panel the event stands for undoing the change, so running out sends it and
    // confirming does not.
    EXPECT_EQ(sent, std::vector<EventType>{EventType::OnSecondaryConfirmWindowed});
}

TEST_F(LoginSettingConfirmTest, ConfirmKeepsTheChangeAndCancelUndoesIt) {
    engine::GameObject* panel = Panel("WindowedConfirm");
    auto* wait = panel->GetComponent<LoginSettingConfirmWait>();
    panel->SetActive(true);
    wait->Init();
    engine::Engine::RunFor(5.0);
    wait->btnConfirm->Press();
    EXPECT_FALSE(panel->activeSelf());
    // 5 s and 20 s together pass the 15 s limit, so a countdown still running after confirm would
    // have sent its event by now.
    engine::Engine::RunFor(20.0);
    EXPECT_TRUE(sent.empty());

    panel->SetActive(true);  // shown again, the countdown starts from 15
    // Read before Init, so it is showing the panel that resets the count.
    EXPECT_EQ(wait->waitTime, 15);
    wait->Init();
    wait->btnBack->Press();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(sent, std::vector<EventType>{EventType::OnSecondaryConfirmWindowed});
}

}  // namespace
}  // namespace game
