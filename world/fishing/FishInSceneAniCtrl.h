// A flying fish of the catch animation: its clip's landing event tells the cat
// that the fish reached the basket, then the fish hides.
#pragma once
#include "engine/core/Object.h"

namespace game {

class FishInSceneAniCtrl : public engine::ComponentT<FishInSceneAniCtrl> {
public:
    FishInSceneAniCtrl();
    // Animation event at the landing.
    void FishIntoBasket();
    bool WantsUpdate() const override { return false; }
};

}  // namespace game
