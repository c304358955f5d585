/*
 * Converts a purchase's raw record to and from JSON, with an empty record standing for whatever
 * cannot be read.
 */
#include "services/payments/RawPurchaseDetailInfo.h"

#include <exception>

#include "engine/core/Debug.h"

namespace game {
RawPurchaseDetailInfo RawPurchaseDetailInfo::FromJson(const std::string& json) {
    // Empty text is the normal answer for an unknown order, so it returns before the parser and
    // logs no warning.
    if (json.empty()) return {};
    try {
        return FrameworkUtils::JsonDeserialize<RawPurchaseDetailInfo>(json).value_or(RawPurchaseDetailInfo{});
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("RawPurchaseDetailInfo: ") + e.what());
        return {};
    }
}

void to_json(Json& j, const RawPurchaseDetailInfo& r) { WriteJsonMembers(j, r); }
void from_json(const Json& j, RawPurchaseDetailInfo& r) { ReadJsonMembers(j, r); }

}  // namespace game
