// The ad facade and the ad-offer base in the main scene: a rewarded ad that
// succeeds, fails or is skipped because ads are removed; the failure message;
// an offer closing before the ad it starts delivers its result.
#include <optional>

#include "engine/core/Templates.h"
#include "screens/dialogs/PageAdError.h"
#include "screens/dialogs/PageConfirmAd.h"
#include "screens/widgets/UiKit.h"
#include "services/ads/TesselAdMgr.h"
#include "services/ads/TesselAdPCStub.h"
#include "services/game/AdManager.h"
#include "services/game/GameAdManager.h"
#include "services/game/GameIAPManager.h"
#include "services/prefs/XPlayerPrefs.h"
#include "tests/screens/MainSceneFixture.h"

namespace {
using game::AdManager;

// An ad plug-in whose ads fail (or succeed), counting the requests for new ads.
class ScriptedAdPlugin : public engine::ComponentT<ScriptedAdPlugin, game::TesselAdPCStub> {
public:
    // Static, because the plug-in is made by AddComponent and the tests keep no pointer to it.
    // Both values outlive a test, so SetUp sets them again.
    static inline bool fail = true;
    static inline int rewardRequests = 0;
    void RequestReward() override { ++rewardRequests; }
    // The callback runs inside the call, so a rewarded ad has its result before ShowRewardAd
    // returns and the tests need not wait for it.
    void ShowRewardAd(Action success, Action failure) override { (fail ? failure : success)(); }
    void ShowInterstitial(Action success, Action failure) override { (fail ? failure : success)(); }
};

// An offer that plays a rewarded ad on confirm and notes whether it was still open
// when the ad's result arrived.
class TestOffer : public engine::ComponentT<TestOffer, game::PageConfirmAd> {
public:
    static inline const std::string kAddress = "Pages/Ad/TestOffer";
    static inline std::vector<std::string> journal;
    // Asks the popup manager's table, so a journal entry tells whether the offer was still listed
    // at the moment the entry was written.
    static bool Open() { return game::Main::popMgr()->popDic.count(kAddress) > 0; }
    void HandleOnClickConfirm() override {
        // Open() is evaluated when the result arrives, not when the ad starts. The lambdas capture
        // nothing and touch only statics, so they stay valid after the page has closed.
        AdManager::Instance()->PlayRewardAd([] { journal.push_back(Open() ? "reward, open" : "reward"); },
                                            [](const std::string&) { journal.push_back(Open() ? "failed, open" : "failed"); });
    }
    void HandleOnClickCancel() override { journal.push_back(Open() ? "cancel, open" : "cancel"); }
    // The page component is added before BuildPanel, which needs a reference to it. The caller
    // owns the returned tree.
    static std::unique_ptr<engine::GameObject> BuildTemplate() {
        auto root = game::UiKit::PopupRoot("TestOffer");
        auto* page = root->AddComponent<TestOffer>();
        game::PageConfirmAd::BuildPanel(*root, *page, "L_991113");
        return root;
    }
};

class AdFacadeTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        ScriptedAdPlugin::fail = true;
        ScriptedAdPlugin::rewardRequests = 0;
        TestOffer::journal.clear();
        // The scripted plug-in serves every kind of ad in place of the stub.
        game::TesselAdMgr* ads = game::TesselAdMgr::Instance();
        // This loop has to run before the scripted plug-in is added: that class derives from the
        // stub, so a lookup by the stub's type could destroy it too.
        for (auto* stub : ads->gameObject()->GetComponents<game::TesselAdPCStub>()) engine::GameObject::Destroy(stub);
        ads->gameObject()->AddComponent<ScriptedAdPlugin>();
        engine::Templates::Register(TestOffer::kAddress, &TestOffer::BuildTemplate);
    }
    void TearDown() override {
        engine::Templates::Unregister(TestOffer::kAddress);
        MainSceneTest::TearDown();
        game::GameIAPManager::ResetForTests();
        game::XPlayerPrefs::ResetForTests();
    }
    // The shown message of the open ad-error popup, or nothing.
    std::optional<std::string> ErrorMessage() {
        // Lets a popup requested just before this call appear. Each call therefore moves the game
        // on by 0.1 s.
        RunSeconds(0.1);
        engine::GameObject* page = OpenPage(paths().PageAdError);
        if (!page) return std::nullopt;
        return page->GetComponent<game::PageAdError>()->content->GetText();
    }
};

// What the player reads. The log and the failure callback carry a different text, the one expected
// in the cases below.
const char* const kVideoFailedText = "The video could not be played. Please try again later.";

