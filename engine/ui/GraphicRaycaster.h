// Hits the graphics of its canvas (and of nested canvases that sort with it) at a
// screen point, front-most first; raycast targets off, canvas groups that do not
// block raycasts, masks and each graphic's own hit test are respected.
#pragma once
#include "engine/ui/EventSystem.h"

namespace engine {

class GraphicRaycaster : public ComponentT<GraphicRaycaster>, public Raycaster {
public:
    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster&) = default;
    ~GraphicRaycaster() override { EventSystem::RemoveRaycaster(this); }
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out) override;
    void OnEnable() override { EventSystem::AddRaycaster(this); }
    void OnDisable() override { EventSystem::RemoveRaycaster(this); }
    bool WantsUpdate() const override { return false; }
};

}  // namespace engine
