// The automatic buying switches kept in the backpack, and the two buying runs
// (bait rows of the shop, the hour's decoration offer) that they trigger.
// Saved members in order: isOn, autoPurchaseBait, autoPurchaseDecor.
#pragma once
#include <memory>

namespace game::Framework {

class AutoPurchasingSetting {
public:
    bool isOn = false;
    bool autoPurchaseBait = false;
    bool autoPurchaseDecor = false;

    // Switching on buys at once (everything the switches allow).
    void SetAutoPurchase(bool on);
    // Switching on while automatic buying runs buys that kind at once.
    void SetAutoPurchaseBait(bool on);
    void SetAutoPurchaseDecor(bool on);
    // Buys what the switches allow; nothing while off. Run after every hourly refill.
    void CheckIfAutoPurchase();

    // One run over the bait rows of the shop within the merchant's level, each
    // row bought with the gold left after the rows before it, at most the hour's
    // stock and at most 1000 of a bait held; the total is charged once.
    void AutoPurchaseBait();
    // The same over the hour's decoration offer, at most 20 of each held.
    void AutoPurchaseDecor();
};

using AutoPurchasingSettingPtr = std::shared_ptr<AutoPurchasingSetting>;

}  // namespace game::Framework
