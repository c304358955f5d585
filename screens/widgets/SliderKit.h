// The quantity slider of the code-built popups: the art kit's bar with its fill and
// a round handle, value 0..1.
#pragma once
#include <string>

#include "engine/ui/UI.h"

namespace game {

class SliderKit {
public:
    static engine::Slider* Slider(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                                  engine::Vector2 size);
};

}  // namespace game
