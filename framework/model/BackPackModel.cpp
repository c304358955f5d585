/*
 * Keeps the player's purse and holdings and carries out what items do. AddItem looks up the item's
 * row and decides whether it is used, stored or both; UseItem checks the held count and the map
 * rule, then spends, then applies the effect, so a refused use costs nothing. Effects reach beyond
 * the backpack into the maps, the player's capacity and collection, and the selling interval.
 * Changes the interface has to show go out as events. Model and ModelConfig must be ready before
 * items are granted or used.
 */
#include "framework/model/BackPackModel.h"

#include <fmt/format.h>

#include "engine/util/MathUtil.h"
#include "engine/util/Random.h"
#include "framework/config/Consts.h"
#include "framework/core/EventManager.h"
#include "framework/model/Model.h"
#include "framework/model/ModelConfig.h"
#include "framework/core/Log.h"
#include "framework/model/ModelSounds.h"

namespace game {
namespace {
// Values of the `function` column of an item row. A number without a case in UseItem, such as 8,
// has no effect, though a consumable item is still spent.
enum ItemFunction {
    UnlockMap = 1,
    RaiseBasketCapacity = 2,
    RevealCatalogueFish = 3,
    AddSpotChum = 4,
    UnlockUI = 5,
    UnlockDecoration = 6,
    AddDisplayTank = 7,
    ShortenAutoSell = 9,
};

// held + add under `key`, or add when not held.
void AddCount(engine::OrderedMap<int, int>& hold, int key, int add) {
    const int* held = hold.find(key);
    hold.set(key, held ? engine::WrapAdd(*held, add) : add);
}

// The amount travels with the event only when the effect is wanted, so a listener must cope with
// an event that has no arguments.
void SendMoneyEvent(EventType eventType, int num, bool isShowEf) {
    if (isShowEf) {
        Main::evtMgr()->Send(eventType, ObjArray{num});
        ModelSounds::Play("sfx_coin");
    } else {
        Main::evtMgr()->Send(eventType);
    }
}
}  // namespace

// The shared parts exist from the start because Init keeps them when a record lacks them.
// businessmanInfo stays null until Init or ReSet, which is why its users check it.
BackPackModel::BackPackModel()
    : incomeTank(std::make_shared<FishTankInfo>()),
      autoSellingSetting(std::make_shared<Framework::AutoSellingSetting>()),
      autoPurchasingSetting(std::make_shared<Framework::AutoPurchasingSetting>()),
      curCatDec(std::make_shared<CatDecorationSet>()),
      tankDecHold(std::make_shared<TankDecorationStorage>()) {}

void BackPackModel::ReSet() {
    goldCoin_ = 0;
    allGoldCoin_ = 0;
    fishBasket.clear();
    fishTank.clear();
    appreciateTanks.clear();
    // New objects replace the shared ones instead of being cleared, so a pointer taken earlier
    // still shows the old game and must be fetched again.
    incomeTank = std::make_shared<FishTankInfo>();
    incomeTank->tankDecItems = InitNewTankDecorations();
    baitHold.clear();
    baitHold.set(kStarterBait, kStarterBaitCount);
    propHold.clear();
    banRefreshItem.clear();
    propShopStock.clear();
    lastShopRefreshTime = 0;
    businessmanInfo = std::make_shared<BusinessmanInfo>(kMerchantFriendRow);
    autoSellingSetting = std::make_shared<Framework::AutoSellingSetting>();
    catDecHold.clear();
    curCatDec = std::make_shared<CatDecorationSet>();
    tankDecHold = std::make_shared<TankDecorationStorage>();
    AddStarterTankDecorations(*tankDecHold);
}

void BackPackModel::AddStarterTankDecorations(TankDecorationStorage& storage) {
    storage.lightHold.add(1);
    storage.frameHold.add(7401);
    storage.sandHold.add(7801);
    storage.wallHold.add(7201);
}

void BackPackModel::AddCoin(int num, bool isShowEf) {
    // The purse changes before any event goes out, so listeners read the new balance, including
    // those of a merchant upgrade triggered below.
    goldCoin_ = engine::WrapAdd(goldCoin_, num);
    if (num == 0) return;
    if (num > 0) {
        allGoldCoin_ = engine::WrapAdd(allGoldCoin_, num);
        if (businessmanInfo) {
            // Setting the favour also tries an upgrade, so a gain of gold can raise the merchant's
            // level before OnMoneyChange is sent.
            businessmanInfo->SetFavorabilityLevel(engine::WrapAdd(businessmanInfo->favorabilityLevel(), num));
        }
    }
    SendMoneyEvent(EventType::OnMoneyChange, num, isShowEf);
}

void BackPackModel::AddDiamond(int num, bool isShowEf) {
    diamond_ = engine::WrapAdd(diamond_, num);
    if (num == 0) return;
    SendMoneyEvent(EventType::OnDiamondChange, num, isShowEf);
}

void BackPackModel::AddBait(int baitId, int addNum) {
    AddCount(baitHold, baitId, addNum);
    Main::evtMgr()->Send(EventType::OnBaitNumChange);
}

void BackPackModel::AddItem(int itemId, int addNum) {
    auto row = ModelConfig::Item(itemId);
    if (!row) {
        Log::Warning(fmt::format("道具配置不存在：{}", itemId));
        return;
    }
    // Such an item never shows up in propHold; it takes effect now or not at all.
    if (row->enter_backpack == 0) {
        UseItem(*row, addNum);
        return;
    }
    if (row->use_pattern == 0) UseItem(*row, addNum);
    if (row->stackable != 0) {
        AddCount(propHold, itemId, addNum);
    } else {
        // An item that does not stack is held once, whatever addNum says and however often it is
        // granted.
        propHold.set(itemId, 1);
    }
    // Items this one supersedes are removed entirely, not by one.
    for (int replaced : row->replace_item) propHold.erase(replaced);
}

void BackPackModel::UseItem(int itemId, int useNum) {
    auto row = ModelConfig::Item(itemId);
    if (!row) {
        Log::Warning(fmt::format("道具配置不存在：{}", itemId));
        return;
    }
    UseItem(*row, useNum);
}

// Asked before anything is spent. A map can be unlocked only if it has a spot row and is still
// locked; chum needs a map that is already unlocked.
bool BackPackModel::CanApply(const Fg_item& itemCfg) const {
    const int p = itemCfg.ParameterAt(0);
    const auto& maps = Main::model()->mapModel.unlockMap;
    if (itemCfg.function == UnlockMap && (maps.contains(p) || !ModelConfig::Spot(p))) {
        Log::Warning(fmt::format("地图{}已解锁或不存在，道具{}未使用", p, itemCfg.id));
        return false;
    }
    if (itemCfg.function == AddSpotChum && !maps.contains(p)) {
        Log::Warning(fmt::format("地图{}未解锁，道具{}未使用", p, itemCfg.id));
        return false;
    }
    return true;
}

void BackPackModel::UseItem(const Fg_item& itemCfg, int useNum) {
    if (itemCfg.consumable == 1) {
        const int* held = propHold.find(itemCfg.id);
        if (!held || *held < useNum) {
            Log::Error("使用数量大于拥有数量！！！");
            return;
        }
    }
    if (!CanApply(itemCfg)) return;
    if (itemCfg.consumable == 1) {
        // The entry is known to exist from the check above. Using 2 of 5 leaves 3; using all 5
        // erases the entry, so contains() keeps meaning that at least one is held.
        int left = *propHold.find(itemCfg.id) - useNum;
        if (left <= 0) {
            propHold.erase(itemCfg.id);
        } else {
            propHold.set(itemCfg.id, left);
        }
    }
    Model& model = *Main::model();
    const int p = itemCfg.ParameterAt(0);
    switch (itemCfg.function) {
        case UnlockMap:
            model.mapModel.unlockMap.set(p, std::make_shared<MapInfo>(p));
            break;
        case RaiseBasketCapacity:
            for (int i = 0; i < useNum; ++i) {
                model.playerModel.basketCapacity = engine::WrapAdd(model.playerModel.basketCapacity, p);
                Main::evtMgr()->Send(EventType::OnBasketCapacityChange);
            }
            break;
        case RevealCatalogueFish:
            for (int i = 0; i < useNum; ++i) RevealOneCatalogueFish(p);
            break;
        case AddSpotChum: {
            // CanApply has confirmed that the map is unlocked, so the lookup finds an entry.
            MapInfo& map = **model.mapModel.unlockMap.find(p);
            map.regionalSprinkleBait = engine::WrapAdd(map.regionalSprinkleBait, useNum);
            Main::evtMgr()->Send(EventType::OnSprinkleBateNumChange);
            break;
        }
        case UnlockUI:
            Main::evtMgr()->Send(EventType::OnUnlockUI, ObjArray{itemCfg.id});
            break;
        case UnlockDecoration:
            Main::evtMgr()->Send(EventType::OnUnlockDecoration, ObjArray{itemCfg.id});
            break;
        case AddDisplayTank: {
            auto tank = std::make_shared<FishTankInfo>();
            tank->tankDecItems = InitNewTankDecorations();
            appreciateTanks.push_back(tank);
            break;
        }
        case ShortenAutoSell:
            // The result may fall below the floor; the next read lifts it. An interval of 500
            // shortened by 300 is stored as 200 and read as 300.
            autoSellingSetting->SetSellingInterval(autoSellingSetting->sellingInterval() - p);
            break;
        default:
            break;
    }
}

// Adds the first fish not yet in the collection, with a null entry that marks it as known but
// without a catch record. Both loops stop early and so rely on the fish rows being sorted, by id
// in the first and by spot in the second.
void BackPackModel::RevealOneCatalogueFish(int spot) {
    FishCollection& collection = Main::model()->playerModel.collection;
    const auto& fishes = ModelConfig::Rows<Fg_fish>();
    // Spot 1 first looks through the miracle range, then goes on to the ordinary search, so one
    // call can add two entries there.
    if (spot == 1) {
        for (const auto& row : fishes) {
            if (row->id > Consts::MIRACLE_REVEAL_LAST) break;
            if (row->id >= Consts::MIRACLE_REVEAL_FIRST && !collection.contains(row->id)) {
                collection.set(row->id, nullptr);
                break;
            }
        }
    }
    for (const auto& row : fishes) {
        if (row->spot < spot) continue;
        if (row->spot > spot || row->id > Consts::ORDINARY_FISH_END) break;
        // Rows marked hidden are passed over, as are those of rarity below 3, so a use can end
        // without revealing anything.
        if (row->rare >= 3 && row->hidden != 1 && !collection.contains(row->id)) {
            collection.set(row->id, nullptr);
            break;
        }
    }
}

void BackPackModel::AddCatDec(int catDecId) {
    if (!catDecHold.add(catDecId)) Log::Warning(fmt::format("已有装饰：{}", catDecId));
}

void BackPackModel::ChangeTankDecorHold(int decorId, int changeNum) {
    if (decorId > Consts::TANK_DECORATION_IGNORED_ABOVE) return;
    if (decorId < Consts::TREASURE_DECORATION_FIRST) {
        // The hundreds digit picks the kind: 7201 gives 2 (wall), 7401 gives 4 (frame), 7801 gives
        // 8 (sand). These are owned or not, so changeNum plays no part; digit 5 goes on to the
        // counted ornaments, and other digits are ignored.
        switch ((decorId / 100) % 10) {
            case 2: tankDecHold->wallHold.add(decorId); return;
            case 3: tankDecHold->lightHold.add(decorId); return;
            case 4: tankDecHold->frameHold.add(decorId); return;
            case 8: tankDecHold->sandHold.add(decorId); return;
            case 5: break;
            default: return;
        }
    }
    auto& hold = tankDecHold->itemHold;
    AddCount(hold, decorId, changeNum);
    // A negative change takes ornaments away, and an entry that drops below 1 is erased instead of
    // being kept at zero.
    if (*hold.find(decorId) < 1) hold.erase(decorId);
}

TankDecItemList BackPackModel::InitNewTankDecorations() {
    using engine::Random;
    TankDecItemList items;
    auto add = [&](int lo, int hi, int x, int y) {
        // The upper bound of Range is exclusive, so (1, 10) gives ids 7547 to 7555 and (10, 15)
        // gives 7556 to 7560.
        int id = 7546 + Random::Range(lo, hi);
        items.push_back(std::make_shared<TankDecItem>(id, static_cast<float>(x), static_cast<float>(y)));
    };
    // Three ornaments are grouped around a random point on the left, two around one on the right.
    // With x1 = -800 and y1 = -400 the left ones stand at (-760, -330), (-840, -390) and (-680,
    // -430).
    int x1 = Random::Range(-900, -700);
    int y1 = Random::Range(-440, -360);
    add(1, 10, x1 + 40, y1 + 70);
    add(10, 15, x1 - 40, y1 + 10);
    add(1, 10, x1 + 120, y1 - 30);
    int x2 = Random::Range(600, 800);
    int y2 = Random::Range(-430, -350);
    add(1, 10, x2 + 40, y2 + 30);
    add(10, 15, x2 - 40, y2 - 30);
    return items;
}

}  // namespace game

