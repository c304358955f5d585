// Filling the backpack from its save record: the version migrations and the
// repairs of task items, task fish and NPC gifts.
#include <algorithm>

#include <fmt/format.h>

#include "framework/config/Consts.h"
#include "framework/model/BackPackModel.h"
#include "framework/model/Model.h"
#include "framework/core/DateManager.h"
#include "framework/model/ModelConfig.h"
#include "framework/core/Log.h"
#include "framework/model/SaveRecords.h"

namespace game {
namespace {
constexpr int kGoldCapOf05 = 800000;
constexpr int kClockItem = 6010;
constexpr int kClockNpc = 802;

// Moves a saved value into the model and empties the record's field; an absent value leaves the
// model's current one in place.
template <class T>
void TakeIfPresent(std::optional<T>& from, T& to) {
    if (!from) return;
    to = std::move(*from);
    from.reset();
}

// For shared objects a null pointer means absent, so the model keeps the object it already has and
// its pointer never turns null here.
template <class T>
void TakeIfPresent(std::shared_ptr<T>& from, std::shared_ptr<T>& to) {
    if (from) to = std::move(from);
}

bool BasketHolds(const FishList& basket, int fishId) {
    return std::any_of(basket.begin(), basket.end(), [&](const FishInfoPtr& f) { return f && f->fishCfgId == fishId; });
}
}  // namespace

// Settings, maps and the player's collection must be loaded before this runs, since the version
// checks and both repairs read them. A record of another type, or none at all, starts a new game.
void BackPackModel::Init(ISaveData* saveData) {
    auto* r = dynamic_cast<BackPackData*>(saveData);
    if (!r) {
        ReSet();
        return;
    }
    const std::string v = Main::model()->settingModel.VersionPrefix();
    diamond_ = r->diamond;
    goldCoin_ = r->goldCoin;
    allGoldCoin_ = r->allGoldCoin;
    // Only the spendable purse is adjusted for these versions; lifetime gold stays as saved. A
    // "0.5" purse of 950000 becomes 800000, one of 700000 is untouched.
    if (v == "0.4") {
        diamond_ = 0;
        goldCoin_ = 0;
    } else if (v == "0.5" && goldCoin_ >= kGoldCapOf05) {
        goldCoin_ = kGoldCapOf05;
    }
    if (r->fishBasket) {
        TakeIfPresent(r->fishBasket, fishBasket);
        RepairBasket();
    }
    if (r->fishTank) {
        TakeIfPresent(r->fishTank, fishTank);
        // The old single list becomes the content of the income tank; a record that also carries
        // an income tank replaces it further down.
        if (v == "0.4") incomeTank->fishInfos = fishTank;
    }
    if (r->baitHold) {
        TakeIfPresent(r->baitHold, baitHold);
    } else {
        baitHold.tryAdd(kStarterBait, kStarterBaitCount);
    }
    TakeIfPresent(r->banRefreshItem, banRefreshItem);
    if (r->propHold) {
        TakeIfPresent(r->propHold, propHold);
        // An entry with count 0 would still answer contains() with true, and RepairGifts would
        // then take a missing gift for an owned one.
        for (int id : propHold.keys()) {
            if (*propHold.find(id) == 0) propHold.erase(id);
        }
    }
    TakeIfPresent(r->propShopStock, propShopStock);
    lastShopRefreshTime = r->lastShopRefreshTime;
    // 80100 splits into merchant 801 at level 0, the start of a new game.
    businessmanInfo = r->businessmanInfo ? r->businessmanInfo : std::make_shared<BusinessmanInfo>(kMerchantFriendRow);
    TakeIfPresent(r->autoSellingSetting, autoSellingSetting);
    TakeIfPresent(r->autoPurchasingSetting, autoPurchasingSetting);
    if (r->appreciateTanks) {
        TakeIfPresent(r->appreciateTanks, appreciateTanks);
        for (const auto& tank : appreciateTanks) {
            // Only tanks saved without an ornament list get random starter ornaments; an existing
            // list, even an empty one, is kept.
            if (tank && !tank->tankDecItems) tank->tankDecItems = InitNewTankDecorations();
        }
    }
    TakeIfPresent(r->incomeTank, incomeTank);
    if (!incomeTank->tankDecItems) incomeTank->tankDecItems = InitNewTankDecorations();
    TakeIfPresent(r->catDecHold, catDecHold);
    TakeIfPresent(r->curCatDec, curCatDec);
    if (r->tankDecHold) {
        // The pointer is copied, not moved, so the record and the model share this storage until
        // one of them lets go of it.
        tankDecHold = r->tankDecHold;
    } else {
        AddStarterTankDecorations(*tankDecHold);
    }
    adShopRefreshCount = r->adShopRefreshCount;
    lastAdShopRefreshTime = r->lastAdShopRefreshTime;
    const DateManager& dates = *DateManager::Instance();
    // Time 0 means no ad refresh was ever recorded. The count restarts once the local date has
    // moved past the last refresh.
    if (lastAdShopRefreshTime != 0 && dates.IsLaterLocalDate(dates.SafeNow(), lastAdShopRefreshTime)) {
        adShopRefreshCount = 0;
    }
    // Added to loaded storages too, so every save owns the basic sand and wall whatever it held
    // before.
    tankDecHold->sandHold.add(7801);
    tankDecHold->wallHold.add(7201);
    // Must come last: granting a gift may use the item at once, which can change holdings, tanks
    // or selling settings that the lines above would otherwise overwrite.
    RepairGifts();
}

// Task items whose NPC has passed level 3 are dropped; required fish of pending
// special tasks that were sold by mistake become catchable again. An entry that
// does not agree with the tables is left as it is, with a warning.
void BackPackModel::RepairBasket() {
    Model& model = *Main::model();
    auto& maps = model.mapModel.unlockMap;
    // Walks backwards so that erasing an entry does not shift the ones still to be visited.
    for (size_t i = fishBasket.size(); i-- > 0;) {
        const FishInfoPtr& fish = fishBasket[i];
        if (!fish || !Consts::IsTaskItem(fish->fishCfgId)) continue;
        const int itemId = fish->fishCfgId;
        // The offset of a task item within its id range is also the offset of its NPC from
        // MERCHANT_NPC.
        const int npcId = itemId % Consts::TASK_ITEM_FIRST + Consts::MERCHANT_NPC;
        auto row = ModelConfig::Fish(itemId);
        MapInfoPtr* map = row ? maps.find(row->spot) : nullptr;
        NpcInfoPtr* npc = map && *map ? (*map)->unlockNpc.find(npcId) : nullptr;
        if (!npc || !*npc) {
            Log::Warning(fmt::format("任务道具{}的地图或NPC{}不存在，跳过修复", itemId, npcId));
            continue;
        }
        if ((*npc)->level() >= 3) {
            Log::Info(fmt::format("删除多余任务道具：{}", itemId));
            fishBasket.erase(fishBasket.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (const auto& [mapId, map] : maps) {
        if (!map) continue;
        for (const auto& [npcId, npc] : map->unlockNpc) {
            if (!npc || npc->specialTask == 0) continue;
            auto task = ModelConfig::Task(npc->specialTask);
            if (!task) {
                Log::Warning(fmt::format("特殊任务配置不存在：{}", npc->specialTask));
                continue;
            }
            for (int fishId : task->requirements) {
                // A fish counts as lost when the collection knows it but the basket no longer
                // holds it. Task items dropped by the loop above are already gone from the basket
                // here.
                if (!model.playerModel.collection.contains(fishId) || BasketHolds(fishBasket, fishId)) continue;
                auto& fishs = map->taskFishs;
                // The list may already hold the fish, for instance from an earlier load; a second
                // entry is not added.
                if (std::find(fishs.begin(), fishs.end(), fishId) != fishs.end()) continue;
                fishs.push_back(fishId);
                Log::Info(fmt::format("重新钓误出售的任务道具：{}", fishId));
            }
        }
    }
}

// NPCs at level 2 and 4 hand over their level gifts with a dialog; a gift that
// went missing is granted again. NPCs without the friend rows are skipped.
void BackPackModel::RepairGifts() {
    auto grantMissing = [&](const NpcInfo& npc, int level) {
        // The key is the NPC id followed by one level digit: NPC 802 at level 2 reads row 8022.
        auto row = ModelConfig::Friend(npc.id * 10 + level);
        if (!row) {
            Log::Warning(fmt::format("NPC{}缺少{}级配置，跳过礼物修复", npc.id, level));
            return;
        }
        if (propHold.contains(row->gift)) return;
        Log::Warning(fmt::format("道具缺失：{}", row->gift));
        AddItem(row->gift, 1);
    };
    // Collected first because AddItem may use an item that unlocks a map, and inserting into
    // unlockMap while iterating over it could break the loop.
    std::vector<NpcInfoPtr> npcs;
    for (const auto& [mapId, map] : Main::model()->mapModel.unlockMap) {
        if (!map) continue;
        for (const auto& [npcId, npc] : map->unlockNpc) {
            if (npc) npcs.push_back(npc);
        }
    }
    for (const auto& npc : npcs) {
        // An NPC with a special dialog still waiting is skipped, since its gift may not have been
        // handed over yet.
        if (npc->specialDialog != 0) continue;
        if (npc->level() >= 4) grantMissing(*npc, 4);
        // For NPC 802, holding item 6010 counts as having received the level 2 gift, so that gift
        // is not granted again.
        if (npc->level() >= 2 && !(npc->id == kClockNpc && propHold.contains(kClockItem))) grantMissing(*npc, 2);
    }
}

}  // namespace game
