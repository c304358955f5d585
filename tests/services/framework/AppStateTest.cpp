// The application-state notifier: which pause and focus notices reach the bound
// background and foreground actions, and binding by name.
#include <algorithm>
#include <string>
#include <vector>

#include "services/framework/GameEventMgr.h"
#include "services/framework/TXAppState.h"
#include "tests/services/ServicesFixture.h"

using namespace game;

namespace {
class AppStateTest : public ServicesTest {
protected:
    // The event manager is a shared instance, so subscriptions left in it would reach into the
    // next test; they go before the base fixture is torn down.
    void TearDown() override {
        GameEventMgr::Instance()->CleanUpAll();
        ServicesTest::TearDown();
    }
};

// One engine notice: a pause (`pause` true) or focus change.
struct Notice {
    bool pause;
    bool on;
};
}  // namespace

// A pause notice alone runs no action; it sets or clears the mark that decides whether a later
// focus notice counts. So {pause on, focus off} gives "background", while the same two notices in
// the other order give nothing.
TEST_F(AppStateTest, FocusNoticesWhileMarkedPausedRunTheBoundActions) {
    struct Case {
        const char* what;
        std::vector<Notice> notices;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {"paused, then focus lost", {{true, true}, {false, false}}, {"background"}},
        {"paused, then focus gained", {{true, true}, {false, true}}, {"foreground"}},
        {"focus lost and back while paused", {{true, true}, {false, false}, {false, true}}, {"background", "foreground"}},
        {"focus changes while not paused", {{false, false}, {false, true}}, {}},
        {"resumed before the focus notice", {{true, true}, {true, false}, {false, false}}, {}},
        {"focus lost before the pause notice", {{false, false}, {true, true}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> journal;
        TXAppState* state = TXAppState::Instance();
        // Both actions capture this pass's journal by reference, so the notifier holding them has
        // to be gone before the pass ends.
        state->BindEvent_OnGameInBackgroud([&] { journal.push_back("background"); }, "test");
        state->BindEvent_OnGameIsFocused([&] { journal.push_back("foreground"); }, "test");
        for (const Notice& n : c.notices) {
            if (n.pause) {
                engine::Engine::NotifyPause(n.on);
            } else {
                engine::Engine::NotifyFocus(n.on);
            }
        }
        EXPECT_EQ(journal, c.journal);
        // The log line for going to the background must appear exactly when the background action
        // is expected, and not for "foreground" alone.
        EXPECT_EQ(Logged("[TXAppState]应用切入到了后台"),
                  std::find(c.journal.begin(), c.journal.end(), "background") != c.journal.end());
        // Without this, a background line from one case would still be found in the next.
        log.clear();
        // A fresh notifier for the next case.
        engine::GameObject::Destroy(state->gameObject());
        // The frame lets the destruction take effect, so that the next pass's Instance() does not
        // start with the old pause mark and bindings.
        engine::Engine::RunFrames(1);
    }
}

TEST_F(AppStateTest, ActionsAreBoundByNameAndGoWithTheNotifier) {
    std::vector<std::string> journal;
    TXAppState* state = TXAppState::Instance();
    EXPECT_EQ(state->gameObject()->name(), "[Singleton]TXAppState");
    state->BindEvent_OnGameIsFocused([&] { journal.push_back("first"); }, "rec");
    state->BindEvent_OnGameIsFocused([&] { journal.push_back("second"); }, "rec");  // replaces
    state->BindEvent_OnGameIsFocused([&] { journal.push_back("other"); }, "other");
    state->BindEvent_OnGameInBackgroud([&] { journal.push_back("away"); }, "rec");
    // Focus notices are ignored until the notifier is marked as paused, so this has to come first.
    engine::Engine::NotifyPause(true);
    engine::Engine::NotifyFocus(false);
    engine::Engine::NotifyFocus(true);
    // The replacing action runs in the place of the one it replaced: "second" still comes before
    // "other", which was bound later.
    EXPECT_EQ(journal, (std::vector<std::string>{"away", "second", "other"}));

    // Unbinding a name takes it out of both maps; an unknown name changes nothing.
    journal.clear();
    state->UnBindEvent("rec");
    state->UnBindEvent("nobody");
    // The pause mark set above still holds, so both focus notices count; the background one finds
    // no action left after "rec" was unbound.
    engine::Engine::NotifyFocus(false);
    engine::Engine::NotifyFocus(true);
    EXPECT_EQ(journal, std::vector<std::string>{"other"});

    // Destroyed, it hears nothing more: a send reaches no handler.
    engine::GameObject::Destroy(state->gameObject());
    engine::Engine::RunFrames(1);
    journal.clear();
    // Sends the focus event straight through the event manager, which would expose a subscription
    // that outlived the notifier. The state pointer must not be used from here on.
    GameEventMgr::Instance()->Send(TGlobalEvents::APP_ISFOCUS, TEventLayer::LayerEnum::KERNEL_EVT);
    EXPECT_TRUE(journal.empty());
}
