/*
 * Turns tracker hooks into named analytics events with JSON parameters. Purchases pass through
 * QualifiedPurchaseDetail first, while plain events and ad impressions are logged unconditionally.
 * Hooks not overridden here keep the template's empty bodies.
 */
#include "services/trackers/TesselTrackerAnalytics.h"

#include "services/framework/TXCoreUtils.h"
#include "services/trackers/PurchaseDetail.h"
#include "services/trackers/TesselTrackerMgr.h"
#include "services/trackers/TrackerClients.h"

namespace game {

void TesselTrackerAnalytics::Init() {
    // Collection and the time-out are set in the callback, so both are still at their earlier
    // values when Init returns. The lambda captures nothing and so does not depend on this
    // tracker's lifetime.
    AnalyticsClient::CheckAndFixDependencies([](bool) {
        AnalyticsClient::SetCollectionEnabled(true);
        AnalyticsClient::SetSessionTimeoutSeconds(30 * 60);
    });
}

std::string TesselTrackerAnalytics::GetChannelID() { return TXCoreUtils::GetGameConf().AnalyticsChannelID; }

void TesselTrackerAnalytics::OnRecordPurchaseSuccess(const std::string& orderId, const std::string& productId,
                                                     float price, const std::string& currencyType,
                                                     const std::string&) {
    // Only the presence of the detail matters here; the event itself is built from the caller's
    // arguments.
    if (!QualifiedPurchaseDetail(orderId, productId)) return;
    AnalyticsClient::LogEvent("purchase", Json{{"item_id", productId},
                                               {"value", static_cast<double>(price)},
                                               {"currency", currencyType}});
}

void TesselTrackerAnalytics::OnRecordEvent(const std::string& eventName) { AnalyticsClient::LogEvent(eventName); }

void TesselTrackerAnalytics::SubscribeImpressionFromAdInfo(const AdImpressionInfo& impression) {
    // The currency is fixed because AdImpressionInfo carries its revenue in US dollars.
    AnalyticsClient::LogEvent("ad_impression", Json{{"ad_platform", TesselTrackerMgr::kAdPlatform},
                                                    {"ad_source", impression.networkName},
                                                    {"ad_unit_name", impression.adUnitIdentifier},
                                                    {"ad_format", impression.adFormat},
                                                    {"value", impression.revenue},
                                                    {"currency", "USD"}});
}

}  // namespace game
