// The frame every game scene shares: the world camera, the UI camera "UICamera"
// with the canvas "UI" (scaled from a 1280 x 720 design), the pointer event system,
// and the three popup layers the popup layer finds by tag.
#pragma once

#include "engine/core/Object.h"

namespace engine {
class Camera;
class Canvas;
class CanvasScaler;
class Image;
}  // namespace engine

namespace game::scene {

inline constexpr const char* kUiName = "UI";
inline constexpr const char* kUiCameraName = "UICamera";
inline constexpr const char* kPageLayerTag = "pageLayer";
inline constexpr const char* kLowTipLayerTag = "lowTipLayer";
inline constexpr const char* kGuideLayerTag = "GuideLayer";

struct UiRoot {
    engine::Camera* worldCamera = nullptr;  // "Main Camera", tagged "MainCamera"
    engine::Camera* uiCamera = nullptr;     // on "UICamera"
    engine::Canvas* canvas = nullptr;       // on "UI"
    engine::CanvasScaler* scaler = nullptr;
    engine::GameObject* ui = nullptr;
};

struct PopupLayers {
    engine::GameObject* lowTipLayer = nullptr;  // "UI/LowTipLayer", carries the dimmer
    engine::GameObject* pageLayer = nullptr;    // "UI/PageLayer"
    engine::GameObject* guideLayer = nullptr;   // "UI/GuideLayer"
    engine::Image* dimmer = nullptr;            // off until a popup needs it
};

// The cameras, the canvas and the event system object, in the scene being built.
UiRoot BuildUiRoot();
// The popup layers as the last children of the canvas (drawn over everything else
// in it): tips over the dimmer, then pages, then the guide popup.
PopupLayers AddPopupLayers(const UiRoot& root);

}  // namespace game::scene
