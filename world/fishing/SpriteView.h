// The picture a scene object of the fishing scene shows (the cat's frames, the
// caught fish, decorations, the camp backgrounds): a sprite address and a
// material name, animatable through the "sprite" property. It stands where the
// render side's sprite renderer goes; the drawing side reads it from there.
#pragma once
#include <string>

#include "engine/anim/Animatable.h"
#include "engine/core/Object.h"

namespace game {

class SpriteView : public engine::ComponentT<SpriteView>, public engine::IAnimatable {
public:
    const std::string& sprite() const { return sprite_; }
    void SetSprite(const std::string& address) { sprite_ = address; }
    void ClearSprite() { sprite_.clear(); }

    std::string material;  // the material the picture is drawn with ("" the default)

    bool SetAnimatedProperty(std::string_view property, const engine::AnimValue& value) override;
    bool GetAnimatedProperty(std::string_view property, engine::AnimValue& out) const override;
    bool WantsUpdate() const override { return false; }

private:
    std::string sprite_;
};

}  // namespace game
