// Defaults of the time ports. The ones marked "wire:" are placeholders until that
// service exists, to be replaced by the call named there.
#include "world/time/TimeServices.h"

#include "engine/core/Debug.h"

namespace game {
namespace {

TimeServices Defaults() {
    TimeServices s;
    // wire: Main::popMgr()->OpenPopup(path, data), IsHaveOpenPopup(), PopManager::isInMainStroyDialog.
    s.openPopup = [](const std::string& path, ObjArray) {
        engine::Debug::LogWarning("no popup layer yet to open " + path);
    };
    s.isHaveOpenPopup = [] { return false; };
    s.isInMainStoryDialog = [] { return false; };

    // wire: FollowMouse::restorePercent = percent.
    s.setChumRestorePercent = [](float) {};

    // wire: AudioManager::Instance()->GetMusicGroup(next) / SwitchMusic(name, fadeDuration).
    s.getMusicGroup = [](bool) { return 1; };
    s.switchMusic = [](const std::string&, float) {};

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
// wire: the fields of Main::prefabPaths() of the same names.
std::string Template(const std::string& relativePath) { return "Assets/Prefabs/" + relativePath + ".prefab"; }
std::string PageConfirmAdNpcRefresh() { return Template("Pages/Ad/PageConfirmAdNpcRefresh"); }
std::string PageConfirmAdMiniGame() { return Template("Pages/Ad/PageConfirmAdMiniGame"); }
std::string PageOfflineFishing() { return Template("Pages/PageOfflineFishing"); }
}  // namespace TimePaths

}  // namespace game
