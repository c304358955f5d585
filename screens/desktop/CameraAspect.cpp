/*
 * Fits a camera to the screen's shape, either by shrinking its viewport or by enlarging its
 * orthographic size. Both components do their work in Awake from the screen size at that moment.
 */
#include "screens/desktop/CameraAspect.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace game {
namespace {
// Two decimals, a midpoint going to the even neighbour.
float Round2(double v) { return static_cast<float>(std::nearbyint(v * 100.0) / 100.0); }
}  // namespace

engine::Rect CameraAspectComponents::Viewport(float screenWidth, float screenHeight, float designWidth,
                                              float designHeight, engine::Rect current) {
    const double r = static_cast<double>(designHeight) / designWidth;
    const double a = static_cast<double>(screenHeight) / screenWidth;
    // Aspects here are height over width. The 640 x 1136 design gives r = 1.775 and a 1280 x 720
    // screen a = 0.5625, so the viewport takes 0.32 of the width and starts at 0.34.
    if (r > a) return {Round2((1 - a / r) / 2), 0, Round2(a / r), 1};  // bars left and right
    if (r < a) return {0, Round2((1 - r / a) / 2), 1, Round2(r / a)};  // bars above and below
    return current;
}

void CameraAspectComponents::Awake() {
    if (auto* camera = gameObject()->GetComponent<engine::Camera>()) {
        camera->rect = Viewport(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()),
                                _sizeW, _sizeH, camera->rect);
    }
    // Once per scene load: later resolution changes are not followed.
    engine::GameObject::Destroy(this);
}

void CameraAspectComponents2::Awake() {
    auto* camera = gameObject()->GetComponent<engine::Camera>();
    if (!camera) return;
    camera->orthographicSize = DefaultOrthographicSize;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // The height test comes first so that w / h never divides by zero.
    if (h > 0 && w / h < DesignRatioW / DesignRatioH) {
        camera->backgroundColor = {0, 0, 0, 0.1f};
        // Orthographic size is half the visible height, so this keeps MaxDesignWidth units across:
        // 500 x 1000 gives 640.
        camera->orthographicSize = h / w * static_cast<float>(MaxDesignWidth) * 0.5f;
    }
}

}  // namespace game
