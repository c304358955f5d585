/*
 * Describes clips and state machines as JSON and has the engine parse them, so that the scene's
 * animations need no asset files. Curve and TextCurve make single curves, ClipOf and ControllerOf
 * turn finished descriptions into engine objects and catch parse errors, and the Add functions
 * attach ready clips to a player. The curve paths must match the object names made by the scene
 * builders.
 */
#include "world/scene/SceneClips.h"

#include <utility>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Debug.h"

namespace game::scene {

using nlohmann::json;

namespace {
constexpr float kSlide = 0.3f;


// The HUD's groups and how far each leaves the screen.
struct Group {
    const char* path;
    const char* axis;
    float away;
    bool inDialog;  // also leaves while a dialogue has the focus
};
// The sign gives the direction: Top leaves upwards by 180, Bottom downwards by 200 and Side to the
// left by 280. Top is not marked for dialogues, so it stays in view during them.
constexpr Group kGroups[] = {{"Top", "y", 180, false}, {"Bottom", "y", -200, true}, {"Side", "x", -280, true}};

// Adds a clip that plays only when asked, as the player's default clip.
void AddOnDemand(engine::Animation& anim, const char* name, float length, json curves) {
    // Turned off so that the clip does not start by itself when the object is shown.
    anim.playAutomatically = false;
    anim.AddClip(ClipOf({{"name", name}, {"length", length}, {"curves", std::move(curves)}}, name));
    anim.defaultClip = name;
}

// Makes one curve per group between 0, the shown place, and `away`. For Bottom, hiding runs from 0
// to -200 in 0.3 seconds and showing runs from -200 to 0. The start is a fixed key, so a slide
// begun halfway through another jumps to it.
json Slide(const char* name, bool out, bool dialogOnly) {
    json curves = json::array();
    for (const Group& g : kGroups) {
        if (dialogOnly && !g.inDialog) continue;
        std::string property = std::string("localPosition.") + g.axis;
        curves.push_back(Curve(g.path, property.c_str(), {{0, out ? 0 : g.away}, {kSlide, out ? g.away : 0}}));
    }
    return {{"name", name}, {"length", kSlide}, {"curves", curves}};
}
}  // namespace

// Keys are written as [time, value] pairs, in the order given. An empty path means the object that
// carries the player, as the fade, car and click clips use it.
json Curve(const char* path, const char* property, const std::vector<std::pair<float, float>>& keys, bool stepped) {
    json k = json::array();
    for (auto [t, v] : keys) k.push_back(json::array({t, v}));
    json c = {{"path", path}, {"property", property}, {"keys", k}};
    if (stepped) c["interpolation"] = "step";
    return c;
}

json TextCurve(const char* path, const char* property, const std::vector<std::pair<float, std::string>>& keys) {
    json k = json::array();
    for (const auto& [t, v] : keys) k.push_back(json::array({t, v}));
    return {{"path", path}, {"property", property}, {"keys", k}};
}

// A parse error is logged and gives null, so callers must be ready for a missing controller;
// ClipOf instead gives an empty clip.
std::shared_ptr<const engine::AnimatorController> ControllerOf(const json& data, const std::string& name) {
    try {
        return engine::AnimatorController::FromJson(data, name);
    } catch (const std::exception& e) {
        engine::Debug::LogError("controller " + name + ": " + e.what());
        return nullptr;
    }
}

// One name serves as clip key, state name and default state, which must agree for the state to
// find its clip. The explicit json::array calls matter, since nlohmann reads a brace list of
// string-first pairs as an object.
std::shared_ptr<const engine::AnimatorController> SingleStateController(const json& clip, const std::string& name) {
    json controller = {
        {"name", name},
        {"clips", {{name, clip}}},
        {"layers", json::array({{{"name", "Base Layer"},
                                 {"default", name},
                                 {"states", json::array({{{"name", name}, {"clip", name}}})}}})}};
    return ControllerOf(controller, name);
}

std::shared_ptr<const engine::AnimationClip> ClipOf(const json& data, const std::string& name) {
    try {
        return engine::AnimationClip::FromJson(data, name);
    } catch (const std::exception& e) {
        engine::Debug::LogError("clip " + name + ": " + e.what());
        auto empty = std::make_shared<engine::AnimationClip>();
        empty->name = name;
        return empty;
    }
}

void AddHudClips(engine::Animation& ani) {
    ani.playAutomatically = false;
    ani.AddClip(ClipOf(Slide("UIHide", true, false), "UIHide"));
    ani.AddClip(ClipOf(Slide("UIShow", false, false), "UIShow"));
    ani.AddClip(ClipOf(Slide("DialogFocus", true, true), "DialogFocus"));
    ani.AddClip(ClipOf(Slide("DialogFocusEnd", false, true), "DialogFocusEnd"));
}

void AddFadeClip(engine::Animation& anim) {
    // Full cover is reached at 0.15 seconds, halfway through, and is gone again at 0.3.
    AddOnDemand(anim, "Fade", 0.3f, {Curve("", "color.a", {{0, 0}, {0.15f, 1}, {0.3f, 0}})});
}

void AddCarClip(engine::Animation& anim) {
    // The alpha curve is stepped: the car stays opaque while it crosses from -900 to 900 and
    // vanishes at 1.4 seconds instead of fading on the way.
    AddOnDemand(anim, "Drive", 1.4f,
                {Curve("", "localPosition.x", {{0, -900}, {1.4f, 900}}),
                 Curve("", "color.a", {{0, 1}, {1.4f, 0}}, true)});
}

void AddClockClickClip(engine::Animation& anim) {
    const std::vector<std::pair<float, float>> pulse = {{0, 1}, {0.1f, 1.2f}, {0.3f, 1}};
    AddOnDemand(anim, "Click", 0.3f, {Curve("", "localScale.x", pulse), Curve("", "localScale.y", pulse)});
}

std::shared_ptr<const engine::AnimatorController> ClockController() {
    // Built once on the first call and shared afterwards. The hand turns -15 degrees per unit of
    // clip time, so time 6 gives -90, a quarter turn clockwise, and the loop closes without a jump
    // because -360 looks the same as 0.
    static const std::shared_ptr<const engine::AnimatorController> made = [] {
        json clip = {{"name", "ClockTime"},
                     {"length", 24},
                     {"loop", true},
                     {"curves", json::array({Curve("Hand", "localEulerAngles.z", {{0, 0}, {24, -360}})})}};
        return SingleStateController(clip, "ClockTime");
    }();
    return made;
}

}  // namespace game::scene
