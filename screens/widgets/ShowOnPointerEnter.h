// A half-transparent picture that lights up (white) while the pointer is over it.
#pragma once
#include "engine/ui/UI.h"

namespace game {

// Switches the picture's colour on pointer events alone, with no per-frame update. Enabling
// applies the dim colour again, so a picture that was lit when its object was disabled does not
// come back lit. The dim colour is read at each switch, so a changed value shows from the next
// enable or exit. An unset picture makes the handlers do nothing.
class ShowOnPointerEnter : public engine::ComponentT<ShowOnPointerEnter>,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler {
public:
    engine::Ref<engine::Image> obj;
    engine::Color transparent{1, 1, 1, 0.5f};
    bool detected = false;

    void OnEnable() override {
        detected = false;
        if (obj) obj->color = transparent;
    }
    void OnPointerEnter(engine::PointerEventData&) override {
        if (obj) obj->color = engine::Color::white();
    }
    void OnPointerExit(engine::PointerEventData&) override {
        if (obj) obj->color = transparent;
    }
    void OnCloned(engine::CloneContext& ctx) override { ctx.Remap(obj); }
    bool WantsUpdate() const override { return false; }
};

}  // namespace game
