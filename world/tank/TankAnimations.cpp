/*
 * Builds the tank's animation data as JSON in code and has the engine parse it into controllers
 * and clips. Each public function keeps its result in a static local, so the JSON is built and
 * parsed on the first call and later callers share the same read-only data. Curves name their
 * targets by child path and callers name states and triggers by string, so a rename here must be
 * matched in the templates and in the code that plays them.
 */
#include "world/tank/TankAnimations.h"

#include <string>

#include <nlohmann/json.hpp>

namespace game::TankAnimations {

using nlohmann::json;

namespace {
// A clip that holds each (path, shown) pair and the tank view's height from its start.
json ShowClip(const std::string& name, const std::vector<std::pair<std::string, bool>>& parts, double viewY) {
    // Each curve has a single key at time 0, so a mode's values hold from the clip's start and
    // nothing moves over the 0.25 s. Every mode sets the height, since one without it could leave
    // the view where the previous mode put it.
    json curves = json::array();
    for (const auto& [path, on] : parts) curves.push_back({{"path", path}, {"property", "active"}, {"keys", {{0, on}}}});
    curves.push_back({{"path", "TankView"}, {"property", "localPosition.y"}, {"keys", {{0, viewY}}}});
    return {{"name", name}, {"length", 0.25}, {"loop", false}, {"curves", curves}};
}

// The tank view's height: lifted above the decoration page in decoration mode, its
// frame's top on the popup's top edge.
constexpr double kViewY = -40, kViewYDecor = 120;

// Makes a transition out of whichever state is active, taken when the one trigger in its condition
// list is set.
json AnyState(const std::string& to, const std::string& trigger) {
    return {{"from", "Any"}, {"to", to}, {"conditions", {{{"parameter", trigger}}}}};
}

// Both ends are included, so Light() makes 7311 - 7301 + 1 = 11 lamp states. Tank::ShowLight
// builds the state name from the light's id, so a lamp outside this range needs the range widened
// first.
constexpr int kFirstLamp = 7301;
constexpr int kLastLamp = 7311;
}  // namespace

// The three clips list the same five parts. Keep it so when adding one: the modes can follow each
// other in any order, and a part named in only one clip could keep that mode's setting in the
// next.
std::shared_ptr<const engine::AnimatorController> Popup() {
    static const auto controller = [] {
        json j = {
            {"name", "TankPopup"},
            {"parameters",
             {{{"name", "Maximize"}, {"type", "trigger"}},
              {{"name", "NormalMode"}, {"type", "trigger"}},
              {{"name", "DecorMode"}, {"type", "trigger"}}}},
            {"clips",
             {{"normal", ShowClip("normal", {{"Controls", true}, {"TankName", true}, {"BtnShrink", false},
                                             {"PageTankDecoration", false}, {"TankView/DecorModeBg", false}},
                                 kViewY)},
              {"maximize", ShowClip("maximize", {{"Controls", false}, {"TankName", false}, {"BtnShrink", true},
                                                 {"PageTankDecoration", false}, {"TankView/DecorModeBg", false}},
                                   kViewY)},
              {"decor", ShowClip("decor", {{"Controls", false}, {"TankName", false}, {"BtnShrink", false},
                                           {"PageTankDecoration", true}, {"TankView/DecorModeBg", true}},
                               kViewYDecor)}}},
            {"layers",
             {{{"name", "Base Layer"},
               {"default", "Normal"},
               {"states",
                {{{"name", "Normal"}, {"clip", "normal"}},
                 {{"name", "Maximize"}, {"clip", "maximize"}},
                 {{"name", "DecorMode"}, {"clip", "decor"}}}},
               {"transitions",
                {AnyState("Normal", "NormalMode"), AnyState("Maximize", "Maximize"),
                 AnyState("DecorMode", "DecorMode")}}}}}};
        return std::shared_ptr<const engine::AnimatorController>(engine::AnimatorController::FromJson(j));
    }();
    return controller;
}

// Tank::ShowLight enters Light_1 at the current fraction of the day: 12:00 gives 0.5, or 12 s into
// the clip, between the keys at 7 and 17 where the shade is 0. The first and last keys are both
// 0.55, so the loop closes without a jump at midnight.
std::shared_ptr<const engine::AnimatorController> Light() {
    static const auto controller = [] {
        // The night shade over one game day of 24 s (a second per game hour).
        json day = {{"name", "day"},
                    {"length", 24},
                    {"loop", true},
                    {"curves",
                     {{{"path", "Night"}, {"property", "color.a"},
                       {"keys", {{0, 0.55}, {5, 0.5}, {7, 0}, {17, 0}, {19, 0.35}, {21, 0.55}, {24, 0.55}}}},
                      {{"path", "Lamp"}, {"property", "active"}, {"keys", {{0, false}}}}}}};
        json clips = {{"day", day}};
        json states = json::array({{{"name", "Light_1"}, {"clip", "day"}}});
        for (int id = kFirstLamp; id <= kLastLamp; ++id) {
            std::string name = "lamp_" + std::to_string(id);
            std::string sprite = "Assets/Images/Tank/Decorations/light_" + std::to_string(id) + ".png";
            // Each lamp needs its own clip because the sprite is one of the curves. Like the day
            // clip it sets both Night and Lamp, so a change of light in either direction replaces
            // what the other left.
            clips[name] = {{"name", name},
                           {"length", 4},
                           {"loop", true},
                           {"curves",
                            {{{"path", "Night"}, {"property", "color.a"}, {"keys", {{0, 0.3}}}},
                             {{"path", "Lamp"}, {"property", "active"}, {"keys", {{0, true}}}},
                             {{"path", "Lamp"}, {"property", "sprite"}, {"keys", {{0, sprite}}}},
                             {{"path", "Lamp"}, {"property", "color.a"}, {"keys", {{0, 0.85}, {2, 1}, {4, 0.85}}}}}}};
            states.push_back({{"name", "Light_" + std::to_string(id)}, {"clip", name}});
        }
        // There are no parameters or transitions here: a state is entered by playing it by name.
        json j = {{"name", "TankLight"},
                  {"clips", clips},
                  {"layers", {{{"name", "Base Layer"}, {"default", "Light_1"}, {"states", states}}}}};
        return std::shared_ptr<const engine::AnimatorController>(engine::AnimatorController::FromJson(j));
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> Swimmer() {
    static const auto controller = [] {
        auto tilt = [](const std::string& name, double length, bool loop, json keys) {
            return json{{"name", name},
                        {"length", length},
                        {"loop", loop},
                        {"curves", {{{"path", "Image"}, {"property", "localEulerAngles.z"}, {"keys", keys}}}}};
        };
        // Accelerating and feeding play once and return to swimming at exit time 1, after 0.5 s
        // and 0.6 s. Feeding has no trigger, so it must be played by state name. The hungry state
        // loops without an exit of its own; fish_accelerate leads from it back to swimming.
        json j = {
            {"name", "TankFish"},
            {"parameters",
             {{{"name", "fish_accelerate"}, {"type", "trigger"}}, {{"name", "fish_nofeed"}, {"type", "trigger"}}}},
            {"clips",
             {{"swim", tilt("swim", 2.0, true, {{0, 0}, {0.5, 3}, {1.5, -3}, {2.0, 0}})},
              {"accelerate", tilt("accelerate", 0.5, false, {{0, 0}, {0.12, 8}, {0.25, -8}, {0.37, 6}, {0.5, 0}})},
              {"feed", tilt("feed", 0.6, false, {{0, 0}, {0.15, -12}, {0.3, 0}, {0.45, -10}, {0.6, 0}})},
              {"hungry", tilt("hungry", 3.0, true, {{0, -6}, {1.5, -10}, {3.0, -6}})}}},
            {"layers",
             {{{"name", "Base Layer"},
               {"default", "anim_fish_swim"},
               {"states",
                {{{"name", "anim_fish_swim"}, {"clip", "swim"}},
                 {{"name", "anim_fish_accelerate"}, {"clip", "accelerate"}},
                 {{"name", "anim_fish_feed"}, {"clip", "feed"}},
                 {{"name", "anim_fish_hungry"}, {"clip", "hungry"}}}},
               {"transitions",
                {AnyState("anim_fish_accelerate", "fish_accelerate"), AnyState("anim_fish_hungry", "fish_nofeed"),
                 {{"from", "anim_fish_accelerate"}, {"to", "anim_fish_swim"}, {"exitTime", 1}},
                 {{"from", "anim_fish_feed"}, {"to", "anim_fish_swim"}, {"exitTime", 1}}}}}}}};
        return std::shared_ptr<const engine::AnimatorController>(engine::AnimatorController::FromJson(j));
    }();
    return controller;
}

std::vector<std::shared_ptr<const engine::AnimationClip>> GiftClips() {
    static const auto clips = [] {
        // Sets the same four properties that the collection clip changes, so playing it brings
        // back a gift that was left transparent and raised.
        json idle = {{"name", "GiftIdle"},
                     {"length", 0.1},
                     {"curves",
                      {{{"property", "alpha"}, {"keys", {{0, 1}}}},
                       {{"path", "Image"}, {"property", "localScale.x"}, {"keys", {{0, 1}}}},
                       {{"path", "Image"}, {"property", "localScale.y"}, {"keys", {{0, 1}}}},
                       {{"path", "Image"}, {"property", "localPosition.y"}, {"keys", {{0, 0}}}}}}};
        // The gift stays opaque until 0.5 s and has faded out at 0.85 s, while its picture swells
        // and rises by 90. The alpha curve has no path and so applies to the object playing the
        // clip, not to Image.
        json collect = {{"name", "GetFishGift"},
                        {"length", 0.85},
                        {"curves",
                         {{{"property", "alpha"}, {"keys", {{0, 1}, {0.5, 1}, {0.85, 0}}}},
                          {{"path", "Image"}, {"property", "localScale.x"}, {"keys", {{0, 1}, {0.2, 1.35}, {0.85, 1.1}}}},
                          {{"path", "Image"}, {"property", "localScale.y"}, {"keys", {{0, 1}, {0.2, 1.35}, {0.85, 1.1}}}},
                          {{"path", "Image"}, {"property", "localPosition.y"}, {"keys", {{0, 0}, {0.85, 90}}}}}}};
        return std::vector<std::shared_ptr<const engine::AnimationClip>>{engine::AnimationClip::FromJson(idle),
                                                                         engine::AnimationClip::FromJson(collect)};
    }();
    return clips;
}

}  // namespace game::TankAnimations
