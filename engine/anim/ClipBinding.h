// Applies sampled clip values to one animated object tree and dispatches a
// clip's events; shared by the Animator and the legacy Animation component.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Object.h"

namespace engine {

class ClipBinding {
public:
    // Writes every curve of `clip` at clip time `t` (seconds, already wrapped or clamped).
    void Apply(GameObject& root, const AnimationClip& clip, float t);
    // Writes back the values the curves found before they first wrote them.
    void RestoreDefaults(GameObject& root);
    // Forgets targets and remembered defaults.
    void Clear();

private:
    struct Target {
        Ref<GameObject> object;
        Ref<Component> component;        // the IAnimatable that took the property
        IAnimatable* animatable = nullptr;
        bool defaultKept = false;        // defaults_ holds the value found before the first write
    };
    using Key = std::pair<std::string, std::string>;  // path, property
    using TargetMap = std::map<Key, Target>;
    // The target entry of each curve of a clip, by curve index (entries of targets_ stay put
    // until Clear); each use checks that the entry still names the curve's path and property.
    struct ClipSlots {
        const AnimationClip* clip = nullptr;
        std::vector<TargetMap::iterator> entries;
    };
    TargetMap::iterator Entry(const AnimationClip& clip, size_t curve);
    Target* Resolve(GameObject& root, const AnimCurve& c, Target& t);
    void Write(Target& t, const AnimCurve& c, const AnimValue& v);
    bool Read(Target& t, const AnimCurve& c, AnimValue& out);

    TargetMap targets_;
    std::map<Key, AnimValue> defaults_;
    std::vector<ClipSlots> slots_;
};

// Clip wrap: the clip time for a state time (loop wraps, negative included; else clamps).
float WrapClipTime(double t, float length, bool loop);

// Calls `fire` for each event of `clip` whose time on the state timeline lies in
// [from, to) (or [from, to] with inclusiveEnd), in time order, with that time; looping clips repeat
// their events every length. Stops early when `fire` returns false; returns false then.
bool ForEachClipEvent(const AnimationClip& clip, bool loop, double from, double to, bool inclusiveEnd,
                      const std::function<bool(const AnimationEvent&, double at)>& fire);

// Calls the event's method by name on every component of `obj`; false when none has it.
bool SendAnimationEvent(GameObject& obj, const AnimationEvent& e);

// Sends the event and warns once per method name (per `warned` set) when nobody received it.
void DispatchAnimationEvent(GameObject& obj, const AnimationEvent& e, std::set<std::string>& warned);

}  // namespace engine
