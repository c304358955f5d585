// The addresses of every object template the game opens or pools: pages, tips,
// dialogs, the tutorial popup, spots, tank fish, food, gifts and the cat.
//
// Every address is "Assets/" + the templates folder "Prefabs" + "/" + a relative
// path + the template extension ".prefab", one pair for all (also for addresses
// composed at run time, through Address): "Assets/Prefabs/Pages/PageShop.prefab".
// Game code registers a builder under each address with engine::Templates::Register.
// A page's address is also its object name and its key in the popup layer.
#pragma once
#include <string>

namespace game {

class PrefabPaths {
public:
    static constexpr const char* kFolder = "Prefabs";
    static constexpr const char* kExtension = ".prefab";
    // "Assets/Prefabs/" + relativePath + ".prefab".
    static std::string Address(const std::string& relativePath);

    const std::string Cat = Address("Cat");
    const std::string Bait = Address("Fish/Bait");
    const std::string Fish = Address("Fish/Fish");
    const std::string FishGift = Address("Fish/FishGift");
    const std::string PageGuide = Address("GuidePage/PageGuide");
    const std::string MiniGameZone = Address("Pages/MiniGameZone");
    const std::string PageBuy = Address("Pages/PageBuy");
    const std::string PageCataLog = Address("Pages/PageCataLog");
    const std::string PageCommit = Address("Pages/PageCommit");
    const std::string PageFishBasket = Address("Pages/PageFishBasket");
    const std::string PagefishTank = Address("Pages/PagefishTank");
    const std::string PageMap = Address("Pages/PageMap");
    const std::string PageNote = Address("Pages/PageNote");
    const std::string PageSetting = Address("Pages/PageSetting");
    const std::string PageShop = Address("Pages/PageShop");
    const std::string PageToolBox = Address("Pages/PageToolBox");
    const std::string PageUpgrade = Address("Pages/PageUpgrade");
    const std::string PageWishlist = Address("Pages/PageWishlist");
    const std::string PageUseItem = Address("Pages/PageUseItem");
    const std::string SettingConfirm = Address("Pages/SettingConfirm");
    const std::string AutoSellingSetting = Address("Pages/AutoSellingSetting");
    const std::string AutoPurchasingSetting = Address("Pages/AutoPurchasingSetting");
    const std::string Tank = Address("Pages/Tank");
    const std::string Spot_2000 = Address("Spot/Spot_2000");
    const std::string Spot_2001 = Address("Spot/Spot_2001");
    const std::string Spot_2002 = Address("Spot/Spot_2002");
    const std::string DialogBox = Address("Tips/DialogBox");
    const std::string DialogBoxChoice = Address("Tips/DialogBoxChoice");
    const std::string FishTips = Address("Tips/FishTips");
    const std::string ItemTips = Address("Tips/ItemTips");
    const std::string MoneyAdded = Address("Tips/MoneyAdded");
    const std::string DiamondAdded = Address("Tips/DiamondAdded");
    const std::string UnlockFishTips = Address("Tips/UnlockFishTips");
    const std::string AwardAni = Address("Tips/AwardAni");
    const std::string PageOfflineFishing = Address("Pages/PageOfflineFishing");
    const std::string PageStore = Address("Pages/PageStore");
    const std::string PageAdError = Address("Pages/Ad/PageAdError");
    const std::string PageConfirmAdAddBait = Address("Pages/Ad/PageConfirmAdAddBait");
    const std::string PageConfirmAdAddDiamond = Address("Pages/Ad/PageConfirmAdAddDiamond");
    const std::string PageConfirmAdShopRefresh = Address("Pages/Ad/PageConfirmAdShopRefresh");
    const std::string PageConfirmAdNpcRefresh = Address("Pages/Ad/PageConfirmAdNpcRefresh");
    const std::string PageConfirmAdMiniGame = Address("Pages/Ad/PageConfirmAdMiniGame");
    const std::string PageConfirmAdRVSupply = Address("Pages/Ad/PageConfirmAdRVSupply");
    const std::string PageConfirmAdOfflineReward = Address("Pages/Ad/PageConfirmAdOfflineReward");
    const std::string PageNetworkError = Address("Pages/PageConfirm_NetworkError");
    const std::string PageConfirmExchangeGold = Address("Pages/PageConfirm_ExchangeGold");
};

}  // namespace game
