// The developer's panel for trying the game quickly: money, items, decorations,
// fish and a full catalogue on a press, NPCs unlocked, the merchant raised, and four
// process-wide switches (fast NPC visits, fast favour, relaxed task hand-in, no
// mini-game cooldown). It sits on a scene object placed by hand; its close button
// hides it again. The switches and the constants they rewrite are never saved.
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace game {

class Cheat : public engine::ComponentT<Cheat> {
public:
    // The four switches (false at start). fastCommit is read by the task hand-in page,
    // fastMinigame by the mini-game schedule; the other two only show their toggle.
    static inline bool fastRefresh = false;
    static inline bool fastUpgrade = false;
    static inline bool fastCommit = false;
    static inline bool fastMinigame = false;

    engine::Ref<engine::Button> addMoney, unlockCatalog, shopUpgrade, addItem, addDecor, addFish, unlockNpc, close;
    engine::Ref<engine::Toggle> npcRefresh, npcFastUprade, npcFastCommit, minigameFast;

    void OnClickAddMoney();
    void OnClickUnlockCatalog();
    void OnClickShopUpgrade();
    void OnClickAddItem();
    void OnClickAddDecor();
    void OnClickAddFish();
    void OnClickUnlockNpc();
    void OnClickClose();
    void OnNpcRefresh(bool on);
    void OnNpcFastUpgrade(bool on);
    void OnNpcFastCommit(bool on);
    void OnMinigameFast(bool on);

    // Back to the start state of the switches and of the constants they rewrite (tests).
    static void ResetForTests();

    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(engine::CloneContext& ctx) override;
    bool WantsUpdate() const override { return false; }

private:
    void Bind(bool on);
};

}  // namespace game
