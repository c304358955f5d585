/*
 * Loads, repairs and resets the unlocked spots. Init takes the map list out of the record, selects
 * the current map and then repairs each loaded spot; a missing record, list or map id starts a new
 * game instead. The rebuild of a catch total reads the player model's fish catalogue, so that
 * model must be loaded first.
 */
#include "framework/model/MapModel.h"

#include <fmt/format.h>

#include "engine/util/MathUtil.h"
#include "framework/config/Consts.h"
#include "framework/model/Model.h"
#include "framework/model/ModelConfig.h"
#include "framework/core/Log.h"
#include "framework/model/SaveRecords.h"

namespace game {

int MapModel::curMapId() const {
    if (!curMapInfo_) return 0;
    auto row = curMapInfo_->mapCfg();
    return row ? row->id : 0;
}

void MapModel::SetCurMapId(int value) {
    if (MapInfoPtr* map = unlockMap.find(value); map && *map) curMapInfo_ = *map;
}

int MapModel::allFishesCaught() const {
    int sum = 0;
    for (const auto& [id, map] : unlockMap) {
        if (map) sum = engine::WrapAdd(sum, map->totalFishesCaught());
    }
    return sum;
}

int MapModel::allTrashCaught() const {
    int sum = 0;
    for (const auto& [id, map] : unlockMap) {
        if (map) sum = engine::WrapAdd(sum, map->totalTrashCaught);
    }
    return sum;
}

void MapModel::Init(ISaveData* saveData) {
    auto* record = dynamic_cast<MapData*>(saveData);
    if (!record || !record->unlockMap || record->mapId == 0) {
        NewGame();
        return;
    }
    unlockMap = std::move(*record->unlockMap);
    record->unlockMap.reset();
    // Cleared first because SetCurMapId ignores an unknown id, which would otherwise leave the
    // former map current.
    curMapInfo_ = nullptr;
    SetCurMapId(record->mapId);
    for (const auto& [id, map] : unlockMap) {
        if (map) RepairLoadedMap(*map);
    }
}

void MapModel::RepairLoadedMap(MapInfo& map) {
    if (map.unlockNpc.empty()) {
        if (auto row = map.mapCfg()) map.UnlockNpc(row->initial_friend);
    }
    for (int npcId : map.unlockNpc.keys()) {
        // An NPC is kept only if its level 1 row exists: 702 is looked up as 7021.
        if (ModelConfig::Friend(npcId * 10 + 1)) continue;
        map.unlockNpc.erase(npcId);
        Log::Info(fmt::format("删除错误npc: {}", npcId));
    }
    // A stored total, 0 included, is kept; -1 alone leads to the rebuild.
    if (map.totalFishesCaught() != -1) return;
    int total = 0;
    for (const auto& [fishId, entry] : Main::model()->playerModel.collection) {
        if (!entry || fishId > Consts::TREASURE_FIRST) continue;
        auto row = ModelConfig::Fish(fishId);
        if (row && row->spot == map.mapId) total = engine::WrapAdd(total, entry->gotNum);
    }
    map.StoreTotalFishesCaught(total);
    map.CheckNpcUnlock(false);
    Log::Info(fmt::format("根据图鉴计算钓鱼数量 {}: {}", map.mapId, total));
}

void MapModel::ReSet() { NewGame(); }

void MapModel::NewGame() {
    unlockMap.clear();
    // The list and the current map share one object, so a change through either is seen by both.
    curMapInfo_ = std::make_shared<MapInfo>(Consts::FIRST_MAP);
    unlockMap.set(Consts::FIRST_MAP, curMapInfo_);
}

}  // namespace game
