// The store's raw data of one purchase, as the native payment plug-in gives it for an
// order number; the trackers read it to decide whether a purchase is reported.
#pragma once
#include <string>

#include "services/framework/FrameworkUtils.h"

namespace game {

struct RawPurchaseDetailInfo {
    static constexpr const char* KEY_ChannelId = "ChannelId";
    static constexpr const char* KEY_ProductId = "ProductId";
    static constexpr const char* KEY_CpOrderNumber = "CpOrderNumber";
    static constexpr const char* KEY_ChannelRawPrice = "ChannelRawPrice";
    static constexpr const char* KEY_ChannelRawCurrency = "ChannelRawCurrency";
    static constexpr const char* KEY_ChannelRawTransaction = "ChannelRawTransaction";
    static constexpr const char* KEY_ChannelRawSku = "ChannelRawSku";
    static constexpr const char* KEY_ChannelRawPurchaseData = "ChannelRawPurchaseData";
    static constexpr const char* KEY_ChannelRawSignature = "ChannelRawSignature";

    std::string ChannelId;
    std::string ProductId;
    std::string CpOrderNumber;
    std::string ChannelRawPrice;
    std::string ChannelRawCurrency;
    std::string ChannelRawTransaction;
    std::string ChannelRawSku;
    std::string ChannelRawPurchaseData;
    std::string ChannelRawSignature;

    template <class Self, class Fn>
    static void JsonMembers(Self& r, Fn&& fn) {
        fn(KEY_ChannelId, r.ChannelId);
        fn(KEY_ProductId, r.ProductId);
        fn(KEY_CpOrderNumber, r.CpOrderNumber);
        fn(KEY_ChannelRawPrice, r.ChannelRawPrice);
        fn(KEY_ChannelRawCurrency, r.ChannelRawCurrency);
        fn(KEY_ChannelRawTransaction, r.ChannelRawTransaction);
        fn(KEY_ChannelRawSku, r.ChannelRawSku);
        fn(KEY_ChannelRawPurchaseData, r.ChannelRawPurchaseData);
        fn(KEY_ChannelRawSignature, r.ChannelRawSignature);
    }

    RawPurchaseDetailInfo() = default;
    // The record of the JSON text by member names; empty text, the JSON null or text
    // that does not read gives an empty record.
    static RawPurchaseDetailInfo FromJson(const std::string& json);
};

void to_json(Json& j, const RawPurchaseDetailInfo& r);
void from_json(const Json& j, RawPurchaseDetailInfo& r);

}  // namespace game
