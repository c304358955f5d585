// One unlocked fishing spot: its NPC friends, the fish that pending special
// tasks ask for, its mini-game timers, its chum and its catch totals.
//
// Saved members, in file order: mapId, unlockNpc, taskFishs, minigameCooldown,
// minigameRemainTime, minigameShow, minigameStored, regionalSprinkleBait,
// sprinkleBaitRemainTime, totalTrashCaught, mapCfg() (the whole spot row;
// reading sets mapId from its id), totalFishesCaught() (reading sets it through
// SetTotalFishesCaught, which re-checks the second NPC's unlock).
#pragma once
#include <memory>
#include <vector>

#include "engine/util/OrderedMap.h"
#include "framework/config/Fg_spot.h"
#include "framework/model/NpcInfo.h"

namespace game {

class MapInfo {
public:
    // The map of file reading (its catch total -1: not stored).
    MapInfo() = default;
    // A newly unlocked spot with its first friend.
    explicit MapInfo(int _mapId);

    int mapId = 0;
    engine::OrderedMap<int, NpcInfoPtr> unlockNpc;  // NPC id -> NPC
    std::vector<int> taskFishs;
    int minigameCooldown = 210;
    int minigameRemainTime = 0;
    bool minigameShow = false;
    int minigameStored = 0;
    int regionalSprinkleBait = 0;
    float sprinkleBaitRemainTime = 0;
    int totalTrashCaught = 0;

    // Fish caught here (ids below 17000); -1 when a file did not hold it.
    int totalFishesCaught() const { return totalFishesCaught_; }
    // Stores the total, then re-checks the second NPC's unlock.
    void SetTotalFishesCaught(int value);
    // Stores the total without the unlock check (the catalogue rebuild).
    void StoreTotalFishesCaught(int value) { totalFishesCaught_ = value; }

    std::shared_ptr<const Fg_spot> mapCfg() const;
    void SetMapCfg(const Fg_spot* row);

    // Adds the NPC of a friend row (id / 10) unless it is there already or id is 0.
    // Returns true when an NPC was added.
    bool UnlockNpc(int id);
    // With exactly one NPC and 160 fish caught here (or ignoreCondition), adds
    // the spot's second friend and sends OnNpcUnlock with its row id.
    void CheckNpcUnlock(bool ignoreCondition);
    // Sends OnNpcTaskComplete for every visiting NPC with a task to hand in.
    void CheckNpcTask();

private:
    int totalFishesCaught_ = -1;
};

using MapInfoPtr = std::shared_ptr<MapInfo>;

}  // namespace game
