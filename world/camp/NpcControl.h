// Brings the NPC friends of the current spot on and off the scene: runs their
// arrival countdowns, shows an arriving NPC with its chat sign, answers the dialog
// and task events of the speech and task boxes, shortens a stay that has nothing
// more to offer, plays the leave animation and swaps sprites by friendship level.
// The leave countdowns themselves run on the game clock, which sends OnNpcLeave.
// It sits on each spot's template with the spot's NPC objects (named by NPC id);
// the merchant (801) lives in the camp and is ignored here.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/core/Object.h"
#include "framework/model/MapInfo.h"

namespace game {

class NpcControl : public engine::ComponentT<NpcControl> {
public:
    // Scene data: the spot's NPC objects, each named after its NPC id. Each has the
    // children "ChatSign", "img" and "outline" (802 also "img1") and an animator with
    // the trigger "Leave" whose animation ends by hiding the object.
    std::vector<engine::Ref<engine::GameObject>> npcs;

    std::map<std::string, engine::Ref<engine::GameObject>> npcsObjectDict;  // NPC id text -> object
    bool npcShowing = false;  // at least one NPC of this spot is shown
    float waitChangeLeaveTimeInterval = 0;  // the pause after a chat, fixed at creation

    // The current map's NPCs (the map's own list: NPCs unlocked later appear in it).
    engine::OrderedMap<int, NpcInfoPtr>* unlockNpc() const;

    // ---- event handlers ----
    void OnRecvNpcLeave(ObjArray* data);
    void OnRevStartManualDialog(ObjArray* data);
    void OnRecvStartTaskDialog(ObjArray* data);
    void OnRevFinishManualDialog(ObjArray* data);
    void OnRecvFinishTaskDialog(ObjArray* data);
    void OnRecvNpcTaskComplete(ObjArray* data);
    void OnRecvNpcUnlock(ObjArray* data);

    void ShowNpc(const NpcInfoPtr& info);
    // The NPC leaves: closes its open dialog, plays "Leave" and starts its next
    // arrival. An NPC that is not shown has nothing to leave: nothing happens.
    void NpcLeave(const NpcInfoPtr& info);
    // Shows the chat sign when the NPC's task can be handed in; marks the task as on offer.
    void SetChatSign(NpcInfo& info);
    static void CheckNpcVariation(engine::GameObject* npc, const NpcInfo& info);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(engine::CloneContext& ctx) override { ctx.Remap(npcs); }
    bool WantsUpdate() const override { return false; }

private:
    // One arrival countdown per NPC: a new one replaces a running one.
    void StartArrival(const NpcInfoPtr& info);
    engine::Routine NpcArriveIE(NpcInfoPtr info);
    engine::Routine ChangeLeaveTimeIE(NpcInfoPtr info);
    engine::GameObject* NpcObject(int npcId) const;
    void ShowChatSign(int npcId, bool visible) const;
    static void LogStatus(const NpcInfo& info);

    MapInfoPtr map_;
    std::map<int, engine::RoutineHandle> arrivals_;
};

}  // namespace game
