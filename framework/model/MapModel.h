// The fishing spots the player has unlocked and the one being fished; a new
// game starts on map 2001 with its first NPC.
#pragma once
#include "engine/util/OrderedMap.h"
#include "framework/model/IModel.h"
#include "framework/model/MapInfo.h"

namespace game {

class MapModel : public IModel {
public:
    engine::OrderedMap<int, MapInfoPtr> unlockMap;  // map id -> map

    // The current map (null when none); only the model sets it.
    const MapInfoPtr& curMapInfo() const { return curMapInfo_; }
    // The current map's spot id, 0 without a current map.
    int curMapId() const;
    // Makes an unlocked map current; any other id is ignored.
    void SetCurMapId(int value);
    int allFishesCaught() const;
    int allTrashCaught() const;

    void Init(ISaveData* saveData) override;
    void ReSet() override;

private:
    void NewGame();
    void RepairLoadedMap(MapInfo& map);

    MapInfoPtr curMapInfo_;
};

}  // namespace game
