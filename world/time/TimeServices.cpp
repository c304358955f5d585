// Defaults of the time ports. The ones marked "wire:" are placeholders until that
// service exists, to be replaced by the call named there.
#include "world/time/TimeServices.h"

#include "framework/core/Main.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"

namespace game {
namespace {

TimeServices Defaults() {
    TimeServices s;
    s.openPopup = [](const std::string& path, ObjArray data) { Main::popMgr()->OpenPopup(path, std::move(data)); };
    s.isHaveOpenPopup = [] { return Main::popMgr()->IsHaveOpenPopup(); };
    s.isInMainStoryDialog = [] { return PopManager::isInMainStroyDialog; };

    // wire: FollowMouse::restorePercent = percent.
    s.setChumRestorePercent = [](float) {};

    s.getMusicGroup = [](bool next) {
        AudioManager* audio = AudioManager::Instance();
        return audio ? audio->GetMusicGroup(next) : 1;
    };
    s.switchMusic = [](const std::string& name, float fadeDuration) {
        if (AudioManager* audio = AudioManager::Instance()) audio->SwitchMusic(name, fadeDuration);
    };

    // wire: Game::GetAllFishInPool(baitCfg, allWeight, true); seed(); Game::GetFishByWeight,
    // GetFishRealWeight, IsRarityFish, GetRodLiftTime, JudgeResult, GetFishInfo on success;
    // Game::PutFishIntoBasket(fish, false) and Game::PutTrashIntoBasket(trash).
    s.liftOnce = nullptr;
    s.putFishIntoBasket = [](const FishInfoPtr&) {};
    s.putTrashIntoBasket = [](const FishInfoPtr&) {};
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
