// Short one-clip animations of the code-built pages: a pulse of the object's
// scale (level-up marks, refused counts), a hop (the map's car), optionally with
// an event calling a method of the object at a given time.
#pragma once
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Object.h"

namespace game::PageClips {

// Adds an Animation holding one pulse clip named `clip` (not played on enable).
engine::Animation* Pulse(engine::GameObject* target, const std::string& clip, float scale = 1.3f, float length = 0.4f,
                         const std::string& event = {}, float eventTime = 0);
// Adds an Animation holding one hop clip (up and down by `height`).
engine::Animation* Hop(engine::GameObject* target, const std::string& clip, float height, float length);

}  // namespace game::PageClips
