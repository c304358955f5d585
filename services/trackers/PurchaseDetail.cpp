/*
 * Looks the order up in the payment manager and passes its detail on only when it meets one of two
 * conditions.
 */
#include "services/trackers/PurchaseDetail.h"

#include "services/payments/TesselPaymentMgr.h"

namespace game {

std::optional<RawPurchaseDetailInfo> QualifiedPurchaseDetail(const std::string& orderId, const std::string& productId) {
    std::optional<RawPurchaseDetailInfo> detail = TesselPaymentMgr::Instance()->FindRawPurchaseDetailInfoByCpOrderNo(orderId);
    if (!detail) return std::nullopt;
    // A signature is enough whatever productId says; without one, both the product must match and
    // the purchase data be present.
    const bool vouched = !detail->ChannelRawSignature.empty() ||
                         (detail->ProductId == productId && !detail->ChannelRawPurchaseData.empty());
    if (!vouched) return std::nullopt;
    return detail;
}

}  // namespace game
