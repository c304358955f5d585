#include "services/payments/RawPurchaseDetailInfo.h"

#include <exception>

#include "engine/core/Debug.h"

namespace game {
namespace {
template <class Fn>
void EachField(RawPurchaseDetailInfo& r, Fn&& fn) {
    using R = RawPurchaseDetailInfo;
    fn(R::KEY_ChannelId, r.ChannelId);
    fn(R::KEY_ProductId, r.ProductId);
    fn(R::KEY_CpOrderNumber, r.CpOrderNumber);
    fn(R::KEY_ChannelRawPrice, r.ChannelRawPrice);
    fn(R::KEY_ChannelRawCurrency, r.ChannelRawCurrency);
    fn(R::KEY_ChannelRawTransaction, r.ChannelRawTransaction);
    fn(R::KEY_ChannelRawSku, r.ChannelRawSku);
    fn(R::KEY_ChannelRawPurchaseData, r.ChannelRawPurchaseData);
    fn(R::KEY_ChannelRawSignature, r.ChannelRawSignature);
}
}  // namespace

RawPurchaseDetailInfo RawPurchaseDetailInfo::FromJson(const std::string& json) {
    if (json.empty()) return {};
    try {
        return FrameworkUtils::JsonDeserialize<RawPurchaseDetailInfo>(json).value_or(RawPurchaseDetailInfo{});
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("RawPurchaseDetailInfo: ") + e.what());
        return {};
    }
}

void to_json(Json& j, const RawPurchaseDetailInfo& r) {
    j = Json::object();
    EachField(const_cast<RawPurchaseDetailInfo&>(r), [&](const char* key, std::string& field) { j[key] = field; });
}

void from_json(const Json& j, RawPurchaseDetailInfo& r) {
    EachField(r, [&](const char* key, std::string& field) { ReadMember(j, key, field); });
}

}  // namespace game
