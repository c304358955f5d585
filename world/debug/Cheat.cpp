/*
 * Binds a panel of buttons and toggles to handlers that edit the shared model and the game's
 * tuning constants directly. OnEnable and OnDisable both go through Bind, so the listeners last as
 * long as the panel is enabled. The switch states are static and therefore outlive the panel
 * object; the toggles are set from them on enabling. Rewritten constants take effect where other
 * code next reads them, for example when NpcControl draws its next arrival time.
 */
#include "world/debug/Cheat.h"

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/config/Consts.h"
#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/model/ModelConfig.h"

namespace game {

namespace {

Model& M() { return *Main::model(); }

// Ids of one tank decoration kind granted by the decorations button.
struct DecorRange {
    // Both ends are included, so 7201 to 7209 covers nine ids; count is granted per id.
    int first, last, count;
};

// Held decorations are kept apart by kind, so the kind has to be worked out from the id first;
// kinds without a case of their own are looked up in itemHold.
bool HoldsDecor(const TankDecorationStorage& s, int id) {
    switch (Consts::TankDecorationKindOf(id)) {
        case Consts::TankDecorationKind::Wall: return s.wallHold.contains(id);
        case Consts::TankDecorationKind::Light: return s.lightHold.contains(id);
        case Consts::TankDecorationKind::Frame: return s.frameHold.contains(id);
        case Consts::TankDecorationKind::Sand: return s.sandHold.contains(id);
        default: return s.itemHold.contains(id);
    }
}

void BindButton(engine::Ref<engine::Button>& button, Cheat* self, void (Cheat::*handler)(), bool on) {
    if (!button) return;
    if (on) {
        button->onClick.AddListener(self, handler);
    } else {
        button->onClick.RemoveListener(self, handler);
    }
}

void BindToggle(engine::Ref<engine::Toggle>& toggle, Cheat* self, void (Cheat::*handler)(bool), bool on, bool state) {
    if (!toggle) return;
    if (on) {
        // The static state is copied in silently and before the listener is added, so opening the
        // panel does not run a handler that would rewrite constants again.
        toggle->SetIsOnWithoutNotify(state);
        toggle->onValueChanged.AddListener(self, handler);
    } else {
        toggle->onValueChanged.RemoveListener(self, handler);
    }
}

}  // namespace

void Cheat::OnEnable() { Bind(true); }
void Cheat::OnDisable() { Bind(false); }

void Cheat::Bind(bool on) {
    BindButton(addMoney, this, &Cheat::OnClickAddMoney, on);
    BindButton(unlockCatalog, this, &Cheat::OnClickUnlockCatalog, on);
    BindButton(shopUpgrade, this, &Cheat::OnClickShopUpgrade, on);
    BindButton(addItem, this, &Cheat::OnClickAddItem, on);
    BindButton(addDecor, this, &Cheat::OnClickAddDecor, on);
    BindButton(addFish, this, &Cheat::OnClickAddFish, on);
    BindButton(unlockNpc, this, &Cheat::OnClickUnlockNpc, on);
    BindButton(close, this, &Cheat::OnClickClose, on);
    BindToggle(npcRefresh, this, &Cheat::OnNpcRefresh, on, fastRefresh);
    BindToggle(npcFastUprade, this, &Cheat::OnNpcFastUpgrade, on, fastUpgrade);
    BindToggle(npcFastCommit, this, &Cheat::OnNpcFastCommit, on, fastCommit);
    BindToggle(minigameFast, this, &Cheat::OnMinigameFast, on, fastMinigame);
}

void Cheat::OnCloned(engine::CloneContext& ctx) {
    // A new control needs a place here as well as in Bind, or a cloned panel would keep the
    // reference it copied from the original.
    for (auto* b : {&addMoney, &unlockCatalog, &shopUpgrade, &addItem, &addDecor, &addFish, &unlockNpc, &close})
        ctx.Remap(*b);
    for (auto* t : {&npcRefresh, &npcFastUprade, &npcFastCommit, &minigameFast}) ctx.Remap(*t);
}

// ---- buttons ----

void Cheat::OnClickAddMoney() { M().backPackModel.AddCoin(1000000, true); }

void Cheat::OnClickUnlockCatalog() {
    FishCollection& collection = M().playerModel.collection;
    for (const auto& row : ModelConfig::Rows<Fg_fish>()) {
        // Rows above the limit are skipped and do not end the loop, so the order of the table does
        // not matter.
        if (row->id > Consts::TRASH_ABOVE) continue;
        auto entry = std::make_shared<FishCataLogInfo>(true, row->MaxWeight());
        entry->gotNum = 30;
        entry->goalsCompleted.add(FishGoals::NumReached);
        entry->goalsCompleted.add(FishGoals::WeightReached);
        entry->goalsCompleted.add(FishGoals::GlitterUnlocked);
        entry->newBadge = true;
        // Stores a new entry in place of one already there, so earlier progress for that fish is
        // not kept.
        collection.set(row->id, entry);
    }
    Main::evtMgr()->Send(EventType::OnUnlockFish);
}

void Cheat::OnClickShopUpgrade() {
    if (auto& merchant = M().backPackModel.businessmanInfo) merchant->Upgrade(true);
}

void Cheat::OnClickAddItem() {
    BackPackModel& backPack = M().backPackModel;
    for (const auto& row : ModelConfig::Rows<Fg_item>()) {
        // An unstackable item is granted once, if it belongs in the backpack; a second press finds
        // it held. Stackable ones are given another 999 on every press, whatever is already held.
        if (!backPack.propHold.contains(row->id) && row->enter_backpack == 1 && row->stackable == 0) {
            backPack.AddItem(row->id, 1);
        } else if (row->stackable == 1) {
            backPack.AddItem(row->id, 999);
        }
    }
}

void Cheat::OnClickAddDecor() {
    BackPackModel& backPack = M().backPackModel;
    for (const auto& row : ModelConfig::Rows<Fg_catdec>()) backPack.catDecHold.add(row->id);
    for (const auto& row : ModelConfig::Rows<Fg_fish>()) {
        // There is no held check here, so every press grants two again, unlike the ranges below,
        // which are granted only while missing.
        if (Consts::IsTreasure(row->id)) backPack.ChangeTankDecorHold(row->id, 2);
    }
    static constexpr DecorRange kRanges[] = {
        {7201, 7209, 1}, {7301, 7311, 1}, {7401, 7405, 1}, {7501, 7560, 5}, {7801, 7808, 5}};
    for (const DecorRange& range : kRanges) {
        for (int id = range.first; id <= range.last; ++id) {
            if (!HoldsDecor(*backPack.tankDecHold, id)) backPack.ChangeTankDecorHold(id, range.count);
        }
    }
}

void Cheat::OnClickAddFish() {
    FishList& basket = M().backPackModel.fishBasket;
    for (const auto& row : ModelConfig::Rows<Fg_fish>()) {
        // Ids 10000 to 10999 give a normal and a glitter fish, 13000 to 13999 a normal one, and
        // other ids give nothing.
        if (row->id >= 10000 && row->id <= 10999) {
            basket.push_back(std::make_shared<FishInfo>(*row, row->MaxWeight(), FishVersion::Normal));
            basket.push_back(std::make_shared<FishInfo>(*row, row->MaxWeight(), FishVersion::Glitter));
        } else if (row->id >= 13000 && row->id <= 13999) {
            basket.push_back(std::make_shared<FishInfo>(*row, row->MaxWeight(), FishVersion::Normal));
        }
    }
    // Sent once after the loop, so listeners such as the basket effect in CatAnimatorCtrl
    // recompute a single time for the whole batch.
    Main::evtMgr()->Send(EventType::OnFishCountChange);
}

void Cheat::OnClickUnlockNpc() {
    // A copy: unlocking sends events whose listeners may touch the maps.
    std::vector<MapInfoPtr> maps;
    for (auto& [id, map] : M().mapModel.unlockMap) maps.push_back(map);
    for (auto& map : maps)
        if (map) map->CheckNpcUnlock(true);
}

void Cheat::OnClickClose() { gameObject()->SetActive(false); }

// ---- switches ----

void Cheat::OnNpcRefresh(bool on) {
    fastRefresh = on;
    Consts::NPC_ARRIVAL_MIN_TIME = on ? 5 : 600;
    Consts::NPC_ARRIVAL_MAX_TIME = on ? 5 : 900;
    Consts::NPC_LEAVE_TIME = on ? 30 : 1200;
    // The gap between the full and the minimum stay is what NpcControl takes off after a chat that
    // brings no task: 25 seconds when on, 900 when off.
    Consts::NPC_LEAVE_MIN_TIME = on ? 5 : 300;
    // Switching off changes the constants alone; countdowns already shortened run on as they are.
    if (!on) return;
    const MapInfoPtr& cur = M().mapModel.curMapInfo();
    if (!cur) return;
    for (auto& [id, npc] : cur->unlockNpc) {
        if (!npc) continue;
        if (npc->remainRefreshTime > 0) npc->remainRefreshTime = 3000;
        // The stay is only ever lowered: 90000 becomes 5000, while 2000 is left alone.
        if (npc->remainLeaveTime > 5000) npc->remainLeaveTime = 5000;
    }
}

void Cheat::OnNpcFastUpgrade(bool on) {
    fastUpgrade = on;
    Consts::DIALOG_ADD_FAVORABLE = on ? 4 : 1;
}

void Cheat::OnNpcFastCommit(bool on) { fastCommit = on; }

void Cheat::OnMinigameFast(bool on) {
    fastMinigame = on;
    Consts::MINIGAME_MIN_COOLDOWN = on ? 0 : 600;
    Consts::MINIGAME_MAX_COOLDOWN = on ? 0 : 1200;
}

void Cheat::ResetForTests() {
    fastRefresh = fastUpgrade = fastCommit = fastMinigame = false;
    Consts::DIALOG_ADD_FAVORABLE = 1;
    Consts::NPC_ARRIVAL_MIN_TIME = 720;
    Consts::NPC_ARRIVAL_MAX_TIME = 1200;
    Consts::NPC_LEAVE_TIME = 1200;
    Consts::NPC_LEAVE_MIN_TIME = 300;
    Consts::MINIGAME_MIN_COOLDOWN = 700;
    Consts::MINIGAME_MAX_COOLDOWN = 1100;
}

}  // namespace game
