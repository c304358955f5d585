// The attribution tracker: named events and ad revenue to the install-attribution
// service; ad revenue is reported in steps of 0.01 ("revenue001") with the remainder
// kept in the prefs store under "totalRevenue".
#pragma once
#include "services/trackers/TesselTrackerTemplate.h"

namespace game {

class TesselTrackerAttribution : public TesselTrackerTemplate {
public:
    float totalRevenue = 0;

    void Init() override;
    std::string GetChannelID() override;
    // Reports a paid purchase the store vouches for (QualifiedPurchaseDetail).
    void OnRecordPurchaseSuccess(const std::string& orderId, const std::string& productId, float price,
                                 const std::string& currencyType, const std::string& paymentMethod) override;
    void OnRecordEvent(const std::string& eventName) override;
    void SubscribeImpressionFromAdInfo(const AdImpressionInfo& impression) override;
};

}  // namespace game
