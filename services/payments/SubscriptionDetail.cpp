/*
 * Holds what is known of one subscription and the store's answer listing several. A detail is
 * filled from a receipt, whose dates decide its state, or from JSON, where FromJson is lenient
 * member by member. Whole answers go through to_json and from_json, and GetDetailByProductId then
 * picks one product out of them.
 */
#include "services/payments/SubscriptionDetail.h"

#include <stdexcept>
#include <type_traits>

namespace game {
namespace {
// Zero ticks stand for a date the receipt does not give.
bool IsSet(const engine::DateTime& d) { return d.Ticks() != 0; }
}  // namespace

SubscriptionDetail::SubscriptionDetail(const std::string& id) : productId(id), sku(id) {}

// The delegated constructor sets productId and sku to the id; productId is then replaced by the
// receipt's own, while sku keeps the id.
SubscriptionDetail::SubscriptionDetail(const std::string& id, const AppleInAppPurchaseReceipt& receipt)
    : SubscriptionDetail(id) {
    const engine::DateTime now = engine::DateTime::UtcNow();
    purchaseDate = receipt.purchaseDate;
    // Unix milliseconds, the unit GetPurchaseDate converts back from.
    purchaseDateTicks = purchaseDate.ToUnixMs();
    productId = receipt.productID;
    expireDate = receipt.subscriptionExpirationDate;
    cancelDate = receipt.cancellationDate;
    switch (receipt.productType) {
        case 3: {
            transactionId = receipt.transactionID;
            originalTransactionId = receipt.originalTransactionIdentifier;
            // A missing date counts as not cancelled, and so does one still ahead; the same holds
            // for expiry below.
            const bool notCancelled = !IsSet(cancelDate) || !(cancelDate < now);
            const bool notExpired = !IsSet(expireDate) || !(expireDate < now);
            autoRenewing = notCancelled && notExpired;
            introductoryPricePeriod = receipt.isIntroductoryPricePeriod == 1;
            freeTrial = receipt.isFreeTrial == 1;
            // Expiry outranks cancellation. Ending tomorrow and not cancelled gives PURCHASED;
            // cancelled yesterday but ending tomorrow gives CANCEL; ended yesterday gives EXPIRED
            // either way. With neither date set no branch applies, and state keeps its initial
            // value although autoRenewing is true.
            if (notCancelled && notExpired && IsSet(expireDate))
                state = SubscriptionStates::SUBSCRIPTION_PURCHASED;
            else if (!notCancelled && notExpired)
                state = SubscriptionStates::SUBSCRIPTION_CANCEL;
            else if (!notExpired)
                state = SubscriptionStates::SUBSCRIPTION_EXPIRED;
            break;
        }
        // The dates play no part in this kind's state, and the introductory and trial flags keep
        // their initial values.
        case 2:
            autoRenewing = false;
            transactionId = receipt.transactionID;
            originalTransactionId = receipt.originalTransactionIdentifier;
            state = SubscriptionStates::SUBSCRIPTION_CANCEL;
            break;
        default: state = SubscriptionStates::SUBSCRIPTION_UNAVAILABLE; break;
    }
}

// Rebuilds purchaseDate from the milliseconds and stores it, hence not const. A value out of range
// or before 2000 becomes MinValue: 86400000 is 2 January 1970, so it is rejected. With zero
// milliseconds the stored date is returned as it is.
engine::DateTime SubscriptionDetail::GetPurchaseDate() {
    if (purchaseDateTicks != 0) {
        try {
            purchaseDate = engine::DateTime::FromUnixMs(purchaseDateTicks);
        } catch (const std::out_of_range&) {
            purchaseDate = engine::DateTime::MinValue();
        }
        if (purchaseDate < engine::DateTime(2000, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc))
            purchaseDate = engine::DateTime::MinValue();
    }
    return purchaseDate;
}

// Keeps autoRenewing in step with the state: only PURCHASED turns it on.
void SubscriptionDetail::UpdateState(int value) {
    state = value;
    autoRenewing = value == SubscriptionStates::SUBSCRIPTION_PURCHASED;
}

std::string SubscriptionDetail::ToJson() const { return FrameworkUtils::JsonSerialize(*this, false); }

// True means the text was a JSON object, not that a member was taken: "{}" gives true and changes
// nothing, "[]" gives false.
bool SubscriptionDetail::FromJson(const std::optional<std::string>& json) {
    if (!json) return false;
    const Json doc = Json::parse(*json, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return false;  // also a parse error (discarded)
    // Only members of the right kind are copied; the others keep their values.
    JsonMembers(*this, [&doc](const char* name, auto& field) {
        const auto it = doc.find(name);
        if (it == doc.end()) return;
        using Field = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, std::string>) {
            if (it->is_string()) field = it->template get<std::string>();
        } else if constexpr (std::is_same_v<Field, bool>) {
            // Integers reach only the last branch, so a 1 does not set a bool; likewise 1.5 or "5"
            // leaves a number field alone.
            if (it->is_boolean()) field = it->template get<bool>();
        } else if (it->is_number_integer()) {
            field = static_cast<Field>(it->template get<int64_t>());
        }
    });
    return true;
}

// The loop runs to the end, so the last of several details with the same id wins. The pointer
// leads into result and holds only while that list is unchanged.
const SubscriptionDetail* SubscriptionResponseData::GetDetailByProductId(const std::string& id) const {
    if (code != RESPONSE_OK || !result) return nullptr;
    const SubscriptionDetail* found = nullptr;
    for (const SubscriptionDetail& d : *result)
        if (d.productId == id) found = &d;
    return found;
}

void to_json(Json& j, const SubscriptionDetail& d) { WriteJsonMembers(j, d); }
void from_json(const Json& j, SubscriptionDetail& d) { ReadJsonMembers(j, d); }

void to_json(Json& j, const SubscriptionResponseData& d) {
    // An absent list is written as null, so "result" is present in each answer.
    j = Json{{"code", d.code}, {"result", nullptr}};
    if (d.result) j["result"] = *d.result;
}

void from_json(const Json& j, SubscriptionResponseData& d) {
    ReadMember(j, "code", d.code);
    // A missing or null "result" leaves d.result as it was; a value that is not a list makes get
    // throw.
    if (const Json* r = JsonMember(j, "result"); r && !r->is_null()) d.result = r->get<std::vector<SubscriptionDetail>>();
}

}  // namespace game
