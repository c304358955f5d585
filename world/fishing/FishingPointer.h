// The pointer as the fishing scene's click areas read it, and the conversions
// between the world camera, the screen and the UI canvas "UI" that the fishing
// objects need to place effects, tips and the chum gauge.
#pragma once
#include "engine/core/Math.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

// A pointer event as the click areas read it.
struct FishingPointer {
    engine::Vector2 screenPosition;
    const void* pressCamera = nullptr;  // the camera of the press (the UI toolkit's)
};

namespace fishing {

// The pointer's world position through the main camera (z 0); the origin without a camera.
engine::Vector3 PointerWorldPosition();
// A world point as a local point of the UI root "UI" (main camera, then "UICamera").
engine::Vector2 WorldToUiRoot(engine::Vector3 world);
// A world point as a local point of "UI/LowTipLayer" through the press camera
// (the main camera when none).
engine::Vector2 WorldToLowTipLayer(engine::Vector3 world, const void* pressCamera);
// The pointer as a local point of a UI rectangle (camera of "UICamera").
engine::Vector2 PointerInRect(engine::Transform* rect);

}  // namespace fishing
}  // namespace game
