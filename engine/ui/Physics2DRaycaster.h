// Pointer hits on world colliders seen through the camera on the same object: the
// colliders under the pointer's world point, ordered by the sorting layer and order
// of the sprite renderer on each, then by distance from the camera.
#pragma once
#include "engine/ui/EventSystem.h"

namespace engine {

class Physics2DRaycaster : public ComponentT<Physics2DRaycaster>, public Raycaster {
public:
    Physics2DRaycaster() = default;
    Physics2DRaycaster(const Physics2DRaycaster&) = default;
    ~Physics2DRaycaster() override { EventSystem::RemoveRaycaster(this); }

    uint32_t eventMask = 0xffffffffu;  // layers that take pointer hits (with the camera's culling mask)

    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) override;
    void OnEnable() override { EventSystem::AddRaycaster(this); }
    void OnDisable() override { EventSystem::RemoveRaycaster(this); }
    bool WantsUpdate() const override { return false; }
};

}  // namespace engine
