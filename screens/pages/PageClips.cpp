/*
 * Builds animation clips in code as JSON and attaches each through a new Animation component.
 * Pulse and Hop describe the curves; AddClip converts the JSON and returns the component, which
 * the caller has to play.
 */
#include "screens/pages/PageClips.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"

namespace game::PageClips {
namespace {
using nlohmann::json;

engine::Animation* AddClip(engine::GameObject* target, json clip) {
    auto* anim = target->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    anim->AddClip(engine::AnimationClip::FromJson(clip));
    return anim;
}
}  // namespace

engine::Animation* Pulse(engine::GameObject* target, const std::string& clip, float scale, float length,
                         const std::string& event, float eventTime) {
    // Both axes share these keys, so the object keeps its proportions. With scale 1.3 and length
    // 0.4 it peaks at 0.2 and is back to 1 at 0.4.
    json keys = {{0, 1}, {length / 2, scale}, {length, 1}};
    json j = {{"name", clip},
              {"length", length},
              {"curves",
               {{{"property", "localScale.x"}, {"keys", keys}}, {{"property", "localScale.y"}, {"keys", keys}}}}};
    if (!event.empty()) j["events"] = {{{"time", eventTime}, {"function", event}}};
    return AddClip(target, j);
}

// Height feeds the tilt: a height of 50 turns z to 5 at a quarter of the length, then back to 0.
engine::Animation* Hop(engine::GameObject* target, const std::string& clip, float height, float length) {
    json j = {{"name", clip},
              {"length", length},
              {"curves",
               {{{"path", ""}, {"property", "localScale.y"}, {"keys", {{0, 1}, {length / 4, 1.15}, {length / 2, 0.9}, {length, 1}}}},
                {{"property", "localEulerAngles.z"}, {"keys", {{0, 0}, {length / 4, height / 10}, {length, 0}}}}}}};
    return AddClip(target, j);
}

}  // namespace game::PageClips
