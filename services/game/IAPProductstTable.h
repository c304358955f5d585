// The eight products of the diamond store, their kinds and ids, and their prices as
// the store last gave them.
#pragma once
#include <string>
#include <vector>

#include "engine/util/OrderedMap.h"
#include "services/payments/GProductPrice.h"

namespace game {

// item1 remove ads, item2 diamond packs, item3 daily diamonds for an ad, item4
// diamonds for gold.
enum class E_ITEMIAPType { item1 = 0, item2 = 1, item3 = 2, item4 = 3 };

struct IAPProdcutItem {
    E_ITEMIAPType GameIAPType = E_ITEMIAPType::item1;
    std::string IconPath;
    std::string PurchaseID;
    bool IsConsumable = false;
    std::string ItemName;  // language keys; an empty description means none
    std::string ItemDesc;
    std::string Price;
    std::string LocalizedPrice;
    std::string CurrencyType = "CNY";
    int ItemCount = 0;
};

struct GameProducts {
    static constexpr const char* item1 = "remove_ads_1";
    static constexpr const char* item2 = "diamond_iap_10";
    static constexpr const char* item3 = "diamond_iap_60";
    static constexpr const char* item4 = "diamond_iap_140";
    static constexpr const char* item5 = "diamond_iap_240";
    static constexpr const char* item6 = "diamond_iap_500";

    // True when a row has exactly this id (letter case counts) and is not consumable.
    static bool IsNoncosumable(const std::string& id);
};

class IAPProductstTable {
public:
    // The rows in store order, built on first use.
    static std::vector<IAPProdcutItem>& Data();
    // The first row of the kind, or null.
    static IAPProdcutItem* GetItem(E_ITEMIAPType kind);
    // The first row whose id matches, ignoring letter case, or null.
    static IAPProdcutItem* GetItem(const std::string& key);
    // Rows whose id the map holds take its price, localised price and currency.
    static void UpdatePrice(const engine::OrderedMap<std::string, GProductPrice>& prices);
    static std::string GetCurrencyTag(const std::string& code);

    // Back to the built-in rows (tests).
    static void ResetForTests();
};

}  // namespace game
