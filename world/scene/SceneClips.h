// The small animations of the main scene's interface, written as clip data: the
// HUD's hide, show and dialogue-focus clips, the camp transition, the travel car,
// the clock's click and its day-long "ClockTime" state.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine {
class Animation;
}

namespace game::scene {

// A clip from its data (a failed parse is logged and gives an empty clip of that name).
std::shared_ptr<const engine::AnimationClip> ClipOf(const nlohmann::json& data, const std::string& name);

// A controller from its data (a failed parse is logged and gives none).
std::shared_ptr<const engine::AnimatorController> ControllerOf(const nlohmann::json& data, const std::string& name);
// A controller of one state named after its clip, played from the start.
std::shared_ptr<const engine::AnimatorController> SingleStateController(const nlohmann::json& clip,
                                                                         const std::string& name);
// A curve of `property` on the child at `path` through (time, value) keys, held from
// key to key when `stepped`.
nlohmann::json Curve(const char* path, const char* property, const std::vector<std::pair<float, float>>& keys,
                     bool stepped = false);
// A curve of a text property (a sprite address) through (time, text) keys; texts hold.
nlohmann::json TextCurve(const char* path, const char* property,
                         const std::vector<std::pair<float, std::string>>& keys);

// "UIHide", "UIShow", "DialogFocus" and "DialogFocusEnd" on the HUD's "ani" object,
// moving its children "Top", "Bottom" and "Side" off and on the screen.
void AddHudClips(engine::Animation& ani);
// The fade of the camp transition on a full-screen image ("Fade", played on demand).
void AddFadeClip(engine::Animation& anim);
// The car crossing the screen when a spot is chosen ("Drive").
void AddCarClip(engine::Animation& anim);
// The clock's wobble when pressed ("Click").
void AddClockClickClip(engine::Animation& anim);
// The clock hand's controller: the looping state "ClockTime", one turn in 24 s (one
// game day at the speed the fishing controller sets), rotating the child "Hand".
std::shared_ptr<const engine::AnimatorController> ClockController();

}  // namespace game::scene
