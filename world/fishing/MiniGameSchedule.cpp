// The mini-game of each map: a cooldown (only while the map is current), then an
// offer that stands for MINIGAME_DURATION seconds on every map; taken up, it
// draws three to six fish and opens the mini-game, whose catch the fishing loop
// baskets in place of the hooked fish.
#include <algorithm>

#include "engine/util/Random.h"
#include "framework/config/Consts.h"
#include "framework/core/Log.h"
#include "world/fishing/CatAnimatorCtrl.h"
#include "world/fishing/FishingModel.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "world/debug/Cheat.h"
#include "world/fishing/Game.h"

namespace game {
using namespace fishing;

namespace {

int DrawCooldown() { return engine::Random::Range(Consts::MINIGAME_MIN_COOLDOWN, Consts::MINIGAME_MAX_COOLDOWN); }

// One second on the maps the player is not at: their offers run out there.
void TickOtherMaps() {
    // The second that empties an offer also ends it: a map at 1 goes to 0, loses its offer and
    // draws a new cooldown in the same pass. That cooldown does not run here.
    MapInfo* current = CurMap();
    for (auto& [id, map] : TheModel().mapModel.unlockMap) {
        if (!map || map.get() == current) continue;
        if (map->minigameRemainTime > 0) map->minigameRemainTime -= 1;
        if (map->minigameShow && map->minigameRemainTime <= 0) {
            map->minigameRemainTime = 0;
            map->minigameShow = false;
            map->minigameCooldown = DrawCooldown();
        }
    }
}

// How many fish a mini-game has, from one unit draw.
int MiniGameFishCount(float r) {
    if (Cheat::fastMinigame) return r < 0.5f ? 5 : 6;
    if (BackPack().propHold.contains(Consts::ITEM_MINIGAME_MORE_FISH)) {
        // The thresholds are cumulative, so the item shifts odds towards larger catches: 3 fish
        // drop from 48 % to 38 % and 6 rise from 3 % to 6 %. A draw of 0.8 gives 5 fish with the
        // item, 4 without.
        return r < 0.38f ? 3 : r < 0.7f ? 4 : r < 0.94f ? 5 : 6;
    }
    return r < 0.48f ? 3 : r < 0.84f ? 4 : r < 0.97f ? 5 : 6;
}

}  // namespace

// Stops both waits before starting one, so two timers never count the same map down. Time left on
// the map's offer resumes that offer; otherwise the cooldown runs, or is skipped with showAgain.
void Game::StartMinigameCountdown(bool showAgain) {
    StopRoutineHandle(minigameCountdownIE);
    StopRoutineHandle(minigameAwayIE);
    MapInfo* map = CurMap();
    if (!map) return;
    if (map->minigameRemainTime <= 0) {
        minigameCountdownIE = StartRoutine(MinigameCountdownIE(showAgain));
    } else {
        minigameAwayIE = StartRoutine(MinigameAwayIE());
    }
}

engine::Routine Game::MinigameCountdownIE(bool showAgain) {
    if (MapInfo* map = CurMap()) {
        map->minigameShow = false;
        Log::Info("小游戏冷却倒计时：" + std::to_string(map->minigameCooldown));
    }
    if (showAgain) {
        // A stored offer is spent in place of the wait.
        if (MapInfo* map = CurMap()) map->minigameStored -= 1;
    } else {
        // The current map is looked up again after each wait, not held across it, and the loop
        // ends if there is none.
        while (CurMap() && CurMap()->minigameCooldown > 0 && !Cheat::fastMinigame) {
            co_await engine::Seconds{1.0f};
            if (MapInfo* map = CurMap()) map->minigameCooldown -= 1;
            TickOtherMaps();
        }
        // The cheat can leave the loop with seconds still on the cooldown, so it is cleared here.
        if (MapInfo* map = CurMap()) map->minigameCooldown = 0;
    }
    Log::Info("小游戏冷却完毕！");
    if (MapInfo* map = CurMap()) {
        map->minigameShow = true;
        map->minigameRemainTime = Consts::Instance()->MINIGAME_DURATION;
    }
    StopRoutineHandle(minigameAwayIE);
    minigameAwayIE = StartRoutine(MinigameAwayIE());
}

engine::Routine Game::MinigameAwayIE() {
    if (MapInfo* map = CurMap()) {
        map->minigameShow = true;
        Log::Info("小游戏消失倒计时：" + std::to_string(map->minigameRemainTime));
    }
    while (CurMap() && CurMap()->minigameRemainTime > 0) {
        co_await engine::Seconds{1.0f};
        if (MapInfo* map = CurMap()) map->minigameRemainTime -= 1;
        TickOtherMaps();
    }
    Log::Info("小游戏离开！");
    Send(EventType::OnHideBtnAid);
    if (MapInfo* map = CurMap()) {
        map->minigameShow = false;
        // An offer that runs out untaken is stored, but only when none is, so at most one is added
        // to an empty store.
        if (BackPack().propHold.contains(Consts::ITEM_MINIGAME_KEEP) && map->minigameStored <= 0) map->minigameStored += 1;
        map->minigameCooldown = DrawCooldown();
    }
    // The remaining time is 0 by now, so this takes the cooldown branch; the cooldown must be
    // drawn before it.
    StartMinigameCountdown(false);
}

void Game::OnAid(ObjArray*) {
    isAiding = true;
    isAidFinish = false;
    // Stopped before the remaining time is zeroed; otherwise the wait would see 0, treat the taken
    // offer as lapsed and possibly store it.
    StopRoutineHandle(minigameAwayIE);
    if (MapInfo* map = CurMap()) {
        map->minigameCooldown = DrawCooldown();
        map->minigameRemainTime = 0;
    }
    Send(EventType::OnHideBtnAid);

    const int count = MiniGameFishCount(engine::Random::Value());
    int allWeight = 0;
    // Built without task items. The draws below share this pool and remove nothing from it, so the
    // same fish can come up more than once.
    const FishPool pool = GetAllFishInPool(baitCfg.get(), allWeight, false);
    fishList.clear();
    int rarest = 1;
    for (int i = 0; i < count; ++i) {
        FishRow fish = GetFishByWeight(pool, allWeight);
        if (!fish) continue;  // a pool without weight offers nothing
        rarest = std::max(rarest, fish->rare);
        fishList.push_back(std::move(fish));
    }
    if (auto* cat = CatAnimatorCtrl::Instance) cat->SetShineColor(rarest);
    ObjArray data{fishList};
    Main::popMgr()->OpenPopup(Main::prefabPaths()->MiniGameZone, std::move(data));
}

// Replaces the opening fish with those caught; a missing result counts as an empty catch. The
// finish flag is raised last, once the list is in place.
void Game::OnAidFinish(ObjArray* data) {
    const auto* caught = ArgPtr<FishRowList>(data, 0);
    fishList = caught ? *caught : FishRowList{};
    isAiding = false;
    isAidFinish = true;
}

}  // namespace game
