// The catch toast: picture, name, weight and grade of a fish that went into the
// basket, gone when its clip "tips2" ends. A pooled tip at PrefabPaths::FishTips,
// opened with [FishInfoPtr]; several catches in a row queue their toasts.
#pragma once
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/ui/UI.h"
#include "framework/model/FishInfo.h"
#include "framework/ui/BaseScriptPopup.h"

namespace game {

class FishTips : public engine::ComponentT<FishTips, BaseScriptPopup> {
public:
    static constexpr const char* kClip = "tips2";

    // Set on the template.
    engine::Ref<engine::Image> fishImage, scoreImage;
    engine::Ref<engine::Text> fishName, weight;
    engine::Ref<engine::GameObject> glitter;

    void Init(ObjArray* data) override;
    void OnShow() override;
    void SetUI(const FishInfo& fishInfo);
    // The end event of "tips2": the toast closes and the next one shows.
    void AnimationFinish();

    // The fish picture of a catch ("fish_<id>1.png" for a glitter one).
    static std::string FishPicture(const FishInfo& fishInfo);
    static std::unique_ptr<engine::GameObject> BuildTemplate();
    void OnCloned(engine::CloneContext& ctx) override;
};

}  // namespace game
