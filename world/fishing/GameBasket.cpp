// Basket entry: a caught fish, treasure or task item goes into the basket and
// the catalogue, counts towards the map's totals and goals, the merchant's
// rewards and level, and the map's task fish; trash goes in with its own count.
#include <algorithm>

#include "framework/config/Consts.h"
#include "world/fishing/FishingModel.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "world/fishing/Game.h"
#include "world/rules/Common.h"

namespace game {
using namespace fishing;

namespace {
// The trash that, once caught, gives the cat the decoration made of it.
constexpr int kDecorationTrash = 19903, kTrashDecoration = 7036;

// Marks a goal reached once: the entry shows its new badge and the catalogue hears of it.
void AddGoal(FishCataLogInfo& entry, FishGoals goal) {
    if (!entry.goalsCompleted.add(goal)) return;
    entry.newBadge = true;
    Send(EventType::OnUnlockFish);
}

}  // namespace

void Game::PutFishIntoBasket(const FishInfoPtr& fishInfo, bool showTip) {
    if (!fishInfo) return;
    auto& backPack = BackPack();
    backPack.fishBasket.push_back(fishInfo);
    Send(EventType::OnFishCountChange);
    if (showTip) Main::popMgr()->OpenTip(Main::prefabPaths()->FishTips, ObjArray{fishInfo});

    const int id = fishInfo->fishCfgId;
    const bool glitter = fishInfo->fishVersion == FishVersion::Glitter;
    auto& collection = Player().collection;
    std::shared_ptr<FishCataLogInfo> entry;
    if (auto* found = collection.find(id); found && *found) {
        entry = *found;
        if (!entry->glitterUnlocked && glitter) entry->glitterUnlocked = true;
        entry->maxWeight = std::max(entry->maxWeight, fishInfo->weight);
        entry->gotNum += 1;
    } else {
        entry = std::make_shared<FishCataLogInfo>(glitter, fishInfo->weight);
        entry->gotNum = 1;
        collection.set(id, entry);
        Send(EventType::OnUnlockFish);
        Main::popMgr()->OpenTip(Main::prefabPaths()->UnlockFishTips, ObjArray{fishInfo});
    }

    MapInfo* map = CurMap();
    auto& merchant = backPack.businessmanInfo;
    if (id <= Consts::MULTI_CATCH_FISH_LAST) {
        if (map) map->SetTotalFishesCaught(map->totalFishesCaught() + 1);
        if (glitter) AddGoal(*entry, FishGoals::GlitterUnlocked);
        if (entry->gotNum >= 30) AddGoal(*entry, FishGoals::NumReached);
        if (Common::Instance()->GetFishScore(*fishInfo) == FishScore::S) AddGoal(*entry, FishGoals::WeightReached);
        if (merchant) merchant->CheckReward(TheModel().mapModel.curMapId());
    } else if (id <= Consts::TRASH_ABOVE) {
        if (merchant) merchant->CheckReward(2000);
    }
    if (merchant) merchant->Upgrade(false);

    if (map) {
        auto& tasks = map->taskFishs;
        if (auto it = std::find(tasks.begin(), tasks.end(), id); it != tasks.end()) tasks.erase(it);
    }
}

void Game::PutTrashIntoBasket(const FishInfoPtr& trashInfo) {
    if (!trashInfo) return;
    auto& backPack = BackPack();
    backPack.fishBasket.push_back(trashInfo);
    if (MapInfo* map = CurMap()) map->totalTrashCaught += 1;
    const int id = trashInfo->fishCfgId;
    if (id == kDecorationTrash) backPack.catDecHold.add(kTrashDecoration);
    auto& collection = Player().collection;
    if (auto* found = collection.find(id); found && *found) {
        (*found)->gotNum += 1;
    } else {
        auto entry = std::make_shared<FishCataLogInfo>(false, 0.0f);
        entry->gotNum = 1;
        collection.set(id, entry);
    }
    Send(EventType::OnFishCountChange);
}

}  // namespace game
