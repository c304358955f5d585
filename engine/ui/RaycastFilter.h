// A component that can refuse pointer hits on the graphics of its object and its
// descendants (polygon shapes, custom areas).
#pragma once
#include "engine/core/Math.h"

namespace engine {

class Camera;

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace engine
