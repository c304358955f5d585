// The local price of one product: the price as text ("0.99") and an upper-case
// currency code ("USD"). JSON members: ProductID, Price, LocalizedPrice, CurrencyType.
#pragma once
#include <string>

#include "engine/util/OrderedMap.h"
#include "services/framework/FrameworkUtils.h"

namespace game {

struct GProductPrice {
    std::string ProductID;
    std::string Price;
    std::string LocalizedPrice;
    std::string CurrencyType;

    template <class Self, class Fn>
    static void JsonMembers(Self& p, Fn&& fn) {
        fn("ProductID", p.ProductID);
        fn("Price", p.Price);
        fn("LocalizedPrice", p.LocalizedPrice);
        fn("CurrencyType", p.CurrencyType);
    }

    GProductPrice() = default;
    GProductPrice(std::string id, std::string price, std::string currency)
        : ProductID(std::move(id)), Price(price), LocalizedPrice(std::move(price)), CurrencyType(std::move(currency)) {}

    // ProductID "null", Price "0", CurrencyType "CNY".
    static GProductPrice GetDefaultPrice() { return GProductPrice("null", "0", "CNY"); }
    // A JSON map of product id -> price record; an empty map (the error logged) when
    // the text does not read.
    static engine::OrderedMap<std::string, GProductPrice> ParseJsonData(const std::string& json);
    // The price as a 32-bit float; 0 when it does not read as a number.
    float Amount() const;
};

void to_json(Json& j, const GProductPrice& p);
void from_json(const Json& j, GProductPrice& p);

}  // namespace game
