// The player's inventory and purse: gold and diamonds, the basket, the income
// and display tanks, bait and item holdings, the merchant, cat and tank
// decorations, the shop's hourly stock and the automatic trading settings.
//
// Saved (backpack record), in file order: diamond(), goldCoin(), allGoldCoin(),
// fishBasket, fishTank, baitHold, propHold, banRefreshItem, propShopStock,
// lastShopRefreshTime, businessmanInfo, appreciateTanks, incomeTank, catDecHold,
// curCatDec, tankDecHold, adShopRefreshCount, lastAdShopRefreshTime,
// autoSellingSetting, autoPurchasingSetting.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/util/OrderedMap.h"
#include "framework/config/Fg_commodity.h"
#include "framework/config/Fg_item.h"
#include "framework/model/AutoPurchasingSetting.h"
#include "framework/model/AutoSellingSetting.h"
#include "framework/model/BusinessmanInfo.h"
#include "framework/model/CatDecorationSet.h"
#include "framework/model/FishTankInfo.h"
#include "framework/model/IModel.h"
#include "framework/model/TankDecorationStorage.h"

namespace game {

struct BackPackData;
class MapInfo;

class BackPackModel : public IModel {
public:
    static constexpr int kStarterBait = 3002;
    static constexpr int kStarterBaitCount = 40;
    static constexpr int kMerchantFriendRow = 80100;

    BackPackModel();

    int diamond() const { return diamond_; }
    int goldCoin() const { return goldCoin_; }
    int allGoldCoin() const { return allGoldCoin_; }  // every positive AddCoin amount summed

    FishList fishBasket;
    FishList fishTank;  // the single tank list of "0.4" saves
    std::vector<FishTankInfoPtr> appreciateTanks;
    FishTankInfoPtr incomeTank;
    engine::OrderedMap<int, int> baitHold;       // bait id -> count
    engine::OrderedMap<int, int> propHold;       // item id -> count
    std::vector<int> banRefreshItem;             // commodity ids withdrawn by the shop pages
    engine::OrderedMap<int, int> propShopStock;  // commodity id -> stock left this hour
    int64_t lastShopRefreshTime = 0;             // start of the UTC hour of the last refill
    BusinessmanInfoPtr businessmanInfo;
    Framework::AutoSellingSettingPtr autoSellingSetting;
    Framework::AutoPurchasingSettingPtr autoPurchasingSetting;
    engine::OrderedSet<int> catDecHold;
    CatDecorationSetPtr curCatDec;
    TankDecorationStoragePtr tankDecHold;
    int adShopRefreshCount = 0;
    int64_t lastAdShopRefreshTime = 0;

    // Fills the model from a backpack record (with its migrations and repairs);
    // without one, a new game. Reads the player's catalogue and the maps.
    void Init(ISaveData* saveData) override;
    // A new game; diamonds and the ad refresh counters are kept.
    void ReSet() override;

    // Adds gold (negative to spend); a gain also counts as lifetime gold and as
    // merchant favour. Sends OnMoneyChange ([num] and the coin sound when isShowEf).
    void AddCoin(int num, bool isShowEf);
    void AddDiamond(int num, bool isShowEf);
    void AddBait(int baitId, int addNum);
    // Grants an item by its row: used at once, held, or both.
    void AddItem(int itemId, int addNum);
    // Spends (when consumable) and applies an item.
    void UseItem(const Fg_item& itemCfg, int useNum);
    void UseItem(int itemId, int useNum);
    void AddCatDec(int catDecId);
    void ChangeTankDecorHold(int decorId, int changeNum);
    // The five starter ornaments of a new tank (random positions and kinds).
    static TankDecItemList InitNewTankDecorations();

    // Refills the shop stock when the UTC hour changed since the last refill.
    void CheckShopRefresh();
    // This hour's decoration offer at the merchant's level.
    std::vector<std::shared_ptr<const Fg_commodity>> GetCurrentRandomDecor() const;
    // Sells every basket entry the auto-sell rules do not retain.
    void AutoSell();

    int MerchantLevel() const { return businessmanInfo ? businessmanInfo->level() : 0; }

private:
    void RepairBasket();
    void RepairGifts();
    // false (with a warning) when the item's map rule does not allow using it now.
    bool CanApply(const Fg_item& itemCfg) const;
    void RevealOneCatalogueFish(int spot);
    static void AddStarterTankDecorations(TankDecorationStorage& storage);

    int diamond_ = 0;
    int goldCoin_ = 0;
    int allGoldCoin_ = 0;
};

}  // namespace game
