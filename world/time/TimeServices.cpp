// Defaults of the time ports: the popup layer and the fishing controller's static
// catch rules.
#include "world/time/TimeServices.h"

#include "framework/core/Main.h"
#include "world/fishing/Game.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"

namespace game {
namespace {

TimeServices Defaults() {
    TimeServices s;
    s.openPopup = [](const std::string& path, ObjArray data) { Main::popMgr()->OpenPopup(path, std::move(data)); };
    s.isHaveOpenPopup = [] { return Main::popMgr()->IsHaveOpenPopup(); };

    // The fishing controller's catch rules of the live loop, without animation,
    // mini-game, chum or multi-catch bonus.
    s.liftOnce = [](const Fg_bait* baitCfg, const std::function<void()>& seed) {
        int allWeight = 0;
        const FishPool pool = Game::GetAllFishInPool(baitCfg, allWeight, true);
        seed();
        OfflineLift lift;
        const FishRow fish = Game::GetFishByWeight(pool, allWeight);
        if (!fish) return lift;  // nothing to catch: the lift brings up trash
        const float realWeight = Game::GetFishRealWeight(*fish);
        const bool isRatity = Game::IsRarityFish(*fish);
        int relativeDiff = 0;
        Game::GetRodLiftTime(*fish, relativeDiff);
        Game::JudgeResult(*fish, relativeDiff, lift.success);
        if (lift.success) lift.fish = Game::GetFishInfo(*fish, realWeight, isRatity);
        return lift;
    };
    s.putFishIntoBasket = [](const FishInfoPtr& fish) { Game::PutFishIntoBasket(fish, false); };
    s.putTrashIntoBasket = [](const FishInfoPtr& trash) { Game::PutTrashIntoBasket(trash); };
    return s;
}

TimeServices& Current() {
    static TimeServices s = Defaults();
    return s;
}

}  // namespace

TimeServices& TimeLinks() { return Current(); }
void ResetTimeServices() { Current() = Defaults(); }

namespace TimePaths {
std::string PageConfirmAdNpcRefresh() { return Main::prefabPaths()->PageConfirmAdNpcRefresh; }
std::string PageConfirmAdMiniGame() { return Main::prefabPaths()->PageConfirmAdMiniGame; }
std::string PageOfflineFishing() { return Main::prefabPaths()->PageOfflineFishing; }
}  // namespace TimePaths

}  // namespace game
