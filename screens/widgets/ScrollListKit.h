// The recycling list of the code-built page templates: a ScrollViewList on a scroll
// view clipped to its rectangle, its content (pivot at the top-left) carrying the
// grid whose cell size and spacing the list reads, and the row template beside the
// content. Sizes in the canvas's reference units.
#pragma once
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "framework/ui/ScrollViewList.h"

namespace game {

class ScrollListKit {
public:
    // A list named `name` at `pos` of size `view`, scrolling vertically (else
    // horizontally), with `row` (made inactive and sized to `cell`) as its template.
    static ScrollViewList* List(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                                engine::Vector2 view, engine::Vector2 cell, engine::Vector2 spacing,
                                engine::GameObject* row, bool vertical = true);
};

}  // namespace game
