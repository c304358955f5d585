// The check-box toggle of the code-built popups: a slot with a check mark, off at
// first, and its language label to the right.
#pragma once
#include <string>

#include "engine/ui/UI.h"

namespace game {

class ToggleKit {
public:
    static engine::Toggle* Check(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                                 const std::string& key);
};

}  // namespace game
