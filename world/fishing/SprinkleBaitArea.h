// The water of a spot as the chum area: a tap throws one chum charge, which gives
// the current map 20 s more chum time; holding a finger on the water repeats the
// throw, at most once per cooldown.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "world/fishing/FishingPointer.h"

namespace game {

class ISpot;

class SprinkleBaitArea : public engine::ComponentT<SprinkleBaitArea> {
public:
    // ---- set on the template ----
    engine::Ref<engine::Animator> m_sprinkleAnim;  // the throw effect
    engine::Ref<engine::GameObject> m_sprinkleFX;  // shown while chum time runs
    float m_coolDownTime = 0.33f;

    // ---- runtime ----
    bool m_isPressing = false;
    double m_lastSprinkleTime = -1e9;
    bool IsShowSprinkleAnim = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerEnter(const FishingPointer& pointer);
    void OnPointerExit(const FishingPointer& pointer);
    void OnPointerClick(const FishingPointer& pointer);
    // Throws one charge when nothing stands in the way.
    void TryStartSprink();

private:
    engine::Vector2 FxUiPosition() const;
    ISpot* spot() const;
    engine::Ref<engine::Component> m_spot;
};

}  // namespace game
