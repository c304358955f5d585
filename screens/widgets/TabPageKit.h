// Parts of the code-built tabbed pages (tool box, merchant shop): a tab's scrolling
// body and its title lines.
#pragma once
#include <string>

#include "engine/render/Textures.h"
#include "engine/ui/UI.h"

namespace game {

class TabPageKit {
public:
    // The tab's scrolling body: "mask" clipping and scrolling "mask/Content" (returned);
    // with `fitContent` the content stacks its children and grows to fit them.
    static engine::RectTransform* ScrollBody(engine::Transform* tab, engine::Vector2 size, bool fitContent);
    // A title line of a stacked body.
    static engine::Text* Title(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                               engine::Vector2 size);
};

}  // namespace game
