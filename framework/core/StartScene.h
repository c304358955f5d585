// The start-up hook that makes every launch begin at the title scene "Login".
#pragma once

#include "engine/core/Object.h"

namespace game {

class StartScene : public engine::ComponentT<StartScene> {
public:
    // Run once per launch after the first scene has loaded: loads "Login" in
    // place of any other active scene; does nothing when "Login" is active.
    static void Initialize();
    // Registers Initialize as the engine's start-up hook.
    static void Install();
};

}  // namespace game
