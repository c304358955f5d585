/*
 * Passes each tracker hook on to the registered trackers with its arguments unchanged. The calls
 * are made one after another on the caller's thread, and with no tracker registered the void hooks
 * do nothing. A hook added to TesselTrackerTemplate needs an override here as well; without one
 * the template's empty body takes the call and no tracker hears of it.
 */
#include "services/trackers/AddonBroadcast.h"

namespace game {

void AddonBroadcast::Init() {
    Each([](TesselTrackerTemplate& t) { t.Init(); });
}
// A single result cannot be fanned out, so the tracker registered first answers. The qualified
// call runs the template's own body; unqualified, it would call this method again without end.
std::string AddonBroadcast::GetChannelID() {
    return addons.empty() ? TesselTrackerTemplate::GetChannelID() : addons.front()->GetChannelID();
}
// Capturing by reference is sound here and in the hooks below because Each runs the lambda before
// it returns and does not keep it.
void AddonBroadcast::SetChargeRecordEnabled(bool value) {
    Each([&](TesselTrackerTemplate& t) { t.SetChargeRecordEnabled(value); });
}
void AddonBroadcast::RecordUser() {
    Each([](TesselTrackerTemplate& t) { t.RecordUser(); });
}
void AddonBroadcast::RecordServer(const std::string& serverName) {
    Each([&](TesselTrackerTemplate& t) { t.RecordServer(serverName); });
}
void AddonBroadcast::OnRecordPurchaseRequest(const std::string& orderId, const std::string& productId, float price,
                                             const std::string& currencyType, const std::string& paymentMethod) {
    Each([&](TesselTrackerTemplate& t) {
        t.OnRecordPurchaseRequest(orderId, productId, price, currencyType, paymentMethod);
    });
}
void AddonBroadcast::OnRecordPurchaseSuccess(const std::string& orderId, const std::string& productId, float price,
                                             const std::string& currencyType, const std::string& paymentMethod) {
    Each([&](TesselTrackerTemplate& t) {
        t.OnRecordPurchaseSuccess(orderId, productId, price, currencyType, paymentMethod);
    });
}
void AddonBroadcast::OnRecordPurchaseFail(const std::string& orderId, const std::string& productId) {
    Each([&](TesselTrackerTemplate& t) { t.OnRecordPurchaseFail(orderId, productId); });
}
// Separate from OnRecordPurchaseSuccess and does not lead to it, so the revenue reports that the
// attribution and analytics trackers make in that hook are not made from here.
void AddonBroadcast::OnRecordPurchaseSuccessOnly(const std::string& orderId, const std::string& productId,
                                                 float price, const std::string& currencyType,
                                                 const std::string& paymentMethod) {
    Each([&](TesselTrackerTemplate& t) {
        t.OnRecordPurchaseSuccessOnly(orderId, productId, price, currencyType, paymentMethod);
    });
}
void AddonBroadcast::OnRecordAdEvent(ADAnalyticsType adType, bool isSuccess) {
    Each([&](TesselTrackerTemplate& t) { t.OnRecordAdEvent(adType, isSuccess); });
}
void AddonBroadcast::OnRecordEvent(const std::string& eventName) {
    Each([&](TesselTrackerTemplate& t) { t.OnRecordEvent(eventName); });
}
void AddonBroadcast::SubscribeImpressionFromAdInfo(const AdImpressionInfo& impression) {
    Each([&](TesselTrackerTemplate& t) { t.SubscribeImpressionFromAdInfo(impression); });
}

}  // namespace game
