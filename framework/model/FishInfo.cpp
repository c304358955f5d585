/*
 * Builds fish entries and works out what they are worth. An entry stores the row id and not the
 * row, so its price follows the fish table, and tankIncome builds on price, which grades the
 * weight first and then applies the version.
 */
#include "framework/model/FishInfo.h"

#include "engine/util/MathUtil.h"
#include "framework/config/Consts.h"
#include "framework/core/DateManager.h"
#include "framework/model/ModelConfig.h"
#include "world/rules/Common.h"

namespace game {

FishInfo::FishInfo(const Fg_fish& _fishCfg, float _weight, FishVersion _fishVersion)
    : fishCfgId(_fishCfg.id),
      weight(_weight),
      fishVersion(_fishVersion),
      getTime(DateManager::Instance()->SafeNow()),
      isNew(true) {}

FishInfo::FishInfo(bool _isTrash, int fishId) : fishCfgId(fishId), getTime(DateManager::Instance()->SafeNow()), isTrash(_isTrash) {}

std::shared_ptr<const Fg_fish> FishInfo::fishCfg() const { return ModelConfig::Fish(fishCfgId); }

void FishInfo::SetFishCfg(const Fg_fish* row) {
    if (row) fishCfgId = row->id;
}

int FishInfo::price() const {
    auto row = fishCfg();
    if (!row) return 0;
    // Trash built by id keeps weight 0, so it must leave before the weight is graded.
    if (isTrash) return row->price;
    Common& common = *Common::Instance();
    return common.GetFishIncome(common.GetFishScore(weight, *row), *row, fishVersion);
}

int FishInfo::tankIncome() const { return engine::RoundHalfEvenToInt(static_cast<float>(price()) / 3.0f); }

bool FishInfo::isTaskItem() const { return Consts::IsTaskItem(fishCfgId); }

bool FishInfo::isDecorItem() const { return Consts::IsTreasure(fishCfgId); }

}  // namespace game
