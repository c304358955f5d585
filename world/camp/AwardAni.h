// The award pop-up a dialog shows when it hands out an item: the item's picture and
// the count (none for a single item) at the dialog's place, closing itself 4 s after
// it is shown. A tip at PrefabPaths::AwardAni, opened with [std::vector<int>{item id,
// count}, engine::Vector3 local position]; several awards queue and show one by one.
#pragma once
#include "engine/core/Ref.h"
#include "framework/ui/BaseScriptPopup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class AwardAni : public engine::ComponentT<AwardAni, BaseScriptPopup> {
public:
    static constexpr float kShowSeconds = 4.f;

    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Text> number;

    void Init(ObjArray* data) override;
    void OnShow() override;
    void OnHide() override;
    // Returns itself to the popup layer.
    void AnimationFinish();
    void OnCloned(engine::CloneContext& ctx) override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace game
