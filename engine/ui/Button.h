// A pressable button: click listeners run on a left click while it is interactable.
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public ComponentT<Button, Selectable>, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // Runs the click as a pointer click would (interactable only).
    void Press();
};

}  // namespace engine
