// A small bar beside the pointer that fills as the next chum charge refills.
#pragma once
#include "engine/core/Object.h"

namespace game {

class FollowMouse : public engine::ComponentT<FollowMouse> {
public:
    // The refill of the next chum charge, 0..1 (the game clock writes it).
    static inline float restorePercent = 0;

    engine::Ref<engine::Transform> percent;  // its vertical scale shows the refill
    void LateUpdate() override;
};

}  // namespace game
