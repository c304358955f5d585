/*
 * Checks how tracker events reach the attribution and analytics services. Events go in through the
 * plugin broadcast held by TesselTrackerMgr and are read back from the shared TrackerReports log,
 * whose order shows which service was told first. The game conf has to be written before the
 * manager is first used, because the set of trackers is chosen once.
 */
#include <string>
#include <vector>

#include "services/trackers/TesselTrackerAnalytics.h"
#include "services/trackers/TesselTrackerAttribution.h"
#include "services/trackers/TesselTrackerMgr.h"
#include "tests/services/ServicesFixture.h"

using namespace game;

namespace {
// Flattens each report to "service:kind:name", so one vector comparison checks content, count and
// order together.
std::vector<std::string> Reports() {
    std::vector<std::string> out;
    for (const TrackerReport& r : TrackerReports::All()) out.push_back(r.service + ":" + r.kind + ":" + r.name);
    return out;
}
using TrackersTest = ServicesTest;
}  // namespace

TEST_F(TrackersTest, CnBuildReportsEventsToAttributionOnly) {
    TesselTrackerMgr::Instance()->GetPlugin().OnRecordEvent("Spot_2001");
    EXPECT_EQ(Reports(), (std::vector<std::string>{"attribution:event:Spot_2001"}));
    EXPECT_EQ(TesselTrackerMgr::Instance()->GetChannelID(), "AppStore");
}

TEST_F(TrackersTest, OtherBuildsReportToBothAttributionFirst) {
    WriteGameConf(R"({"IsCn": false, "AnalyticsChannelID": "GooglePlay"})");
    TesselTrackerMgr* mgr = TesselTrackerMgr::Instance();
    mgr->GetPlugin().OnRecordEvent("Spot_2001");
    EXPECT_EQ(Reports(), (std::vector<std::string>{"attribution:event:Spot_2001", "analytics:event:Spot_2001"}));
    EXPECT_EQ(mgr->GetChannelID(), "GooglePlay");

    // The trackers were chosen once: later flag changes do not matter.
    WriteGameConf(R"({"IsCn": true})");
    EXPECT_EQ(mgr->GetPlugin().Addons().size(), 2u);
}

TEST_F(TrackersTest, InitRunsOnceAndSwitchesAnalyticsOnWhenItsCheckCompletes) {
    WriteGameConf(R"({"IsCn": false})");
    TesselTrackerMgr* mgr = TesselTrackerMgr::Instance();
    mgr->Init();
    EXPECT_EQ(mgr->gameObject()->name(), "TesselTrackerMgr");
    EXPECT_FALSE(AnalyticsClient::CollectionEnabled());  // the check completes later
    engine::Engine::RunFrames(1);
    EXPECT_TRUE(AnalyticsClient::CollectionEnabled());
    EXPECT_EQ(AnalyticsClient::SessionTimeoutSeconds(), 1800);

    // The new name is a probe: a second Init that did its work again would put "TesselTrackerMgr"
    // back.
    mgr->gameObject()->SetName("renamed");
    mgr->Init();
    EXPECT_EQ(mgr->gameObject()->name(), "renamed");
}

TEST(AddonBroadcast, RegistersEachTypeOnceAndAnswersQuenbyWhenEmpty) {
    AddonBroadcast broadcast;
    EXPECT_EQ(broadcast.GetChannelID(), "quenby");
    broadcast.RegisterAddon<TesselTrackerAttribution>();
    broadcast.RegisterAddon<TesselTrackerAttribution>();
    EXPECT_EQ(broadcast.Addons().size(), 1u);
}

// Revenue is reported in steps of 0.01, at most one per impression. 3 x 0.004 = 0.012 gives one
// event and leaves 0.002. Adding 0.025 makes 0.027, yet only one step is taken and 0.017 stays.
// The tiny 0.0001 then triggers the third event from that remainder.
TEST_F(TrackersTest, AdRevenueIsReportedInSteps) {
    TesselTrackerMgr::Instance()->GetPlugin().Init();
    // The cast relies on attribution being registered first, so it must be addon 0.
    auto& attribution = static_cast<TesselTrackerAttribution&>(*TesselTrackerMgr::Instance()->GetPlugin().Addons()[0]);
    auto revenueEvents = [] {
        int n = 0;
        for (auto& r : Reports()) n += r == "attribution:event:revenue001";
        return n;
    };
    for (int i = 0; i < 3; ++i) attribution.SubscribeImpressionFromAdInfo({"net", "unit", "REWARDED", 0.004});
    EXPECT_EQ(revenueEvents(), 1);
    EXPECT_NEAR(attribution.totalRevenue, 0.002f, 1e-6);

    attribution.SubscribeImpressionFromAdInfo({"net", "unit", "REWARDED", 0.025});
    EXPECT_EQ(revenueEvents(), 2);
    EXPECT_NEAR(attribution.totalRevenue, 0.017f, 1e-6);
    attribution.SubscribeImpressionFromAdInfo({"net", "unit", "REWARDED", 0.0001});
    EXPECT_EQ(revenueEvents(), 3);

    // The remainder survives a restart.
    float kept = attribution.totalRevenue;
    XPlayerPrefs::ResetForTests();
    // This tracker has seen no impression, so its total can only come from what Init reads back.
    TesselTrackerAttribution fresh;
    fresh.Init();
    EXPECT_FLOAT_EQ(fresh.totalRevenue, kept);
}
