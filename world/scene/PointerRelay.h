// Hands the UI toolkit's pointer events on a world object (hit through the world
// camera's raycaster) to the fishing scene's hit areas on the same object: the aid
// mark, the basket, the cat, an NPC, the chum water and the aid button's look.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace game::scene {

class PointerRelay : public engine::ComponentT<PointerRelay>,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerClickHandler {
public:
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace game::scene
