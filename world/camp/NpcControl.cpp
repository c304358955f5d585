/*
 * Moves the current map's NPCs through a cycle of two countdowns kept in NpcInfo. A coroutine here
 * runs remainRefreshTime down; at zero ShowNpc puts the object on the scene and fills
 * remainLeaveTime, and NpcLeave takes it off again and starts the next arrival. Dialog events in
 * between drive the chat sign and canShowTask, and when a talk leaves nothing to offer,
 * ChangeLeaveTimeIE cuts the stay short. Start has to run first, as it fills npcsObjectDict and
 * map_, on which the handlers depend. The shared npcShowing flag slows arrivals while somebody is
 * visiting.
 */
#include "world/camp/NpcControl.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Random.h"
#include "framework/config/Consts.h"
#include "framework/core/Log.h"
#include "framework/model/Model.h"
#include "framework/model/ModelConfig.h"
#include "framework/ui/PopManager.h"
#include "world/camp/CampEvents.h"
#include "world/camp/CampImages.h"

namespace game {

namespace {

NpcInfoPtr NpcOf(ObjArray* data) { return ArgOr<NpcInfoPtr>(data, 0); }

bool IsMerchant(const NpcInfo& info) { return info.id == Consts::MERCHANT_NPC; }

// An arrival counts down 1000 ms a second, only 150 while another NPC is on show.
constexpr int64_t kArrivalStepMs = 1000, kArrivalStepWhileShowingMs = 150;
// The chance (per cent) that an arriving NPC brings a task: 25 a visit since its last daily task.
constexpr int kTaskChancePerArrival = 25;

// The draw is in whole seconds and the result in milliseconds, so a draw of 600 returns 600000.
// The bounds are read at the moment of the draw, so changing them affects the next arrival, not
// one already counting.
int64_t NextArrivalMs() {
    return static_cast<int64_t>(engine::Random::Range(Consts::NPC_ARRIVAL_MIN_TIME, Consts::NPC_ARRIVAL_MAX_TIME)) *
           1000;
}

// A level from which an NPC looks different, and how.
struct Variation {
    int npc;
    int fromLevel;
    const char* sprite;  // null: the extra child "img1" shows
};
constexpr Variation kVariations[] = {
    {802, 4, nullptr},
    {803, 4, "Assets/Images/Scenes/2002/foxnpc2.png"},
    {806, 4, "Assets/Images/Scenes/2003/Dog_Doglass_1.png"},
    {809, 3, "Assets/Images/Scenes/2004/seal_1.png"},
    {810, 4, "Assets/Images/Scenes/2005/gecko_1.png"},
    {811, 3, "Assets/Images/Scenes/2005/cheetah_1.png"},
};

void SetChildSprite(engine::GameObject* npc, const char* child, const std::string& address) {
    engine::Transform* t = npc->transform()->Find(child);
    if (!t) return;
    if (auto* sr = t->gameObject()->GetComponent<engine::SpriteRenderer>()) CampImages::Set(sr, address);
}

}  // namespace

// Null until Start has found a current map. The list belongs to map_, so the pointer must not
// outlive it.
engine::OrderedMap<int, NpcInfoPtr>* NpcControl::unlockNpc() const { return map_ ? &map_->unlockNpc : nullptr; }

void NpcControl::Awake() { waitChangeLeaveTimeInterval = static_cast<float>(Consts::NPC_FINISHED_LEAVE_TIME); }

constexpr EventEntry<NpcControl> kEvents[] = {
    {EventType::OnNpcLeave, &NpcControl::OnRecvNpcLeave},
    {EventType::OnStartManualDialog, &NpcControl::OnRevStartManualDialog},
    {EventType::OnStartTaskDialog, &NpcControl::OnRecvStartTaskDialog},
    {EventType::OnFinishManualDialog, &NpcControl::OnRevFinishManualDialog},
    {EventType::OnFinishTaskDialog, &NpcControl::OnRecvFinishTaskDialog},
    {EventType::OnNpcTaskComplete, &NpcControl::OnRecvNpcTaskComplete},
    {EventType::OnNpcUnlock, &NpcControl::OnRecvNpcUnlock},
};

void NpcControl::OnEnable() { Listen<NpcControl>(this, kEvents, true); }

void NpcControl::OnDisable() {
    Listen<NpcControl>(this, kEvents, false);
    // The pauses of the leave countdowns end with this component's routines.
    arrivals_.clear();
    if (!Main::initialized()) return;
    // Goes over the maps in unlockMap instead of just map_. ChangeLeaveTimeIE raises this flag and
    // clears it after its wait; once that routine is stopped it can no longer do so, and the flag
    // would stay set.
    for (auto& [mapId, map] : Main::model()->mapModel.unlockMap) {
        if (!map) continue;
        for (auto& [npcId, npc] : map->unlockNpc)
            if (npc) npc->isStopCalNcpLeaveTime = false;
    }
}

void NpcControl::Start() {
    // Objects start hidden and are indexed by name, which has to be the decimal NPC id because
    // NpcObject looks them up with std::to_string.
    for (auto& npc : npcs) {
        if (!npc) continue;
        npc->SetActive(false);
        npcsObjectDict[npc->name()] = npc;
    }
    map_ = Main::model()->mapModel.curMapInfo();
    if (!map_) return;
    std::vector<NpcInfoPtr> infos;
    for (auto& [id, info] : map_->unlockNpc)
        if (info) infos.push_back(info);
    for (const NpcInfoPtr& info : infos) {
        info->isDialoging = false;
        info->isStopCalNcpLeaveTime = false;
        // Away if a countdown is pending or the stay is used up. With both values at 0 the first
        // tick already takes the countdown below zero, so the NPC appears after one second.
        if (info->remainRefreshTime > 0 || info->remainLeaveTime <= 0) {
            StartArrival(info);
            continue;
        }
        // Still visiting from before: shown as it was, its stay and visits unchanged.
        LogStatus(*info);
        ShowChatSign(info->id, info->canDialog);
        // SetChatSign can turn the sign on but not off, so it has to follow the line that sets it
        // from canDialog.
        SetChatSign(*info);
        if (engine::GameObject* obj = NpcObject(info->id)) {
            obj->SetActive(true);
            CheckNpcVariation(obj, *info);
        }
        info->isShowing = true;
        npcShowing = true;
    }
}

// ---- arrival and leaving ----

void NpcControl::StartArrival(const NpcInfoPtr& info) {
    auto& handle = arrivals_[info->id];
    if (handle.IsRunning()) StopRoutine(handle);
    handle = StartRoutine(NpcArriveIE(info));
}

engine::Routine NpcControl::NpcArriveIE(NpcInfoPtr info) {
    Log::Info(fmt::format("{}剩余抵达时间：{}", info->id, info->remainRefreshTime / 1000));
    info->isShowing = false;
    while (true) {
        co_await engine::Seconds{1};
        // The rate is chosen afresh on every tick: 600000 ms takes 600 seconds with nobody on
        // show, but 4000 seconds if another NPC is visiting throughout.
        info->remainRefreshTime -= npcShowing ? kArrivalStepWhileShowingMs : kArrivalStepMs;
        if (info->remainRefreshTime <= 0) {
            info->remainRefreshTime = 0;
            ShowNpc(info);
            co_return;
        }
    }
}

void NpcControl::ShowNpc(const NpcInfoPtr& info) {
    Log::Info(fmt::format("{}伙伴抵达！", info->id));
    LogStatus(*info);
    npcShowing = true;
    info->isShowing = true;
    // Feeds the task chance rolled in OnRevFinishManualDialog, so it must rise once per visit.
    info->arrivalNum += 1;
    // A special task is on offer at once, with chat available only if a special dialog goes with
    // it. Without a special task the visit opens with chat, and whether a task follows is decided
    // when that chat ends.
    if (info->specialTask != 0) {
        info->canDialog = info->specialDialog != 0;
        info->canShowTask = true;
    } else {
        info->canDialog = true;
        info->canShowTask = false;
    }
    if (engine::GameObject* obj = NpcObject(info->id)) {
        obj->SetActive(true);
        CheckNpcVariation(obj, *info);
    }
    ShowChatSign(info->id, true);
    info->remainLeaveTime = static_cast<int64_t>(Consts::NPC_LEAVE_TIME) * 1000;
}

void NpcControl::OnRecvNpcLeave(ObjArray* data) {
    NpcInfoPtr info = NpcOf(data);
    auto* list = unlockNpc();
    if (!info || !list) return;
    bool ours = false;
    // Compares pointers, so an event for an NPC of another map is ignored even though this
    // component hears it.
    for (auto& [id, npc] : *list) ours = ours || npc == info;
    if (ours) NpcLeave(info);
}

void NpcControl::NpcLeave(const NpcInfoPtr& info) {
    // Already away (its next arrival counting): a second leave would count a second
    // arrival and show it twice.
    if (!info->isShowing) return;
    if (info->isDialoging) Main::popMgr()->CloseAllDialog();
    Log::Info(fmt::format("{}伙伴离开！", info->id));
    if (engine::GameObject* obj = NpcObject(info->id)) {
        auto* animator = obj->GetComponent<engine::Animator>();
        if (animator && animator->controller()) {
            animator->SetTrigger("Leave");  // the leave animation ends by hiding the object
        } else {
            obj->SetActive(false);
        }
    }
    // Worked out again from the list: with two visitors, one leaving must keep the slow arrival
    // rate. This NPC's own isShowing has to be cleared before the scan, or it would count itself.
    npcShowing = false;
    info->isShowing = false;
    if (auto* list = unlockNpc()) {
        for (auto& [id, npc] : *list) npcShowing = npcShowing || (npc && npc->isShowing);
    }
    // The countdown starts from whatever remainRefreshTime holds, so it must be set before
    // NpcLeave is called, as ChangeLeaveTimeIE does; at 0 the NPC would be back after one second.
    StartArrival(info);
}

// ---- dialogs and tasks ----

void NpcControl::OnRevStartManualDialog(ObjArray* data) {
    if (NpcInfoPtr info = NpcOf(data); info && !IsMerchant(*info)) ShowChatSign(info->id, false);
}

void NpcControl::OnRecvStartTaskDialog(ObjArray* data) { OnRevStartManualDialog(data); }

void NpcControl::OnRevFinishManualDialog(ObjArray* data) {
    NpcInfoPtr info = NpcOf(data);
    if (!info || IsMerchant(*info)) return;
    // A task is already waiting, so no new one is rolled; a special task counts here only when it
    // has no special dialog.
    if (info->curDailyTask != 0 || (info->specialTask != 0 && info->specialDialog == 0)) {
        ShowChatSign(info->id, true);
        info->canShowTask = true;
        return;
    }
    const int r = engine::Random::Range(0, 100);
    const size_t tasks = info->dailyTasks().size();
    const int chance = info->arrivalNum * kTaskChancePerArrival;
    Log::Info(fmt::format("刷新任务的概率：{}%，随机数：{}, 剩余任务：{}", chance, r, tasks));
    // r runs from 0 to 99, so an arrivalNum of 1 passes on 0 to 24, and from 4 upwards the roll
    // cannot fail. An empty daily list still means no offer.
    if (r < chance && tasks > 0) {
        ShowChatSign(info->id, true);
        info->canShowTask = true;  // the NPC offers a task
    } else {
        StartRoutine(ChangeLeaveTimeIE(info));
        ShowChatSign(info->id, false);
        info->canShowTask = false;
    }
}

void NpcControl::OnRecvFinishTaskDialog(ObjArray* data) {
    NpcInfoPtr info = NpcOf(data);
    if (!info || IsMerchant(*info)) return;
    // Runs before the canShowTask test because it can set that flag; the stay is cut short only if
    // no task remains on offer.
    SetChatSign(*info);
    if (!info->canShowTask) StartRoutine(ChangeLeaveTimeIE(info));
}

engine::Routine NpcControl::ChangeLeaveTimeIE(NpcInfoPtr info) {
    info->isStopCalNcpLeaveTime = true;
    // Takes off the difference between the full and the minimum stay, 900 seconds for 1200 and
    // 300. A remaining 1000000 ms drops to 100000 and the visit goes on; 600000 drops to -300000
    // and the NPC leaves after the pause.
    info->remainLeaveTime -= static_cast<int64_t>(Consts::NPC_LEAVE_TIME - Consts::NPC_LEAVE_MIN_TIME) * 1000;
    const int64_t left = info->remainLeaveTime < 1 ? Consts::NPC_FINISHED_LEAVE_TIME
                                                   : info->remainLeaveTime / 1000 + Consts::NPC_FINISHED_LEAVE_TIME;
    Log::Info(fmt::format("剩余离开时间变更：{}", left));
    co_await engine::Seconds{waitChangeLeaveTimeInterval};
    info->isStopCalNcpLeaveTime = false;
    // Left meanwhile (an ad refresh): its next arrival already counts.
    if (info->remainLeaveTime > 0 || !info->isShowing) co_return;
    info->remainLeaveTime = 0;
    info->remainRefreshTime = NextArrivalMs();
    NpcLeave(info);
}

void NpcControl::OnRecvNpcTaskComplete(ObjArray* data) {
    NpcInfoPtr info = NpcOf(data);
    // During a dialog the sign is left to the handlers that run when the dialog ends.
    if (!info || IsMerchant(*info) || info->isDialoging) return;
    if (ArgOr<bool>(data, 1)) {
        ShowChatSign(info->id, true);
    } else if (!info->canDialog) {
        ShowChatSign(info->id, false);  // an NPC that can still chat keeps its sign
    }
}

void NpcControl::OnRecvNpcUnlock(ObjArray* data) {
    // Integer division drops the last digit of the argument: 8021 gives NPC 802.
    const int npcId = ArgOr<int>(data, 0) / 10;
    auto* list = unlockNpc();
    if (!list || !npcsObjectDict.count(std::to_string(npcId))) return;
    NpcInfoPtr* info = list->find(npcId);
    if (!info || !*info) return;
    (*info)->isDialoging = false;
    StartArrival(*info);
}

void NpcControl::SetChatSign(NpcInfo& info) {
    int taskId = 0;
    // A special task takes precedence over the daily one, but only when it has no special dialog;
    // until then the daily task, if there is one, is used.
    if (info.specialTask != 0 && info.specialDialog == 0) {
        taskId = info.specialTask;
    } else if (info.curDailyTask != 0) {
        taskId = info.curDailyTask;
    }
    // With no task, the sign and canShowTask both keep their earlier values.
    if (taskId == 0) return;
    auto task = ModelConfig::Task(taskId);
    if (!task) return;
    info.canShowTask = true;
    if (info.IsMeetTheTaskConditions(*task)) ShowChatSign(info.id, true);
}

void NpcControl::CheckNpcVariation(engine::GameObject* npc, const NpcInfo& info) {
    if (!npc) return;
    for (const Variation& v : kVariations) {
        // The level is a threshold, not an exact match: NPC 809 changes at level 3 and has the
        // same look at 4 and above.
        if (v.npc != info.id || info.level() < v.fromLevel) continue;
        if (!v.sprite) {
            if (engine::Transform* extra = npc->transform()->Find("img1")) extra->gameObject()->SetActive(true);
        } else {
            SetChildSprite(npc, "img", v.sprite);
            SetChildSprite(npc, "outline", v.sprite);
        }
    }
}

// ---- helpers ----

engine::GameObject* NpcControl::NpcObject(int npcId) const {
    auto it = npcsObjectDict.find(std::to_string(npcId));
    return it == npcsObjectDict.end() ? nullptr : it->second.get();
}

void NpcControl::ShowChatSign(int npcId, bool visible) const {
    engine::GameObject* obj = NpcObject(npcId);
    // An NPC without an object on this spot is skipped silently, so callers need no check of their
    // own.
    if (!obj) return;
    if (engine::Transform* sign = obj->transform()->Find("ChatSign")) sign->gameObject()->SetActive(visible);
}

void NpcControl::LogStatus(const NpcInfo& info) {
    Log::Info(fmt::format("{},等级：{},好感：{},对话：{},任务：{}", info.id, info.level(), info.favorabilityLevel(),
                          ToText(info.canDialog), ToText(info.canShowTask)) +
              fmt::format(",当前日常任务：{},当前特殊任务：{}", info.curDailyTask, info.specialTask));
}

}  // namespace game
