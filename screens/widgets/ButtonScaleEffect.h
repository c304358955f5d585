// Shrinks its object while pressed: to downScale over downDuration on pointer down,
// back to its rest scale over upDuration on pointer up, from wherever the shrink
// had got to. The steps advance by the fixed time step each frame. Hiding it
// restores the rest scale (taken each time it is shown).
#pragma once
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"

namespace game {

class ButtonScaleEffect : public engine::ComponentT<ButtonScaleEffect>,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
public:
    float downScale = 0.96f;
    float downDuration = 0.2f;
    float upDuration = 0.15f;

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    // Scales from rest × begin to rest × end over `duration`.
    engine::Routine ScaleRoutine(float begin, float end, float duration);

    engine::Vector3 restScale() const { return restScale_; }
    bool WantsUpdate() const override { return false; }

private:
    void StopScaling();
    engine::Vector3 restScale_{1, 1, 1};
    engine::RoutineHandle scaling_;
};

}  // namespace game
