// The plug-in interface of the trackers: named events, purchases and ad revenue
// reported to an outside service. Every hook does nothing unless a tracker overrides it.
#pragma once
#include <string>

namespace game {

enum class ADAnalyticsType { BANNER = 0, INST = 1, VIDEO = 2 };

// The ad-mediation client's record of one shown ad.
struct AdImpressionInfo {
    std::string networkName;
    std::string adUnitIdentifier;
    std::string adFormat;
    double revenue = 0;  // US dollars
};

class TesselTrackerTemplate {
public:
    TesselTrackerTemplate() = default;
    virtual ~TesselTrackerTemplate() = default;

    virtual void Init() {}
    virtual std::string GetChannelID() { return "quenby"; }
    virtual void SetChargeRecordEnabled(bool) {}
    virtual void RecordUser() {}
    virtual void RecordServer(const std::string& /*serverName*/) {}
    virtual void OnRecordPurchaseRequest(const std::string& /*orderId*/, const std::string& /*productId*/,
                                         float /*price*/, const std::string& /*currencyType*/,
                                         const std::string& /*paymentMethod*/) {}
    virtual void OnRecordPurchaseSuccess(const std::string& /*orderId*/, const std::string& /*productId*/,
                                         float /*price*/, const std::string& /*currencyType*/,
                                         const std::string& /*paymentMethod*/) {}
    virtual void OnRecordPurchaseFail(const std::string& /*orderId*/, const std::string& /*productId*/) {}
    virtual void OnRecordPurchaseSuccessOnly(const std::string& /*orderId*/, const std::string& /*productId*/,
                                             float /*price*/, const std::string& /*currencyType*/,
                                             const std::string& /*paymentMethod*/) {}
    virtual void OnRecordAdEvent(ADAnalyticsType /*adType*/, bool /*isSuccess*/) {}
    virtual void OnRecordEvent(const std::string& /*eventName*/) {}
    virtual void SubscribeImpressionFromAdInfo(const AdImpressionInfo& /*impression*/) {}
};

}  // namespace game
