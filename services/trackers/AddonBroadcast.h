// The tracker broadcast: holds the active trackers in registration order and forwards
// every hook to each of them; an error thrown by one stops the forwarding.
#pragma once
#include <memory>
#include <typeinfo>
#include <vector>

#include "services/trackers/TesselTrackerTemplate.h"

namespace game {

class AddonBroadcast : public TesselTrackerTemplate {
public:
    // Adds a new T unless a tracker of exactly that type is already registered.
    template <class T>
    void RegisterAddon() {
        for (auto& a : addons)
            if (typeid(*a) == typeid(T)) return;
        addons.push_back(std::make_unique<T>());
    }
    const std::vector<std::unique_ptr<TesselTrackerTemplate>>& Addons() const { return addons; }

    void Init() override;
    // The first tracker's channel id, or "quenby" without trackers.
    std::string GetChannelID() override;
    void SetChargeRecordEnabled(bool value) override;
    void RecordUser() override;
    void RecordServer(const std::string& serverName) override;
    void OnRecordPurchaseRequest(const std::string& orderId, const std::string& productId, float price,
                                 const std::string& currencyType, const std::string& paymentMethod) override;
    void OnRecordPurchaseSuccess(const std::string& orderId, const std::string& productId, float price,
                                 const std::string& currencyType, const std::string& paymentMethod) override;
    void OnRecordPurchaseFail(const std::string& orderId, const std::string& productId) override;
    void OnRecordPurchaseSuccessOnly(const std::string& orderId, const std::string& productId, float price,
                                     const std::string& currencyType, const std::string& paymentMethod) override;
    void OnRecordAdEvent(ADAnalyticsType adType, bool isSuccess) override;
    void OnRecordEvent(const std::string& eventName) override;
    void SubscribeImpressionFromAdInfo(const AdImpressionInfo& impression) override;

private:
    template <class Fn>
    void Each(Fn&& fn) {
        for (size_t i = 0; i < addons.size(); ++i) fn(*addons[i]);
    }
    std::vector<std::unique_ptr<TesselTrackerTemplate>> addons;
};

}  // namespace game
