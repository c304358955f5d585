// Called by an animation event at the end of a closing clip: rebinds the animator
// (so it starts from its default state next time) and hides the object.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

namespace game {

class DisableWithAnimation : public engine::ComponentT<DisableWithAnimation> {
public:
    void DisableObjectAfterAnimation() {
        if (auto* animator = GetComponent<engine::Animator>()) animator->Rebind();
        gameObject()->SetActive(false);
    }
    bool WantsUpdate() const override { return false; }
};

}  // namespace game
