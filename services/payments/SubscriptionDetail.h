// Subscription records of the payment framework: the state of one subscription (made
// from the store's receipt or read back from JSON), the store's answer listing them,
// and the store receipt itself. Nothing in the game asks for subscriptions; the
// records are part of the payment framework's surface.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/DateTime.h"
#include "services/framework/FrameworkUtils.h"

namespace game {

struct SubscriptionStates {
    static constexpr int SUBSCRIPTION_UNAVAILABLE = 0;
    static constexpr int SUBSCRIPTION_PURCHASED = 1;
    static constexpr int SUBSCRIPTION_CANCEL = 2;
    static constexpr int SUBSCRIPTION_IN_GRACE_PERIOD = 3;
    static constexpr int SUBSCRIPTION_EXPIRED = 13;
};

// A store receipt. A date of zero ticks (the minimum date) is not set; the three
// flags are 1 for yes.
struct AppleInAppPurchaseReceipt {
    int quantity = 0;
    std::string productID;
    std::string transactionID;
    std::string originalTransactionIdentifier;
    engine::DateTime purchaseDate;
    engine::DateTime originalPurchaseDate;
    engine::DateTime subscriptionExpirationDate;
    engine::DateTime cancellationDate;
    int isFreeTrial = 0;
    int productType = 0;
    int isIntroductoryPricePeriod = 0;
};

class SubscriptionDetail {
public:
    std::string productId;
    std::string sku;
    std::string transactionId;
    std::string originalTransactionId;
    int32_t state = SubscriptionStates::SUBSCRIPTION_UNAVAILABLE;
    bool autoRenewing = false;
    bool freeTrial = false;
    bool introductoryPricePeriod = false;
    int64_t purchaseDateTicks = 0;  // milliseconds since 1970-01-01 UTC; 0 = not set

    // The JSON members, in written order.
    template <class Self, class Fn>
    static void JsonMembers(Self& d, Fn&& fn) {
        fn("productId", d.productId);
        fn("sku", d.sku);
        fn("transactionId", d.transactionId);
        fn("originalTransactionId", d.originalTransactionId);
        fn("state", d.state);
        fn("autoRenewing", d.autoRenewing);
        fn("freeTrial", d.freeTrial);
        fn("introductoryPricePeriod", d.introductoryPricePeriod);
        fn("purchaseDateTicks", d.purchaseDateTicks);
    }

    SubscriptionDetail() = default;
    explicit SubscriptionDetail(const std::string& productId);
    // The state as of now (the device's UTC clock), read from the receipt by its
    // product type: 3 a running subscription, 2 a cancelled one, others unavailable.
    SubscriptionDetail(const std::string& productId, const AppleInAppPurchaseReceipt& receipt);

    // The purchase date from purchaseDateTicks; the minimum date for a time before 2000.
    engine::DateTime GetPurchaseDate();
    engine::DateTime GetSubscriptionExpireDate() const { return expireDate; }
    engine::DateTime GetSubscriptionCancelDate() const { return cancelDate; }
    void UpdateSku(const std::string& value) { sku = value; }
    // autoRenewing follows: true exactly for SUBSCRIPTION_PURCHASED.
    void UpdateState(int value);
    const std::string& GetProductId() const { return productId; }
    bool IsAutoRenewing() const { return autoRenewing; }
    bool IsExpired() const { return state == SubscriptionStates::SUBSCRIPTION_EXPIRED; }

    // One line of JSON with the public fields.
    std::string ToJson() const;
    // Copies the members present with the right kind of value; false (nothing changed)
    // for absent text, text that is not JSON or JSON that is not an object.
    bool FromJson(const std::optional<std::string>& json);

private:
    engine::DateTime purchaseDate;
    engine::DateTime expireDate;
    engine::DateTime cancelDate;
};

struct SubscriptionResponseData {
    static constexpr int RESPONSE_OK = 0;
    int code = RESPONSE_OK;
    std::optional<std::vector<SubscriptionDetail>> result;

    // The last entry for the product, when the answer is valid; else nothing.
    const SubscriptionDetail* GetDetailByProductId(const std::string& productId) const;
};

void to_json(Json& j, const SubscriptionDetail& d);
void from_json(const Json& j, SubscriptionDetail& d);
void to_json(Json& j, const SubscriptionResponseData& d);
void from_json(const Json& j, SubscriptionResponseData& d);

}  // namespace game
