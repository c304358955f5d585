// An animation clip: keyframed property curves on an object tree and named
// events at given times. Loaded from the JSON clip format (docs/animator-format.md).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/Animatable.h"
#include "engine/core/Object.h"

namespace engine {

// Which property a curve drives; the transform ones and "active" are built in.
enum class AnimProperty {
    LocalPositionX, LocalPositionY, LocalPositionZ,
    LocalScaleX, LocalScaleY, LocalScaleZ,
    LocalRotationX, LocalRotationY, LocalRotationZ,
    Active,
    Custom,  // handed to an IAnimatable component by name
};

struct AnimKey {
    float time = 0;
    AnimValue value = 0.f;
};

struct AnimCurve {
    std::string path;         // child path from the animated object ("" = the object itself)
    std::string property;     // property name as written in the file
    AnimProperty kind = AnimProperty::Custom;
    bool stepped = false;     // hold each key until the next (always for non-float values)
    std::vector<AnimKey> keys;  // sorted by time
    AnimValue Evaluate(float t) const;
};

// An event: the method `function` is called by name on the animated object's components.
struct AnimationEvent {
    float time = 0;
    std::string function;
    MethodArg arg;
};

class AnimationClip {
public:
    std::string name;
    float length = 0;   // seconds
    bool loop = false;
    std::vector<AnimCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time (stable: file order on ties)

    // Parses one clip object; throws std::runtime_error with a readable message on bad data.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, const std::string& fallbackName = "");
    // Parses a clip file: one clip object, or {"clips": [clip, ...]}.
    static std::vector<std::shared_ptr<AnimationClip>> ListFromJson(const nlohmann::json& j);
    // Sorts keys and events and fills in the length when absent.
    void Finish();
};

// The clips of one clip file (a legacy clip player's set, or a sequence).
struct AnimationClipSet {
    std::vector<std::shared_ptr<const AnimationClip>> clips;
};

// Property kind of a name ("localPosition.x" -> LocalPositionX, others Custom).
AnimProperty ParseAnimProperty(const std::string& name);

}  // namespace engine
