/*
 * Copies the sprite address and material name from the object's SpriteView to its SpriteRenderer,
 * on waking and in each LateUpdate. The last values copied are remembered, so an unchanged view
 * costs two comparisons and no sprite lookup.
 */
#include "world/scene/SpriteViewDrawer.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "world/fishing/SpriteView.h"

namespace game::scene {

SpriteView* SpriteViewDrawer::view() const {
    if (!view_.valid()) view_.Set(GetComponent<SpriteView>());
    return view_.value;
}
engine::SpriteRenderer* SpriteViewDrawer::renderer() const {
    if (!renderer_.valid()) renderer_.Set(GetComponent<engine::SpriteRenderer>());
    return renderer_.value;
}

void SpriteViewDrawer::Awake() { Sync(); }
void SpriteViewDrawer::LateUpdate() { Sync(); }

void SpriteViewDrawer::Sync() {
    SpriteView* v = view();
    engine::SpriteRenderer* r = renderer();
    if (!v || !r) return;
    // The second test repeats the lookup while an address is set but the renderer has no sprite,
    // so a picture that was not found at first appears once it can be.
    if (v->sprite() != shown_ || (!r->sprite && !shown_.empty())) {
        shown_ = v->sprite();
        r->sprite = shown_.empty() ? nullptr : engine::SpriteCache::Find(shown_);
    }
    if (v->material != material_) {
        material_ = v->material;
        // The cat's materials: "Additive" glows, every other name draws as it is.
        r->material = material_ == "Additive" ? engine::Material::Additive() : engine::Material::Default();
    }
}

SpriteViewDrawer* SpriteViewDrawer::Attach(engine::GameObject& g, int order) {
    // Existing components are reused, so attaching twice only changes the order.
    auto* r = g.GetComponent<engine::SpriteRenderer>();
    if (!r) r = g.AddComponent<engine::SpriteRenderer>();
    r->orderInLayer = order;
    auto* d = g.GetComponent<SpriteViewDrawer>();
    if (!d) d = g.AddComponent<SpriteViewDrawer>();
    d->Sync();
    return d;
}

}  // namespace game::scene
