// The analytics tracker: named events and ad impressions to the analytics service.
#pragma once
#include "services/trackers/TesselTrackerTemplate.h"

namespace game {

class TesselTrackerAnalytics : public TesselTrackerTemplate {
public:
    // Checks the client's dependencies; when that completes (on the main thread, whatever
    // its outcome) collection is switched on with a 30-minute session time-out.
    void Init() override;
    std::string GetChannelID() override;
    // Reports a paid purchase the store vouches for (QualifiedPurchaseDetail).
    void OnRecordPurchaseSuccess(const std::string& orderId, const std::string& productId, float price,
                                 const std::string& currencyType, const std::string& paymentMethod) override;
    void OnRecordEvent(const std::string& eventName) override;
    void SubscribeImpressionFromAdInfo(const AdImpressionInfo& impression) override;
};

}  // namespace game