TEST_F(AdFacadeTest, ARewardedAdSucceedsFailsOrIsSkippedWhenAdsAreRemoved) {
    struct Case {
        const char* name;
        bool fail, adsRemoved, withCallbacks;
        std::vector<std::string> calls;
        bool errorShown;
        int newAdRequests;
    };
    // The last row keeps fail set: success there can only mean that the plug-in was not asked to
    // play. A failure shows the message and requests one new ad, with or without callbacks.
    const Case cases[] = {
        {"watched", false, false, true, {"success"}, false, 0},
        {"failed", true, false, true, {"failed: 播放视频广告失败"}, true, 1},
        {"failed without callbacks", true, false, false, {}, true, 1},
        {"ads removed", true, true, true, {"success"}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAdPlugin::fail = c.fail;
        ScriptedAdPlugin::rewardRequests = 0;
        // Set in each row, so no row depends on what the one before it left.
        game::GameAdManager::Instance()->SetAdRemove(c.adsRemoved);
        // Logged() would otherwise still find the failure text of an earlier row.
        log.clear();
        std::vector<std::string> calls;
        AdManager::AdPlaySuccessCallback onSuccess;
        AdManager::AdPlayFailedCallback onFailed;
        // Without callbacks both stay empty, and the facade has to cope with that on a failing ad.
        if (c.withCallbacks) {
            onSuccess = [&] { calls.push_back("success"); };
            onFailed = [&](const std::string& message) { calls.push_back("failed: " + message); };
        }
        AdManager::Instance()->PlayRewardAd(onSuccess, onFailed);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(ScriptedAdPlugin::rewardRequests, c.newAdRequests);
        EXPECT_EQ(Logged("播放视频广告失败"), c.fail && !c.adsRemoved);
        std::optional<std::string> shown = ErrorMessage();
        EXPECT_EQ(shown.has_value(), c.errorShown);
        if (!shown) continue;
        EXPECT_EQ(*shown, kVideoFailedText);
        if (c.withCallbacks) Screenshot("ad_error");
        // Either button only closes the message.
        ASSERT_TRUE(ClickInPage(paths().PageAdError, "confirm"));
        RunSeconds(0.1);
        EXPECT_EQ(OpenPage(paths().PageAdError), nullptr);
    }
}

TEST_F(AdFacadeTest, AnOfferHasClosedWhenTheAdItStartedDeliversItsResult) {
    struct Case {
        const char* button;
        bool fail;
        std::vector<std::string> journal;
        bool errorShown;
    };
    // An offer that closed too late would journal "reward, open" in place of "reward". The cancel
    // row leaves a single "cancel", so no ad result came in.
    const Case cases[] = {
        {"confirm", false, {"reward"}, false},
        {"confirm", true, {"failed"}, true},
        {"cancel", false, {"cancel"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.fail ? " failing" : ""));
        ScriptedAdPlugin::fail = c.fail;
        TestOffer::journal.clear();
        // The address goes in twice: it selects the popup to open and is also handed to the page
        // as its first argument.
        game::Main::popMgr()->OpenPopup(TestOffer::kAddress, game::ObjArray{TestOffer::kAddress});
        ASSERT_TRUE(ClickInPage(TestOffer::kAddress, c.button)) << LogTail();
        EXPECT_EQ(TestOffer::journal, c.journal);
        EXPECT_EQ(ErrorMessage().has_value(), c.errorShown);
        EXPECT_EQ(OpenPage(TestOffer::kAddress), nullptr);
        if (c.errorShown) {
            // The message must go before the check below, which expects no popup at all. This
            // closes it with BtnClose, while the test above uses confirm.
            ASSERT_TRUE(ClickInPage(paths().PageAdError, "BtnClose"));
        }
        RunSeconds(0.1);
        EXPECT_FALSE(game::Main::popMgr()->IsHaveOpenPopup());
    }
}

TEST_F(AdFacadeTest, TheFirstFacadeStaysAndStartsThePaymentSide) {
    // Cleared first, so that IsInitialized reading true below comes from fetching the facade and
    // not from the boot.
    game::GameIAPManager::ResetForTests();
    AdManager* facade = AdManager::Instance();
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(facade->gameObject()->name(), "MultiAdManager");
    EXPECT_TRUE(game::GameIAPManager::IsInitialized);
    // A second AdManager, as a later scene might bring. Its whole object must disappear within a
    // few frames while Instance() keeps returning the first.
    engine::GameObject::Create("LaterScene")->AddComponent<AdManager>();
    RunSeconds(0.05);
    EXPECT_EQ(engine::GameObject::Find("LaterScene"), nullptr);
    EXPECT_EQ(AdManager::Instance(), facade);
}

}  // namespace
