// A hot corner: while the mouse is inside the screen corner matching its rectangle
// it plays "HideBtnShow" on UIAni, once it leaves it plays "HideBtnHide"; a change
// waits while a clip plays. Hiding the component plays "HideBtnHide".
#pragma once
#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ShowHideBtn : public engine::ComponentT<ShowHideBtn> {
public:
    engine::Ref<engine::Animation> UIAni;
    engine::Ref<engine::RectTransform> rect;  // its own rectangle when unset
    bool BtnShow = false;
    engine::Vector3 mousePos;
    int xMin = 0, yMin = 0;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    // Whether a screen point lies in the corner zone for a screen of w × h pixels.
    bool Inside(engine::Vector3 p, int w, int h) const;

    void OnCloned(engine::CloneContext& ctx) override {
        ctx.Remap(UIAni);
        ctx.Remap(rect);
    }
};

}  // namespace game
