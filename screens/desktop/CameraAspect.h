// Camera framing for portrait designs. CameraAspectComponents fits its camera's
// viewport to a design aspect with bars, once, when it is created, and then removes
// itself; CameraAspectComponents2 widens an orthographic camera on screens narrower
// than 9:16. The game's cameras are landscape (1280 x 720), so no scene carries them;
// they are here for portrait builds. AspectRatioController has no behaviour.
#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class CameraAspectComponents : public engine::ComponentT<CameraAspectComponents> {
public:
    float _sizeH = 1136;  // design height
    float _sizeW = 640;   // design width

    // The viewport of a screen for a design, each value rounded to two decimals
    // (a midpoint to the even neighbour); `current` when the aspects are equal.
    static engine::Rect Viewport(float screenWidth, float screenHeight, float designWidth, float designHeight,
                                 engine::Rect current);

    void Awake() override;
    bool WantsUpdate() const override { return false; }
};

class CameraAspectComponents2 : public engine::ComponentT<CameraAspectComponents2> {
public:
    int MaxDesignHeight = 1136;  // not used
    int MaxDesignWidth = 640;
    float DesignRatioW = 9;
    float DesignRatioH = 16;
    float DefaultOrthographicSize = 5;

    void Awake() override;
    bool WantsUpdate() const override { return false; }
};

class AspectRatioController : public engine::ComponentT<AspectRatioController> {
public:
    bool WantsUpdate() const override { return false; }
};

}  // namespace game
