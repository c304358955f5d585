// Scales a rectangle laid out for a fixed reference size so that it fits its parent's
// rectangle whole, keeping its proportions: a page built for 2560 x 1440 shown on a
// 1280 x 720 layer is drawn at half size. Its own size is the reference size.
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Math.h"

namespace engine {

class FitToParent : public ComponentT<FitToParent> {
public:
    Vector2 referenceSize{2560, 1440};

    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
    // Applies the fit now (also when the parent was just resized).
    void Fit();
};

}  // namespace engine
