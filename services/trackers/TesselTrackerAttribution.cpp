/*
 * Reports events, purchases and ad revenue to the attribution client. Ad revenue takes two paths:
 * each impression is reported with its full amount, and it also adds to a running total that
 * triggers a step event. That total is read in Init and written back after each impression, so
 * Init has to run before the first one; otherwise counting starts at 0 and the stored remainder is
 * overwritten.
 */
#include "services/trackers/TesselTrackerAttribution.h"

#include "services/framework/TXCoreUtils.h"
#include "services/prefs/XPlayerPrefs.h"
#include "services/trackers/PurchaseDetail.h"
#include "services/trackers/TesselTrackerMgr.h"
#include "services/trackers/TrackerClients.h"

namespace game {
namespace {
const char* const kTotalRevenueKey = "totalRevenue";
constexpr float kStep = 0.01f;
}  // namespace

void TesselTrackerAttribution::Init() { totalRevenue = XPlayerPrefs::GetFloat(kTotalRevenueKey, 0); }

std::string TesselTrackerAttribution::GetChannelID() { return TXCoreUtils::GetGameConf().AnalyticsChannelID; }

void TesselTrackerAttribution::OnRecordPurchaseSuccess(const std::string& orderId, const std::string& productId,
                                                       float price, const std::string& currencyType,
                                                       const std::string&) {
    // The receipt and signature come from the stored detail, the price and currency from the
    // caller.
    const std::optional<RawPurchaseDetailInfo> detail = QualifiedPurchaseDetail(orderId, productId);
    if (!detail) return;
    AttributionClient::TrackInAppRevenue(currencyType, price, detail->ChannelRawPurchaseData,
                                         detail->ChannelRawSignature);
}

void TesselTrackerAttribution::OnRecordEvent(const std::string& eventName) { AttributionClient::TrackEvent(eventName); }

void TesselTrackerAttribution::SubscribeImpressionFromAdInfo(const AdImpressionInfo& impression) {
    double revenue = impression.revenue;
    // For example, a remainder of 0.004 plus an impression of 0.025 makes about 0.029: one event
    // is sent and about 0.019 is kept, which is enough for another event at the next impression
    // even if that one earns nothing.
    totalRevenue += static_cast<float>(revenue);
    // At most one step per impression; a larger remainder waits for the next one.
    if (totalRevenue >= kStep) {
        totalRevenue -= kStep;
        // Sent through the broadcast rather than this tracker's own OnRecordEvent, so the
        // analytics tracker, when registered, receives the step too.
        TesselTrackerMgr::Instance()->GetPlugin().OnRecordEvent("revenue001");
    }
    // Stored after the subtraction, so a step already reported is not counted again after a
    // restart.
    XPlayerPrefs::SetFloat(kTotalRevenueKey, totalRevenue);
    XPlayerPrefs::Save();
    AttributionClient::TrackAdRevenue(TesselTrackerMgr::kAdPlatform, "USD", revenue);
}

}  // namespace game
