/*
 * Lets clips read and write the sprite address through the single property "sprite".
 */
#include "world/fishing/SpriteView.h"

namespace game {

bool SpriteView::SetAnimatedProperty(std::string_view property, const engine::AnimValue& value) {
    if (property != "sprite") return false;
    // A value that is not text leaves the address alone yet still counts as handled.
    if (const auto* s = std::get_if<std::string>(&value)) sprite_ = *s;
    return true;
}

bool SpriteView::GetAnimatedProperty(std::string_view property, engine::AnimValue& out) const {
    if (property != "sprite") return false;
    out = sprite_;
    return true;
}

}  // namespace game
