// The player's rod and tank upgrade levels, bait, chum charges and their
// refill timer, the catalogue, the basket capacity and the counters.
//
// Saved (player record): the five levels, baitId, sprinkleBaitRemainTime,
// curRemainSprinkleBateNum, lastSaveTime, collection, basketCapacity,
// baitChumLimit, baitRestoreRemainTime, timesOfSprinkleBait,
// timesOfTasksComplete, adAddBaitCount, lastAdAddBaitTime. The *Cfg() rows are
// computed; lastNpcAdRefreshTime, lastMiniGameAdRefreshTime and rvEntryCount
// are not saved.
#pragma once
#include <cstdint>
#include <memory>

#include "framework/config/Fg_bait.h"
#include "framework/config/Fg_property.h"
#include "framework/model/FishCataLogInfo.h"
#include "framework/model/IModel.h"

namespace game {

class PlayerModel : public IModel {
public:
    static constexpr int kNoTank = 40599;  // no income tank yet

    int distanceLevel = 40100;
    int strengthLevel = 40200;
    int attractionLevel = 40300;
    int sizeLevel = 40400;
    int tankLevel = kNoTank;
    int baitId = 3002;
    float sprinkleBaitRemainTime = 0;  // carried in the file only
    int curRemainSprinkleBateNum;      // chum charges held
    int64_t lastSaveTime = 0;
    FishCollection collection;
    int basketCapacity = 10;
    int baitChumLimit;
    int baitRestoreRemainTime;  // seconds until the next chum charge refills
    int timesOfSprinkleBait = 0;
    int timesOfTasksComplete = 0;
    int adAddBaitCount = 0;
    int64_t lastAdAddBaitTime = 0;
    int64_t lastNpcAdRefreshTime = 0;
    int64_t lastMiniGameAdRefreshTime = 0;
    int rvEntryCount = 0;

    PlayerModel();

    // The rows of the levels and of the bait, cached while their id is unchanged.
    std::shared_ptr<const Fg_property> distanceCfg() const { return PropertyRow(distanceCache_, distanceLevel); }
    std::shared_ptr<const Fg_property> strengthCfg() const { return PropertyRow(strengthCache_, strengthLevel); }
    std::shared_ptr<const Fg_property> attractionCfg() const { return PropertyRow(attractionCache_, attractionLevel); }
    std::shared_ptr<const Fg_property> sizeCfg() const { return PropertyRow(sizeCache_, sizeLevel); }
    std::shared_ptr<const Fg_property> tankCfg() const { return PropertyRow(tankCache_, tankLevel); }
    std::shared_ptr<const Fg_bait> baitCfg() const;

    // Fills the model once per process; later calls do nothing.
    void Init(ISaveData* saveData) override;
    void ReSet() override;
    bool inited() const { return inited_; }

    // The basket capacity of a new game (constant row 1006).
    static int StartBasketCapacity();

private:
    using PropertyCache = std::shared_ptr<const Fg_property>;
    static PropertyCache PropertyRow(PropertyCache& cache, int id);
    void RefillChumWhileAway(int64_t awaySeconds);

    mutable PropertyCache distanceCache_, strengthCache_, attractionCache_, sizeCache_, tankCache_;
    mutable std::shared_ptr<const Fg_bait> baitCache_;
    bool inited_ = false;
};

}  // namespace game
