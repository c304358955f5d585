// A UI image that takes a click only inside the polygon of the 2D polygon collider
// on its object (points in the image's local rectangle coordinates), so irregular
// buttons ignore their transparent corners. Without a collider it hits like an image.
#pragma once
#include "engine/ui/Graphic.h"

namespace game {

class CustomImage : public engine::ComponentT<CustomImage, engine::Image> {
public:
    // The image's own test first, then the even-odd polygon test of the point
    // converted with the camera of the scene object "UICamera".
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) const override;
};

}  // namespace game
