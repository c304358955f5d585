/*
 * Runs one spot's NPC unlocks and task notices. Construction adds the first friend,
 * SetTotalFishesCaught passes through CheckNpcUnlock, and a second friend is announced by an event
 * once it has really been added. CheckNpcTask reads the NPCs' timers and tasks and reports whether
 * the basket meets them.
 */
#include "framework/model/MapInfo.h"

#include <fmt/format.h>

#include "framework/config/Consts.h"
#include "framework/core/EventManager.h"
#include "framework/model/ModelConfig.h"
#include "framework/core/Log.h"

namespace game {

MapInfo::MapInfo(int _mapId) : mapId(_mapId) {
    if (auto row = mapCfg()) {
        UnlockNpc(row->initial_friend);
    } else {
        Log::Warning(fmt::format("地图配置不存在：{}", mapId));
    }
    SetTotalFishesCaught(0);
}

void MapInfo::SetTotalFishesCaught(int value) {
    totalFishesCaught_ = value;
    CheckNpcUnlock(false);
}

std::shared_ptr<const Fg_spot> MapInfo::mapCfg() const { return ModelConfig::Spot(mapId); }

void MapInfo::SetMapCfg(const Fg_spot* row) {
    if (row) mapId = row->id;
}

bool MapInfo::UnlockNpc(int id) {
    // The last digit of a friend row is the level: row 7021 gives NPC 702.
    int npc = id / 10;
    if (unlockNpc.contains(npc)) {
        Log::Error(fmt::format("id为{0}的Npc已经存在了，请不要重复添加!!!", npc));
        return false;
    }
    if (id == 0) return false;
    unlockNpc.set(npc, std::make_shared<NpcInfo>(id));
    return true;
}

void MapInfo::CheckNpcUnlock(bool ignoreCondition) {
    // Once a second NPC is there this returns at once, so the unlock event is not sent again.
    if (unlockNpc.size() != 1) return;
    if (!ignoreCondition && totalFishesCaught_ < Consts::Instance()->UNLOCK_NPC_FISH_NUMBER) return;
    auto row = mapCfg();
    if (!row) return;
    int friendRow = row->secondary_friend;
    if (!UnlockNpc(friendRow)) return;
    Main::evtMgr()->Send(EventType::OnNpcUnlock, ObjArray{friendRow});
    Log::Info(fmt::format("解锁NPC：{}", friendRow));
}

void MapInfo::CheckNpcTask() {
    // Copied pointers keep the sending loop valid if unlockNpc changes during a send.
    std::vector<NpcInfoPtr> npcs;
    for (const auto& [npcId, npc] : unlockNpc) {
        if (npc) npcs.push_back(npc);
    }
    for (const auto& npc : npcs) {
        if (npc->remainLeaveTime <= 0 && !npc->isStopCalNcpLeaveTime) continue;
        int taskId = 0;
        // A special task counts once its dialog has been taken (specialDialog 0); until then a
        // daily task, if there is one, is reported instead.
        if (npc->specialTask != 0 && npc->specialDialog == 0) {
            taskId = npc->specialTask;
        } else if (npc->curDailyTask != 0) {
            taskId = npc->curDailyTask;
        }
        if (taskId == 0) continue;
        auto task = ModelConfig::Task(taskId);
        if (!task) continue;
        bool met = npc->IsMeetTheTaskConditions(*task);
        Main::evtMgr()->Send(EventType::OnNpcTaskComplete, ObjArray{npc, met});
    }
}

}  // namespace game
