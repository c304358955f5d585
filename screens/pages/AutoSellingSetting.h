// The auto-sell settings popup: which rarities, grades and versions are kept back
// from automatic selling, whether treasures are kept, whether the filter also
// governs the basket's select-all and Sell, and the on/off switch. A toggle that
// is on keeps its value back. Every change is written to the backpack's
// Framework::AutoSellingSetting at once. A page at PrefabPaths::AutoSellingSetting,
// opened without data by the basket page's auto-sell buttons.
#pragma once
#include <memory>
#include <vector>

#include "engine/ui/UI.h"
#include "framework/config/Enums.h"
#include "framework/ui/BaseScriptPopup.h"

namespace game {

class AutoSellingSetting : public engine::ComponentT<AutoSellingSetting, BaseScriptPopup> {
public:
    // Set on the template: element i of rarityList is rarity i + 1, of qualityList
    // the grade i (S = 0), of versionList Normal then Glitter.
    std::vector<engine::Ref<engine::Toggle>> rarityList, qualityList, versionList;
    engine::Ref<engine::Toggle> treasures, applyToSelectAll;
    engine::Ref<engine::Button> btnTurnOn, btnTurnOff;  // shown while on, shown while off

    void OnShow() override;
    void OnHide() override;
    void OnCloned(engine::CloneContext& ctx) override;

    void OnClickRarity(int rarity, bool isOn);
    void OnClickQuality(int quality, bool isOn);
    void OnClickVersion(FishVersion version, bool isOn);
    void OnClickTreasures(bool isOn);
    void OnClickApplyToSelectAll(bool isOn);
    void OnClickBtnTurnOn();
    void OnClickBtnTurnOff();

    static std::unique_ptr<engine::GameObject> BuildTemplate();

private:
    void ShowSwitch(bool on);
    std::vector<int> listenerIds_;
};

}  // namespace game
