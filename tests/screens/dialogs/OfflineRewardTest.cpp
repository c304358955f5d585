// The offline-income offer of the title's Start, with the trusted time from a time
// server on 127.0.0.1 two hours after the player's last save: a watched ad doubles the
// income, a pending ad ignores further clicks and its answer claims once, and --start
// enters the game through the offer's cancel button.
#include <chrono>

#include "engine/core/Launch.h"
#include "framework/config/ConfigDataMan.h"
#include "screens/dialogs/PageConfirmAdOfflineReward.h"
#include "screens/widgets/ScreenTexts.h"
#include "services/ads/TesselAdMgr.h"
#include "services/ads/TesselAdPCStub.h"
#include "tests/screens/MainSceneFixture.h"
#include "tests/world/time/FakeNtpServer.h"
#include "world/time/NetworkTimeManager.h"
#include "world/time/OfflineIncome.h"

namespace {

// An ad plug-in whose rewarded ads wait until the test answers them.
class HeldAdPlugin : public engine::ComponentT<HeldAdPlugin, game::TesselAdPCStub> {
public:
    // Static, so tests can read the waiting answers without finding the component. The list
    // outlives each game, which is why SetUp and TearDown both clear it.
    static inline std::vector<Action> successes;
    // Keeps only the success callback and drops the second one, so an ad stays pending until a
    // test calls the stored action.
    void ShowRewardAd(Action success, Action) override { successes.push_back(std::move(success)); }
};

// Boots the game with a save that holds one income fish and a clock server two hours ahead, so
// that Start has offline income to offer. The constructor sets the base fixture's switches, SetUp
// prepares time and launch options before the base boots, and TearDown undoes the global state.
// The tests compare gold before and after and count the claim lines in the log.
class OfflineReward : public MainSceneTest {
protected:
    OfflineReward() {
        autoStart = false;
        online = true;
        enterMainScene = false;
        // Puts one fish into the income tank, the first row with an id below 13000, a price of at
        // least 100 and rare at most 3, at its minimum weight. The tank is created if the save has
        // none. Should no row match, no fish is added and the tests' check for a positive income
        // guards against an empty run.
        EditSave = [](game::Model& m) {
            for (const auto& row : game::Main::config()->Fg_fish()->list())
                if (row->id < 13000 && row->price >= 100 && row->rare <= 3) {
                    auto fish = std::make_shared<game::FishInfo>();
                    fish->fishCfgId = row->id;
                    fish->weight = row->MinWeight();
                    if (!m.backPackModel.incomeTank) m.backPackModel.incomeTank = std::make_shared<game::FishTankInfo>();
                    m.backPackModel.incomeTank->fishInfos.push_back(fish);
                    break;
                }
        };
    }
    void SetUp() override {
        // The save is written now (device clock); the server says it is two hours later.
        const auto nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        testutil::NtpReply reply;
        // NTP counts seconds from 1900, 2,208,988,800 before the Unix epoch. For a clock of
        // 1,700,000,000,000 ms the two hours give 1,700,007,200 s, sent as 3,908,996,000, which
        // still fits in 32 bits.
        reply.seconds = static_cast<uint32_t>((nowMs + 2 * 3'600'000) / 1000 + 2'208'988'800LL);
        ntp = std::make_unique<testutil::FakeNtpServer>(std::vector<testutil::NtpReply>{reply});
        // Drops the time manager of an earlier test, so the settings below go to a fresh instance.
        // They must be in place before the base SetUp.
        game::NetworkTimeManager::ResetForTests();
        game::NetworkTimeManager::Settings s = game::NetworkTimeManager::Instance()->GetSettings();
        s.offline = false;
        s.ntpServers = {ntp->Entry()};
        // Without web addresses the local server is the only configured source, so the two hours
        // cannot be replaced by real time.
        s.httpUrls.clear();
        s.ntpReceiveTimeout = 2.0;
        game::NetworkTimeManager::Instance()->SetSettings(s);
        HeldAdPlugin::successes.clear();
        // Copies the launch options because the automatic start test changes the global ones;
        // TearDown puts the copy back.
        launch = engine::Launch::Get();
        MainSceneTest::SetUp();
    }
    void TearDown() override {
        MainSceneTest::TearDown();
        engine::Launch::Get() = launch;
        HeldAdPlugin::successes.clear();
        game::OfflineIncome::ResetForTests();
        game::NetworkTimeManager::ResetForTests();
        // The server goes last, after the game and the time manager that may still be asking it.
        ntp.reset();
    }

    // Start pressed: the offer shows; the tank's coins for the time away.
    int PressStart() {
        EXPECT_TRUE(game::NetworkTimeManager::Instance()->IsSynchronized()) << LogTail();
        Click(*game::FindLogin()->btnStart);
        EXPECT_NE(PageButton(paths().PageConfirmAdOfflineReward, "confirm"), nullptr) << LogTail();
        // Calculates the expected coins while the offer is open, before any claim. Without an
        // income object it returns 0, which the callers' assertion rejects.
        game::OfflineIncome* income = game::OfflineIncome::Instance();
        return income ? income->CalcTankOfflineIncome() : 0;
    }
    bool EntersTheGame() {
        return RunUntil([] { return ActiveScene() == "Main"; }, 10.0);
    }
    size_t Claims() const {
        size_t n = 0;
        // Counts each occurrence of the claim message in the whole log, so a double claim shows as
        // 2 even if the gold happened to look right.
        for (size_t at = log.find("领取离线收益"); at != std::string::npos; at = log.find("领取离线收益", at + 1)) ++n;
        return n;
    }

    std::unique_ptr<testutil::FakeNtpServer> ntp;
    engine::LaunchOptions launch;
};

TEST_F(OfflineReward, AWatchedAdDoublesTheIncomeAndEntersTheGame) {
    StartGame();
    const int gold = model().backPackModel.goldCoin();
    const int coins = PressStart();
    ASSERT_GT(coins, 0);
    engine::Transform* content = FindDeep(OpenPage(paths().PageConfirmAdOfflineReward)->transform(), "content");
    EXPECT_EQ(content->gameObject()->GetComponent<engine::Text>()->GetText(),
              game::ScreenTexts::Translate("L_991206"));

    ASSERT_TRUE(ClickInPage(paths().PageConfirmAdOfflineReward, "confirm"));
    EXPECT_EQ(model().backPackModel.goldCoin(), gold + 2 * coins);
    EXPECT_EQ(game::OfflineIncome::Instance()->multiplierThisTIme, 2) << "the offline fishing doubles too";
    ASSERT_TRUE(EntersTheGame()) << LogTail();
    EXPECT_EQ(Claims(), 1u);
}

TEST_F(OfflineReward, ClicksWhileTheAdPlaysAreIgnoredAndItsAnswerClaimsOnce) {
    StartGame();
    game::TesselAdMgr* ads = game::TesselAdMgr::Instance();
    // The held plug-in derives from this stub type, so the same search would find it too. The old
    // stubs are therefore removed before it is added, with a short run between for the destruction
    // to take effect.
    for (auto* stub : ads->gameObject()->GetComponents<game::TesselAdPCStub>()) engine::GameObject::Destroy(stub);
    RunSeconds(0.1);
    ads->gameObject()->AddComponent<HeldAdPlugin>();
    const int gold = model().backPackModel.goldCoin();
    const int coins = PressStart();
    ASSERT_GT(coins, 0);

    const std::string& address = paths().PageConfirmAdOfflineReward;
    ASSERT_TRUE(ClickInPage(address, "confirm"));
    ASSERT_EQ(HeldAdPlugin::successes.size(), 1u) << "the ad plays";
    ASSERT_TRUE(ClickInPage(address, "confirm"));
    ASSERT_TRUE(ClickInPage(address, "cancel"));
    // Time for a wrong second ad, claim or scene change to show itself before the checks.
    RunSeconds(0.5);
    EXPECT_EQ(HeldAdPlugin::successes.size(), 1u) << "no second ad";
    EXPECT_EQ(model().backPackModel.goldCoin(), gold) << "nothing claimed while the ad plays";
    EXPECT_NE(OpenPage(address), nullptr) << "the offer waits for its ad";
    EXPECT_EQ(ActiveScene(), "Login");

    // The answer comes (twice, as a native side may send it): one claim, doubled.
    const auto answer = HeldAdPlugin::successes.front();
    answer();
    answer();
    EXPECT_EQ(model().backPackModel.goldCoin(), gold + 2 * coins);
    ASSERT_TRUE(EntersTheGame()) << LogTail();
    EXPECT_EQ(Claims(), 1u);
    answer();  // a late answer once the popup is gone touches nothing
    EXPECT_EQ(model().backPackModel.goldCoin(), gold + 2 * coins);
}

TEST_F(OfflineReward, AutomaticStartEntersThroughTheCancelButton) {
    // Set after SetUp has saved the options and before the game starts, so that the title screen
    // sees it and TearDown can restore it.
    engine::Launch::Get().start = true;
    StartGame();
    ASSERT_TRUE(EntersTheGame()) << LogTail();
    EXPECT_EQ(Claims(), 1u);
    // The cancel path claims with a multiplier of 1, where a watched ad gives 2.
    EXPECT_TRUE(Logged("x 1")) << "the income once";
    EXPECT_FALSE(Logged("--start: no cancel button"));
}

}  // namespace
