/*
 * Tests restoring purchases through GameIAPManager on a forced Android platform with a scripted
 * native plug-in. A request waits half a second, goes to the plug-in, and the owned product ids
 * come back through a callback on the main thread. The managers and the platform keep static
 * state, so SetUp and TearDown reset them around each test. Time passes only when a test runs the
 * engine, which lets it look just before and just after the delay.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/util/Tasks.h"
#include "services/game/GameIAPManager.h"
#include "services/payments/NativePaymentPlugin.h"
#include "services/payments/TesselPaymentMgr.h"
#include "tests/services/ServicesFixture.h"

using namespace game;

namespace {
class GameIAPManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine::Platform::ForcePlatformForTests("Android");
        GameIAPManager::ResetForTests();
        NativePaymentPlugin::ResetForTests();
    }
    // Undoes the global switches here and not in the tests, so that they are reset even when an
    // assertion ends a test early.
    void TearDown() override {
        engine::Platform::SetOffline(false);
        engine::Platform::ForcePlatformForTests("");
        NativePaymentPlugin::ResetForTests();
        GameIAPManager::ResetForTests();
        TesselPaymentMgr::ResetForTests();
        ServicesTest::TearDown();
    }
    void Restore() {
        GameIAPManager::RestorePurchase([this](const std::vector<std::string>& ids) {
            restored = ids;
            onMainThread = engine::MainThread::IsMainThread();
        });
    }
    // Stays unset until the callback runs, which separates no answer at all from an answer with an
    // empty list.
    std::optional<std::vector<std::string>> restored;
    bool onMainThread = false;
};
}  // namespace

TEST_F(GameIAPManagerTest, RestoreDoesNothingWhenThePaymentSideNeverStarted) {
    // Something is owned, so the missing answer comes from the skipped Init and not from an empty
    // inventory.
    NativePaymentPlugin::SetOwned("remove_ads_1", true);
    Restore();
    engine::Engine::RunFor(2.0);
    EXPECT_FALSE(restored);
    EXPECT_TRUE(NativeLayer::CallsTo("RestorePurchase").empty());
}

TEST_F(GameIAPManagerTest, RestoreAnswersWithTheOwnedProductsAfterHalfASecond) {
    GameIAPManager::Init();
    GameIAPManager::Init();  // once only
    EXPECT_EQ(NativeLayer::CallsTo("InitPlugin").size(), 1u);
    NativePaymentPlugin::SetOwned("remove_ads_1", true);
    NativePaymentPlugin::SetOwned("diamond_iap_10", false);

    engine::Time::SetTimeScale(0);  // the delay counts real time
    Restore();
    // 0.4 s is short of the half second and the next 0.2 s brings it to 0.6 s, so the answer must
    // fall between the two checks.
    engine::Engine::RunFor(0.4);
    EXPECT_FALSE(restored);
    engine::Engine::RunFor(0.2);
    ASSERT_TRUE(restored);
    EXPECT_EQ(*restored, std::vector<std::string>{"remove_ads_1"});
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(NativeLayer::CallsTo("SaveInventory").size(), 1u);
    engine::Time::SetTimeScale(1);
}

TEST_F(GameIAPManagerTest, UnreadableAnswerRestoresNothingAndNoNetworkNeverAnswers) {
    GameIAPManager::Init();
    Restore();
    engine::Engine::RunFor(0.6);
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->empty());  // nothing owned

    restored.reset();
    // Sent without a new Restore, so it reaches the callback given earlier, which is still
    // registered. Text that does not parse is answered with an empty list.
    NativeLayer::SendMessage("TesselPaymentAndroidMgr", "OnRestoreCallback", "{not json}");
    engine::Engine::RunFrames(1);
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->empty());

    restored.reset();
    // Without a network the callback is not called at all, not even with an empty list; 2 s is
    // four times the normal delay.
    engine::Platform::SetOffline(true);
    NativePaymentPlugin::SetOwned("remove_ads_1", true);
    Restore();
    engine::Engine::RunFor(2.0);
    EXPECT_FALSE(restored);
}
