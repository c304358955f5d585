// Which paid purchases the trackers report: those the store can vouch for.
#pragma once
#include <optional>
#include <string>

#include "services/payments/RawPurchaseDetailInfo.h"

namespace game {

// The store's detail of the order when it has a signature, or when it is of this
// product and holds purchase data; nothing otherwise (the purchase is not reported).
std::optional<RawPurchaseDetailInfo> QualifiedPurchaseDetail(const std::string& orderId, const std::string& productId);

}  // namespace game
