// Draws the picture a fishing-scene object shows: after the frame's updates it hands
// the SpriteView's sprite address (set by the fishing code or by its clips) to the
// sprite renderer on the same object, and the hat material to its tint.
#pragma once
#include <string>

#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace game {
class SpriteView;
}

namespace game::scene {

class SpriteViewDrawer : public engine::ComponentT<SpriteViewDrawer> {
public:
    void Awake() override;
    void LateUpdate() override;
    // Copies the view to the renderer now (when changed).
    void Sync();

    // Adds a sprite renderer drawn at `order` and the drawer to an object with a SpriteView.
    static SpriteViewDrawer* Attach(engine::GameObject& g, int order);

private:
    SpriteView* view() const;
    engine::SpriteRenderer* renderer() const;
    std::string shown_;
    std::string material_;
    // The view and the renderer on this object, found again only when the trees' shape changed.
    mutable engine::HierarchyCache<SpriteView*> view_;
    mutable engine::HierarchyCache<engine::SpriteRenderer*> renderer_;
};

}  // namespace game::scene
