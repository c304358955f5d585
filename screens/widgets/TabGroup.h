// A page's tab buttons: the selected one shows the selected sprite at its fixed
// anchored x and cannot be pressed; the one it replaces goes back to the plain
// sprite at its resting x and can be pressed again (y is kept).
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Textures.h"
#include "engine/ui/UI.h"

namespace game {

class TabGroup {
public:
    TabGroup() = default;
    TabGroup(engine::SpriteHandle selectedSprite, engine::SpriteHandle plainSprite, float selectedX, float restX)
        : selectedSprite_(std::move(selectedSprite)), plainSprite_(std::move(plainSprite)), selectedX_(selectedX), restX_(restX) {}

    // A tab button at `pos` showing `plain`, with a centred label "Text" of a language key.
    static engine::Button* TabButton(engine::Transform* parent, const std::string& name, engine::Vector2 pos,
                                     engine::Vector2 size, const std::string& key, const engine::SpriteHandle& plain);

    void Select(engine::Button* tab);
    engine::Button* current() const { return current_.get(); }

private:
    void Look(engine::Button* tab, bool selected) const;

    engine::SpriteHandle selectedSprite_, plainSprite_;
    float selectedX_ = 0, restX_ = 0;
    engine::Ref<engine::Button> current_;
};

}  // namespace game
