// The first-catch card: picture and name of a kind caught for the first time,
// with its catalogue facts on a long press of the picture; the player closes it.
// A pooled tip at PrefabPaths::UnlockFishTips, opened with [FishInfoPtr]; while
// one is queued the popup layer keeps the dimmer on.
#pragma once
#include <memory>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/ui/UI.h"
#include "framework/config/Fg_fish.h"
#include "framework/model/FishInfo.h"
#include "framework/ui/BaseScriptPopup.h"
#include "screens/dialogs/ItemTipsBtn.h"

namespace game {

class UnlockFishTips : public engine::ComponentT<UnlockFishTips, BaseScriptPopup> {
public:
    // Set on the template; fishImage carries the ItemTipsBtn of the facts.
    engine::Ref<engine::Image> fishImage;
    engine::Ref<engine::Text> fishName;
    engine::Ref<engine::ParticleSystem> particle1, particle2;

    void Init(ObjArray* data) override;
    void SetUI(const FishInfo& fishInfo);
    // Treasures: level and spot; fish: level, weathers, times of day, baits and
    // price, one line each, every label followed directly by its value.
    static std::string GetCatalogInfoTipText(const Fg_fish& fishCfg);
    void OnClickClose() override;

    static std::unique_ptr<engine::GameObject> BuildTemplate();
    void OnCloned(engine::CloneContext& ctx) override;
};

}  // namespace game
