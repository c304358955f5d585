// An animator state machine as data: parameters, layers of states playing clips,
// and transitions on conditions and exit times. Loaded from the JSON controller
// format (docs/animator-format.md); shared read-only by every Animator using it.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;  // index into parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int to = -1;                  // state index in the layer
    bool hasExitTime = false;
    float exitTime = 1;           // normalized time of the source state
    float offset = 0;             // normalized start time in the destination
    bool canTransitionToSelf = false;  // any-state transitions only
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: an empty state of 1 s that writes nothing
    float speed = 1;
    int speedParameter = -1;      // float parameter multiplying the speed, or -1
    bool loop = false;
    std::vector<AnimatorTransition> transitions;
    float length() const { return clip && clip->length > 0 ? clip->length : (clip ? 0.f : 1.f); }
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorTransition> anyState;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;

    // Parses a controller; throws std::runtime_error naming the bad entry.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, const std::string& fallbackName = "");
    int FindParameter(const std::string& name) const;
    // State index in `layer` by name ("Layer.State" accepted), or -1.
    int FindState(int layer, const std::string& name) const;
};

}  // namespace engine
