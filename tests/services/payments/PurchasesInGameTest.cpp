// Purchases in the game as it boots: the desktop store dialog clicked through in the
// main scene with the purchase side on, and a restore on the title over the Android
// plug-in that answers the remove-ads product as owned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/EventManager.h"
#include "services/framework/NativeLayer.h"
#include "services/framework/TXCoreUtils.h"
#include "services/game/GameIAPManager.h"
#include "services/payments/FakeStoreDialog.h"
#include "services/payments/NativePaymentPlugin.h"
#include "services/payments/TesselPaymentMgr.h"
#include "services/prefs/XPlayerPrefs.h"
#include "tests/screens/MainSceneFixture.h"
#include "tests/services/payments/PaymentTestKit.h"
#include "tests/services/payments/PurchaseFlags.h"
#include "world/camp/HUD.h"
#include "world/time/NetworkTimeManager.h"

namespace {

using game::GameIAPManager;

// The build's flags with the purchase side on, as a development build ships them.
class PurchasesInGame : public MainSceneTest {
protected:
    testutil::PurchaseFlags purchasesOn{data.Path()};

    // The purchase side starts with the ad facade when the flag is on.
    static void StartPurchases() {
        ASSERT_TRUE(game::TXCoreUtils::GetGameConf().EnableIap);
        GameIAPManager::Init();
    }
    static game::FakeStoreDialog* ShownDialog() { return testutil::ShownStoreDialog(); }
    static bool OverlayShown() { return testutil::PurchaseOverlayShown(); }
};

TEST_F(PurchasesInGame, TheDesktopDialogLiesAboveTheOverlayOkGrantsAndCancelFails) {
    ASSERT_EQ(ActiveScene(), "Main");
    StartPurchases();
    auto* hud = engine::GameObject::FindObjectOfType<game::HUD>();
    ASSERT_NE(hud, nullptr);
    int settingsPresses = 0;
    hud->btnSetting->onClick.AddListener([&] { ++settingsPresses; });

    struct Case {
        const char* button;
        std::vector<std::string> granted, failed;
    };
    const Case cases[] = {{"ButtonOK", {"diamond_iap_60"}, {}}, {"ButtonCancel", {}, {""}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::vector<std::string> granted, failed;
        GameIAPManager::BuyItem(
            "diamond_iap_60", [&](const std::string& id) { granted.push_back(id); },
            [&](const std::string& message) { failed.push_back(message); });
        ASSERT_TRUE(RunUntil([] { return ShownDialog() != nullptr; }, 1.0)) << LogTail();
        game::FakeStoreDialog& dialog = *ShownDialog();
        EXPECT_EQ(dialog.mDialogMessage->GetText(), "Buy diamond_iap_60 ?");
        EXPECT_TRUE(OverlayShown());
        if (c.granted.size()) Screenshot("store_dialog");

        // The overlay takes the presses meant for the HUD.
        Click(*hud->btnSetting);
        EXPECT_EQ(settingsPresses, 0);

        Click(*dialog.transform()->Find(std::string("DialogPanel/") + c.button));
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(ShownDialog(), nullptr);
        EXPECT_FALSE(OverlayShown());
    }
    Click(*hud->btnSetting);  // the HUD takes presses again
    EXPECT_EQ(settingsPresses, 1);
}

// Boots to the title on Android with the device online but no time traffic, the
// purchase side started as the game starts it.
class RestoreOnTheTitle : public PurchasesInGame {
protected:
    RestoreOnTheTitle() { autoStart = false; }
    void TearDown() override {
        engine::Debug::Unsubscribe(logId_);
        engine::Window::Close();
        engine::Engine::Shutdown();
        game::Main::ResetForTests();
        game::EventManager::ResetForTests();
        game::NetworkTimeManager::ResetForTests();
        game::XPlayerPrefs::ResetForTests();
    }
    void BootToTitle() {
        engine::EngineOptions o;
        o.simulated = true;
        o.startUnixMs = startUnixMs;
        o.seed = 7;
        engine::Engine::Init(o);
        engine::Platform::SetDataDir(data.Path());
        engine::Platform::ForcePlatformForTests("Android");
        game::NetworkTimeManager::ResetForTests();
        game::NetworkTimeManager::Settings quiet = game::NetworkTimeManager::Instance()->GetSettings();
        quiet.offline = true;
        quiet.ntpServers.clear();
        quiet.httpUrls.clear();
        game::NetworkTimeManager::Instance()->SetSettings(quiet);
        engine::Audio::SetMuted(true);
        game::Utils::SetAssetsRoot(std::string(PEBBLECAST_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(engine::Window::Open(true, 1280, 720));
        logId_ = engine::Debug::Subscribe([this](const engine::LogEntry& e) { log += e.text + "\n"; });
        engine::SceneManager::LoadScene(game::Boot());
        StartPurchases();
    }
    int logId_ = 0;
};

TEST_F(RestoreOnTheTitle, AnOwnedRemoveAdsProductTurnsAdsOffAndRemovesTheBanner) {
    game::NativePaymentPlugin::SetOwned("diamond_iap_10", true);
    game::NativePaymentPlugin::SetOwned("remove_ads_1", true);
    BootToTitle();
    ASSERT_TRUE(RunUntil([] { return game::FindLogin() && game::FindLogin()->IsReady(); }, 20.0)) << LogTail();
    EXPECT_EQ(game::XPlayerPrefs::GetInt("tx_ad_remove", 0), 0);
    ASSERT_TRUE(RunUntil([] { return game::XPlayerPrefs::GetInt("tx_ad_remove", 0) == 1; }, 2.0)) << LogTail();
    EXPECT_EQ(game::NativeLayer::CallsTo("RestorePurchase").size(), 1u);
    EXPECT_TRUE(Logged("[GameAdManager]Remove Banner ad"));
    EXPECT_TRUE(Logged("OnRestoreCallback:"));
}

}  // namespace
