// The template parts shared by the pages that list caught fish (basket, task
// hand-in, offline catches): a vertical recycling list clipped to its view, and
// the fish row with the children the row binders look up by name.
#pragma once
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "framework/ui/ScrollViewList.h"

namespace game {

class FishListTemplate {
public:
    // A vertical ScrollViewList at `pos` of size `view`, its grid of `cell`s with
    // `spacing`, and the inactive row template `row` (taken as the list's item).
    static ScrollViewList* List(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 view, engine::Vector2 cell,
                                engine::Vector2 spacing, engine::GameObject* row);
    // The fish row, a button of size `size` built under `parent`, inactive: "Rarity",
    // "fish" (with "glitter" and "rainbowGlitter"), "name", "weight", "price/price",
    // "score", "select" and "task".
    static engine::GameObject* Row(engine::Transform* parent, engine::Vector2 size);
};

}  // namespace game
