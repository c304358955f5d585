/*
 * Keeps the shop's rows in one vector that is built on first use and changed in place when store
 * prices arrive. Data returns that vector itself and GetItem returns pointers into it, so their
 * users see new prices without another lookup. ResetForTests replaces the contents, so a pointer
 * obtained before it must not be used afterwards.
 */
#include "services/game/IAPProductstTable.h"

#include <algorithm>
#include <cctype>

#include "services/payments/TesselPaymentMgr.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {
IAPProdcutItem Row(E_ITEMIAPType kind, const char* icon, const char* id, bool consumable, const char* name,
                   const char* desc, const char* price, int count) {
    IAPProdcutItem r;
    r.GameIAPType = kind;
    r.IconPath = icon;
    r.PurchaseID = id;
    r.IsConsumable = consumable;
    r.ItemName = name;
    r.ItemDesc = desc;
    // Both price fields start with the same built-in text, in USD; UpdatePrice later replaces them
    // and the currency together.
    r.Price = r.LocalizedPrice = price;
    r.CurrencyType = "USD";
    r.ItemCount = count;
    return r;
}

std::vector<IAPProdcutItem> BuiltIn() {
    using K = E_ITEMIAPType;
    const char* diamond = "Assets/Images/Items/Item_Diamond.png";
    // The order matters: the lookup by kind returns the first match, and
    // GameIAPManager::GetPriceLabelByIndex addresses rows by position. Moving the 0.99 row behind
    // the 4.99 one would change what both return.
    return {
        Row(K::item3, diamond, "Daily_Limit_Goods_Diamond", true, TextKey("L_991125"), TextKey("L_991161"), "0", 10),
        Row(K::item1, "Assets/Images/UI/Icons/icon_video.png", GameProducts::item1, false, TextKey("L_991127"), TextKey("L_991128"), "6.99",
            1),
        Row(K::item2, diamond, GameProducts::item2, true, TextKey("L_991125"), TextKey("L_991124"), "0.99", 10),
        Row(K::item2, diamond, GameProducts::item3, true, TextKey("L_991125"), TextKey("L_991124"), "4.99", 60),
        Row(K::item2, diamond, GameProducts::item4, true, TextKey("L_991125"), TextKey("L_991124"), "9.99", 140),
        Row(K::item2, diamond, GameProducts::item5, true, TextKey("L_991125"), TextKey("L_991124"), "14.99", 240),
        Row(K::item2, diamond, GameProducts::item6, true, TextKey("L_991125"), TextKey("L_991124"), "29.99", 500),
        Row(K::item4, "Assets/Images/Items/Item_Coin.png", "DiamondChange", true, TextKey("L_991126"), "", "1", 1000),
    };
}

std::string Lower(std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

std::vector<IAPProdcutItem>& IAPProductstTable::Data() {
    static std::vector<IAPProdcutItem> rows = BuiltIn();
    return rows;
}

IAPProdcutItem* IAPProductstTable::GetItem(E_ITEMIAPType kind) {
    for (IAPProdcutItem& row : Data())
        if (row.GameIAPType == kind) return &row;
    return nullptr;
}

IAPProdcutItem* IAPProductstTable::GetItem(const std::string& key) {
    // Both sides are lowered, so "diamondchange" finds the row "DiamondChange".
    const std::string wanted = Lower(key);
    for (IAPProdcutItem& row : Data())
        if (Lower(row.PurchaseID) == wanted) return &row;
    return nullptr;
}

void IAPProductstTable::UpdatePrice(const engine::OrderedMap<std::string, GProductPrice>& prices) {
    for (IAPProdcutItem& row : Data()) {
        const GProductPrice* p = prices.find(row.PurchaseID);
        // A product absent from the store's answer keeps the price and currency it had.
        if (!p) continue;
        row.Price = p->Price;
        row.LocalizedPrice = p->LocalizedPrice;
        row.CurrencyType = p->CurrencyType;
    }
}

std::string IAPProductstTable::GetCurrencyTag(const std::string& code) { return TesselPaymentMgr::GetCurrencyTag(code); }

void IAPProductstTable::ResetForTests() { Data() = BuiltIn(); }

// Compares ids exactly, unlike GetItem, which ignores letter case. An unknown id gives false just
// as a consumable does, so false alone does not prove that the product exists. Among the built-in
// rows only GameProducts::item1 gives true.
bool GameProducts::IsNoncosumable(const std::string& id) {
    for (const IAPProdcutItem& row : IAPProductstTable::Data())
        if (row.PurchaseID == id) return !row.IsConsumable;
    return false;
}

}  // namespace game
