/*
 * Covers the rules GameAdManager puts in front of the ad plug-in: when ads are silenced, which
 * calls need Init first, and how finished videos are counted. Two stored values drive this,
 * tx_ad_remove and tx_video_ad_count, and both must outlive a restart. Tests read the outcome from
 * the captured log, the stored values and the tracker reports. Restart imitates a new launch by
 * destroying the manager and ad objects and dropping the loaded preferences.
 */
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "services/game/GameAdManager.h"
#include "tests/services/ServicesFixture.h"

using namespace game;

namespace {
class GameAdManagerTest : public ServicesTest {
protected:
    // As at a new start: the store and the ad objects are made afresh.
    GameAdManager* Restart() {
        // The ad object can exist under either of its two names; names that are not found are
        // skipped.
        for (const char* name : {"[Singleton]GameAdManager", "TesselAdMgr", "[Singleton]TesselAdMgr"})
            if (auto* go = engine::GameObject::Find(name)) engine::GameObject::Destroy(go);
        // The frame lets the destruction take effect; without it Instance could still find the old
        // manager.
        engine::Engine::RunFrames(1);
        // Dropped before the new manager is made, so that it reads its values from the saved file
        // and not from memory.
        XPlayerPrefs::ResetForTests();
        return GameAdManager::Instance();
    }
    int VideoAdEvents(const std::string& name) const {
        int n = 0;
        for (const TrackerReport& r : TrackerReports::All()) n += r.name == name;
        return n;
    }
    // A rewarded ad through the policy; true when it succeeded.
    bool WatchVideo(GameAdManager* ads) {
        bool ok = false;
        // The result is read as soon as ShowVideo returns, so an answer that came later would
        // count as a failure.
        ads->ShowVideo([&] { ok = true; }, [] {});
        return ok;
    }
};
}  // namespace

TEST_F(GameAdManagerTest, SetAdRemovePersistsAtOnceAndSilencesLaterAdCalls) {
    GameAdManager* ads = GameAdManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->gameObject()->name(), "[Singleton]GameAdManager");
    ads->Init();
    EXPECT_TRUE(Logged("GameAdManager RequestAds"));
    EXPECT_NE(engine::GameObject::Find("TesselAdMgr"), nullptr);

    ads->SetAdRemove(true);
    // Saved at once: a fresh load of the file sees it.
    XPlayerPrefs::ResetForTests();
    EXPECT_EQ(XPlayerPrefs::GetInt("tx_ad_remove"), 1);
    EXPECT_FALSE(Logged("[GameAdManager]Remove Banner ad"));  // the banner stays until asked

    // From here an empty log is the proof that the silenced calls did nothing, so the earlier
    // lines have to go.
    log.clear();
    EXPECT_TRUE(WatchVideo(ads));  // succeeds at once, nothing shown or counted
    ads->ShowBanner();
    ads->ShowInterstitial();
    ads->RequestAds();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(XPlayerPrefs::GetInt("tx_video_ad_count"), 0);

    ads->RemoveBanner();
    EXPECT_TRUE(Logged("[GameAdManager]Remove Banner ad"));
}

TEST_F(GameAdManagerTest, RemovedAtStartStopsInitBeforeThePlugins) {
    GameAdManager::Instance()->SetAdRemove(true);
    GameAdManager* ads = Restart();
    // Drops the first manager's lines, so that the checks below see only what Init logs after the
    // restart.
    log.clear();
    ads->Init();
    EXPECT_TRUE(ads->isAdRemoved);
    EXPECT_TRUE(ads->IsAdRemoved());
    EXPECT_TRUE(Logged("GameAdManager init"));
    EXPECT_FALSE(Logged("GameAdManager RequestAds"));
    // Init writes its own line and then stops, so the ad object is never made. Watching a video
    // still succeeds, because removed ads must not cost the player the reward.
    EXPECT_EQ(engine::GameObject::Find("TesselAdMgr"), nullptr);
    EXPECT_TRUE(WatchVideo(ads));
}

TEST_F(GameAdManagerTest, InterstitialWaitsForInitButVideoAndBannerDoNot) {
    GameAdManager* ads = GameAdManager::Instance();
    // Made before Init on purpose: the interstitial is dropped without a log line, while the
    // banner and the video below go through. The same call works once Init has run.
    ads->ShowInterstitial();
    EXPECT_FALSE(Logged("[GameAdManager]Show Interstitial ad"));
    ads->ShowBanner();
    EXPECT_TRUE(Logged("[GameAdManager]Show Banner ad"));
    EXPECT_TRUE(WatchVideo(ads));
    EXPECT_TRUE(Logged("[GameAdManager]Show video ad"));
    ads->Init();
    ads->ShowInterstitial();
    EXPECT_TRUE(Logged("[GameAdManager]Show Interstitial ad"));
}

TEST_F(GameAdManagerTest, FinishedVideosAreCountedWithMilestoneEvents) {
    GameAdManager* ads = GameAdManager::Instance();
    ads->Init();
    for (int i = 1; i <= 9; ++i) ASSERT_TRUE(WatchVideo(ads));
    EXPECT_EQ(VideoAdEvents("VideoAdCount_10"), 0);
    WatchVideo(ads);
    EXPECT_EQ(VideoAdEvents("VideoAdCount_10"), 1);
    EXPECT_TRUE(Logged("[GameAdManager] Video ad count reached 10, event reported."));
    // The eleventh video adds no report, so the event belongs to reaching 10 exactly and not to
    // every count above it.
    WatchVideo(ads);
    EXPECT_EQ(TrackerReports::All().size(), 1u);

    // The count survives a restart.
    ads = Restart();
    EXPECT_EQ(XPlayerPrefs::GetInt("tx_video_ad_count"), 11);
    ads->Init();
    // Forty more videos take the count from 11 to 51 and pass 20, 30 and 50. With the one for 10
    // that makes four reports, so passing 40 reports nothing.
    for (int i = 12; i <= 51; ++i) WatchVideo(ads);
    EXPECT_EQ(VideoAdEvents("VideoAdCount_20"), 1);
    EXPECT_EQ(VideoAdEvents("VideoAdCount_30"), 1);
    EXPECT_EQ(VideoAdEvents("VideoAdCount_50"), 1);
    EXPECT_EQ(TrackerReports::All().size(), 4u);
    EXPECT_EQ(XPlayerPrefs::GetInt("tx_video_ad_count"), 51);
}

TEST_F(GameAdManagerTest, SurvivesASceneLoad) {
    GameAdManager* ads = GameAdManager::Instance();
    // An empty scene, so the manager can still be there afterwards only if it does not belong to
    // the scene that was left.
    engine::SceneManager::Register("Next", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Next");
    engine::Engine::RunFrames(1);
    EXPECT_EQ(GameAdManager::Instance(), ads);
}
