/*
 * Reads the store's price table from JSON text and turns a price's text into a number, giving an
 * empty map or 0 rather than an exception for malformed text.
 */
#include "services/payments/GProductPrice.h"

#include <charconv>
#include <exception>

#include "engine/core/Debug.h"

namespace game {

engine::OrderedMap<std::string, GProductPrice> GProductPrice::ParseJsonData(const std::string& json) {
    engine::OrderedMap<std::string, GProductPrice> prices;
    try {
        const Json doc = Json::parse(FrameworkUtils::TrimBom(json));
        if (!doc.is_object()) throw std::runtime_error("the price table is not a JSON object");
        for (auto it = doc.begin(); it != doc.end(); ++it) prices.set(it.key(), it->get<GProductPrice>());
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        // Drops the records read before the bad one, so a caller gets the whole table or nothing.
        prices.clear();
    }
    return prices;
}

float GProductPrice::Amount() const {
    // Invariant reading: spaces around, a sign, thousands separators and an exponent allowed.
    std::string digits;
    // Separators go wherever they stand: "1,299.00" becomes "1299.00".
    for (char c : Price)
        if (c != ',' && c != ' ' && c != '\t') digits += c;
    // std::from_chars accepts a leading minus but no plus.
    if (!digits.empty() && digits[0] == '+') digits.erase(0, 1);
    float value = 0;
    const char* end = digits.data() + digits.size();
    auto [stop, err] = std::from_chars(digits.data(), end, value);
    // The whole text must be a number: "0.99 USD" stops at the U and gives 0, as do empty text and
    // a value too large for a float.
    if (err != std::errc() || stop != end) return 0;
    return value;
}

void to_json(Json& j, const GProductPrice& p) { WriteJsonMembers(j, p); }
void from_json(const Json& j, GProductPrice& p) { ReadJsonMembers(j, p); }

}  // namespace game
