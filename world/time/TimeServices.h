// The game clock's and the offline income's seams that tests replace: the popup
// layer and the fishing controller's catch rules and basket entry. The clock
// reaches the chum cursor, the main-story flag and the music directly.
#pragma once
#include <functional>
#include <string>

#include "framework/core/Object.h"
#include "framework/model/FishInfo.h"

namespace game {

struct Fg_bait;

// One simulated lift of offline fishing: the fish it brought up and whether it held.
struct OfflineLift {
    FishInfoPtr fish;  // the caught fish's record on success
    bool success = false;
};

struct TimeServices {
    // ---- popup layer (PopManager) ----
    std::function<void(const std::string& path, ObjArray data)> openPopup;
    std::function<bool()> isHaveOpenPopup;

    // ---- the fishing controller's catch rules (Game statics) ----
    // One lift with the bait: builds the spot's pool (task fish included), calls
    // `seed` to reseed the shared generator, then picks the fish, its weight and
    // rarity and judges the lift. Empty while the catch rules are not available.
    std::function<OfflineLift(const Fg_bait* baitCfg, const std::function<void()>& seed)> liftOnce;
    std::function<void(const FishInfoPtr& fish)> putFishIntoBasket;  // no catch notice
    std::function<void(const FishInfoPtr& trash)> putTrashIntoBasket;
};

// The ports in use (the defaults until replaced).
TimeServices& TimeLinks();
// Back to the defaults (tests).
void ResetTimeServices();

// The addresses of the pages the clock and the offline income open.
namespace TimePaths {
std::string PageConfirmAdNpcRefresh();
std::string PageConfirmAdMiniGame();
std::string PageOfflineFishing();
}  // namespace TimePaths

}  // namespace game
