// The game clock's and the offline income's way to the services they use that
// live elsewhere: the popup layer, the chum cursor's refill fraction, the hourly
// music, and the fishing controller's catch rules and basket entry. Every such
// call goes through one of these ports, so wiring a service is a change of its
// default in TimeServices.cpp only; tests replace them.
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
    std::function<bool()> isInMainStoryDialog;

    // ---- the chum cursor (FollowMouse::restorePercent) ----
    std::function<void(float percent)> setChumRestorePercent;

    // ---- music (AudioManager) ----
    std::function<int(bool next)> getMusicGroup;
    std::function<void(const std::string& name, float fadeDuration)> switchMusic;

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
