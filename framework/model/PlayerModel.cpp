/*
 * Fills the player's progress from a saved record, corrects some out-of-range values and credits
 * the chum charges earned while the game was closed. The constructor and ReSet take starting
 * values from the constants; Init then overwrites them, but keeps the constant where the record
 * holds 0 for the chum limit or the refill timer. Init asks the settings model for the version
 * prefix, so the settings have to be loaded before the player. Table rows are looked up on demand
 * and cached by id.
 */
#include "framework/model/PlayerModel.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/util/MathUtil.h"
#include "framework/config/Consts.h"
#include "framework/model/Model.h"
#include "framework/core/DateManager.h"
#include "framework/model/ModelConfig.h"
#include "framework/core/Log.h"
#include "framework/model/SaveRecords.h"

namespace game {
namespace {
constexpr int kDefaultBasketCapacity = 10;

// A positive capacity rounded up to a multiple of 10, wrapping like 32-bit
// arithmetic (so one just below the int limit turns negative).
int RoundUpToTens(int capacity) {
    if (capacity <= 0) return capacity;
    // 11 gives 20 / 10 * 10 = 20, and 20 gives 29 / 10 * 10 = 20. The sum is made in 64 bits so
    // that adding 9 cannot overflow.
    int64_t rounded = (static_cast<int64_t>(capacity) + 9) / 10 * 10;
    return static_cast<int32_t>(static_cast<uint32_t>(rounded));
}
}  // namespace

PlayerModel::PlayerModel()
    : curRemainSprinkleBateNum(Consts::Instance()->BAIT_LAYER_LIMIT),
      baitChumLimit(Consts::Instance()->BAIT_LAYER_LIMIT),
      baitRestoreRemainTime(Consts::Instance()->BAIT_RESTORE_TIME) {}

PlayerModel::PropertyCache PlayerModel::PropertyRow(PropertyCache& cache, int id) {
    // The cache is one of the mutable slots, so const getters can refresh it. A changed level
    // shows as a different id and causes a new lookup; a null row is looked up again on the next
    // call.
    if (!cache || cache->id != id) cache = ModelConfig::Row<Fg_property>(id);
    return cache;
}

std::shared_ptr<const Fg_bait> PlayerModel::baitCfg() const {
    if (!baitCache_ || baitCache_->id != baitId) baitCache_ = ModelConfig::Row<Fg_bait>(baitId);
    return baitCache_;
}

int PlayerModel::StartBasketCapacity() {
    if (auto row = ModelConfig::Row<Fg_const>(Consts::CONST_START_BASKET)) return row->value;
    Log::Warning(fmt::format("常量配置不存在：{}", Consts::CONST_START_BASKET));
    return kDefaultBasketCapacity;
}

void PlayerModel::Init(ISaveData* saveData) {
    if (inited_) return;
    // Set before the record is checked, so a call with null or another record type also uses up
    // the single run and leaves the starting values.
    inited_ = true;
    auto* r = dynamic_cast<PlayerData*>(saveData);
    if (!r) return;
    const bool v04 = Main::model()->settingModel.VersionPrefix() == "0.4";

    distanceLevel = r->distanceLevel;
    strengthLevel = r->strengthLevel;
    attractionLevel = r->attractionLevel;
    sizeLevel = r->sizeLevel;
    tankLevel = r->tankLevel;
    if (v04) {
        if (distanceLevel >= 40110) distanceLevel = 40109;
        if (strengthLevel >= 40210) strengthLevel = 40209;
        if (sizeLevel >= 40410) sizeLevel = 40409;
    }
    if (tankLevel <= 40499) tankLevel = 40503;

    const int64_t now = DateManager::Instance()->SafeNow();
    baitId = r->baitId;
    sprinkleBaitRemainTime = r->sprinkleBaitRemainTime;
    curRemainSprinkleBateNum = r->curRemainSprinkleBateNum;
    lastSaveTime = r->lastSaveTime;
    adAddBaitCount = r->adAddBaitCount;
    lastAdAddBaitTime = r->lastAdAddBaitTime;
    rvEntryCount = 0;
    lastNpcAdRefreshTime = now;
    lastMiniGameAdRefreshTime = now;
    if (lastAdAddBaitTime != 0 && DateManager::Instance()->IsLaterLocalDate(now, lastAdAddBaitTime)) adAddBaitCount = 0;

    // A clock that was set back gives a negative span, which counts as no time away.
    const int64_t away = std::max<int64_t>(0, (now - lastSaveTime) / 1000);
    if (r->collection) {
        collection = std::move(*r->collection);
        // A moved-from optional still holds a value, so it is emptied to show that the collection
        // has been taken.
        r->collection.reset();
    }
    basketCapacity = RoundUpToTens(r->basketCapacity);
    // Catches zero, negative and wrapped capacities, so it has to follow the rounding.
    if (basketCapacity <= 0) basketCapacity = StartBasketCapacity();
    if (r->baitChumLimit != 0) baitChumLimit = r->baitChumLimit;
    if (r->baitRestoreRemainTime != 0) baitRestoreRemainTime = r->baitRestoreRemainTime;
    // Works on the charges, limit and timer, which must all be loaded by now.
    RefillChumWhileAway(away);
    timesOfSprinkleBait = r->timesOfSprinkleBait;
    timesOfTasksComplete = r->timesOfTasksComplete;
}

void PlayerModel::RefillChumWhileAway(int64_t awaySeconds) {
    if (curRemainSprinkleBateNum >= baitChumLimit) return;
    // Offline time counts at one ninth of real time.
    const int64_t l = awaySeconds / 9;
    const int64_t restore = Consts::Instance()->BAIT_RESTORE_TIME;
    if (l <= baitRestoreRemainTime) {
        baitRestoreRemainTime = static_cast<int>(baitRestoreRemainTime - l);
        return;
    }
    const int64_t past = l - baitRestoreRemainTime;
    // The first charge uses up the running timer, later ones cost a full restore time. With
    // restore 600, timer 300 and l = 1000: past is 700, charges 700 / 600 + 1 = 2, and the new
    // timer 600 - 100 = 500.
    const int64_t charges = past / restore + 1;
    if (charges >= static_cast<int64_t>(baitChumLimit) - curRemainSprinkleBateNum) {
        curRemainSprinkleBateNum = baitChumLimit;
        baitRestoreRemainTime = static_cast<int>(restore);
    } else {
        curRemainSprinkleBateNum += static_cast<int>(charges);
        baitRestoreRemainTime = static_cast<int>(restore - past % restore);
    }
}

// Leaves inited_ alone, so Init still does nothing if it has run before. The row caches need no
// clearing because they compare ids.
void PlayerModel::ReSet() {
    const Consts& consts = *Consts::Instance();
    distanceLevel = 40100;
    strengthLevel = 40200;
    attractionLevel = 40300;
    sizeLevel = 40400;
    tankLevel = kNoTank;
    baitId = 3002;
    sprinkleBaitRemainTime = 0;
    curRemainSprinkleBateNum = consts.BAIT_LAYER_LIMIT;
    baitChumLimit = consts.BAIT_LAYER_LIMIT;
    baitRestoreRemainTime = consts.BAIT_RESTORE_TIME;
    collection = FishCollection();
    lastSaveTime = 0;
    basketCapacity = StartBasketCapacity();
}

}  // namespace game
