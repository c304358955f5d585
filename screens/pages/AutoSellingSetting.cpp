/*
 * Mirrors the backpack's auto-selling rules in toggles and writes each click straight back to
 * them. The three lists stand for sets of retained values: a toggle that is on means its value is
 * in the set. OnShow first copies the rules into the controls, then adds listeners, and OnHide
 * removes them. A toggle's place in its list decides the value it stands for, so the order of the
 * lists matters.
 */
#include "screens/pages/AutoSellingSetting.h"

#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"

namespace game {
namespace {
// May be null, so the callers check it. They ask again at each click and hold no pointer between
// calls.
Framework::AutoSellingSetting* Rules() { return Main::model()->backPackModel.autoSellingSetting.get(); }

// Makes membership follow the toggle: on puts the value into the set, off takes it out.
template <class T>
void Keep(engine::OrderedSet<T>& set, T value, bool on) {
    if (on) {
        set.add(value);
    } else {
        set.erase(value);
    }
}
}  // namespace

void AutoSellingSetting::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(rarityList);
    ctx.Remap(qualityList);
    ctx.Remap(versionList);
    ctx.Remap(treasures);
    ctx.Remap(applyToSelectAll);
    ctx.Remap(btnTurnOn);
    ctx.Remap(btnTurnOff);
}

void AutoSellingSetting::OnShow() {
    BaseScriptPopup::OnShow();
    Framework::AutoSellingSetting* rules = Rules();
    // Without rules the popup stays passive: no listener is added, so its toggles and switch
    // buttons change nothing.
    if (!rules) return;
    // Rarities count from 1 and qualities from 0: the first toggle of each list stands for rarity
    // 1 and quality 0. The listeners added below must use the same mapping, or a click would edit
    // another value than the one shown.
    for (size_t i = 0; i < rarityList.size(); ++i)
        if (rarityList[i]) rarityList[i]->SetIsOnWithoutNotify(rules->retainedRarities.contains(static_cast<int>(i) + 1));
    for (size_t i = 0; i < qualityList.size(); ++i)
        if (qualityList[i]) qualityList[i]->SetIsOnWithoutNotify(rules->retainedQualities.contains(static_cast<int>(i)));
    const FishVersion versions[] = {FishVersion::Normal, FishVersion::Glitter};
    // Only the first two toggles have a version; further ones are neither set nor listened to.
    for (size_t i = 0; i < versionList.size() && i < 2; ++i)
        if (versionList[i]) versionList[i]->SetIsOnWithoutNotify(rules->retainedVersions.contains(versions[i]));
    if (treasures) treasures->SetIsOnWithoutNotify(rules->retainedTreasures);
    if (applyToSelectAll) applyToSelectAll->SetIsOnWithoutNotify(rules->applyingToSelectAll);
    ShowSwitch(rules->isOn);

    listenerIds_.clear();
    // Added after the values are set. Each lambda copies its index or version, since the loop
    // variables and the local array are gone by the time of a click.
    for (size_t i = 0; i < rarityList.size(); ++i)
        if (rarityList[i])
            rarityList[i]->onValueChanged.AddListener([this, i](bool on) { OnClickRarity(static_cast<int>(i) + 1, on); });
    for (size_t i = 0; i < qualityList.size(); ++i)
        if (qualityList[i])
            qualityList[i]->onValueChanged.AddListener([this, i](bool on) { OnClickQuality(static_cast<int>(i), on); });
    for (size_t i = 0; i < versionList.size() && i < 2; ++i)
        if (versionList[i])
            versionList[i]->onValueChanged.AddListener([this, v = versions[i]](bool on) { OnClickVersion(v, on); });
    if (treasures) treasures->onValueChanged.AddListener(this, &AutoSellingSetting::OnClickTreasures);
    if (applyToSelectAll) applyToSelectAll->onValueChanged.AddListener(this, &AutoSellingSetting::OnClickApplyToSelectAll);
    // Each button shows the current state, so its click asks for the opposite one: btnTurnOff is
    // visible while selling is off and turns it on.
    if (btnTurnOff) btnTurnOff->onClick.AddListener(this, &AutoSellingSetting::OnClickBtnTurnOn);
    if (btnTurnOn) btnTurnOn->onClick.AddListener(this, &AutoSellingSetting::OnClickBtnTurnOff);
}

void AutoSellingSetting::OnHide() {
    BaseScriptPopup::OnHide();
    // The list toggles were given lambdas, which cannot be named again by object and method as the
    // buttons' listeners can, so the toggles are cleared completely. That would also drop a
    // listener added from elsewhere.
    for (auto* list : {&rarityList, &qualityList, &versionList})
        for (auto& toggle : *list)
            if (toggle) toggle->onValueChanged.RemoveAllListeners();
    if (treasures) treasures->onValueChanged.RemoveAllListeners();
    if (applyToSelectAll) applyToSelectAll->onValueChanged.RemoveAllListeners();
    if (btnTurnOff) btnTurnOff->onClick.RemoveListener(this, &AutoSellingSetting::OnClickBtnTurnOn);
    if (btnTurnOn) btnTurnOn->onClick.RemoveListener(this, &AutoSellingSetting::OnClickBtnTurnOff);
}

void AutoSellingSetting::OnClickRarity(int rarity, bool isOn) {
    if (auto* rules = Rules()) Keep(rules->retainedRarities, rarity, isOn);
}
void AutoSellingSetting::OnClickQuality(int quality, bool isOn) {
    if (auto* rules = Rules()) Keep(rules->retainedQualities, quality, isOn);
}
void AutoSellingSetting::OnClickVersion(FishVersion version, bool isOn) {
    if (auto* rules = Rules()) Keep(rules->retainedVersions, version, isOn);
}
void AutoSellingSetting::OnClickTreasures(bool isOn) {
    if (auto* rules = Rules()) rules->retainedTreasures = isOn;
}
void AutoSellingSetting::OnClickApplyToSelectAll(bool isOn) {
    if (auto* rules = Rules()) rules->applyingToSelectAll = isOn;
}

// The rule is written before the event is sent, so listeners that read isOn see the new state.
void AutoSellingSetting::OnClickBtnTurnOn() {
    ShowSwitch(true);
    if (auto* rules = Rules()) rules->isOn = true;
    Main::evtMgr()->Send(EventType::OnAutoSellingOn);
}

void AutoSellingSetting::OnClickBtnTurnOff() {
    ShowSwitch(false);
    if (auto* rules = Rules()) rules->isOn = false;
    Main::evtMgr()->Send(EventType::OnAutoSellingOff);
}

// Keeps the two faces opposite: `on` shows btnTurnOn and hides btnTurnOff. It touches neither the
// rules nor the event hub, which lets OnShow use it too.
void AutoSellingSetting::ShowSwitch(bool on) {
    if (btnTurnOn) btnTurnOn->gameObject()->SetActive(on);
    if (btnTurnOff) btnTurnOff->gameObject()->SetActive(!on);
}

}  // namespace game
