/*
 * Builds an AnimatorController from JSON and looks up its parameters and states by name. FromJson
 * reads parameters, then clips, then layers, and within a layer the states before the transitions,
 * because later parts are resolved against earlier ones. References to parameters and states
 * become indexes, so those lists must keep their order after loading. An unresolved name throws
 * instead of leaving -1 behind, which lets Animator index without checking.
 */
#include "engine/anim/AnimatorController.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

int AnimatorController::FindParameter(const std::string& n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

// Accepts a bare state name or one like "Base Layer.Run". Only this layer's own prefix is
// stripped; a name qualified with another layer is compared whole, so Animator::Play normally
// misses here and tries the next layer.
int AnimatorController::FindState(int layer, const std::string& n) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const AnimatorLayer& l = layers[static_cast<size_t>(layer)];
    std::string bare = n;
    // The size test comes first so that reading the character after the prefix stays inside the
    // name.
    if (n.size() > l.name.size() && n.compare(0, l.name.size(), l.name) == 0 && n[l.name.size()] == '.')
        bare = n.substr(l.name.size() + 1);
    for (size_t i = 0; i < l.states.size(); ++i)
        if (l.states[i].name == bare) return static_cast<int>(i);
    return -1;
}

namespace {
AnimatorParameterType ParseType(const std::string& t) {
    if (t == "float") return AnimatorParameterType::Float;
    if (t == "int") return AnimatorParameterType::Int;
    if (t == "bool") return AnimatorParameterType::Bool;
    if (t == "trigger") return AnimatorParameterType::Trigger;
    throw std::runtime_error("unknown parameter type '" + t + "'");
}

// The parameters must already be in the controller, since the condition stores an index into them.
AnimatorCondition ParseCondition(const AnimatorController& c, const nlohmann::json& j) {
    AnimatorCondition cond;
    std::string p = j.at("parameter").get<std::string>();
    cond.parameter = c.FindParameter(p);
    if (cond.parameter < 0) throw std::runtime_error("condition on unknown parameter '" + p + "'");
    auto type = c.parameters[static_cast<size_t>(cond.parameter)].type;
    std::string mode = j.value("mode", type == AnimatorParameterType::Trigger ? "if" : "");
    static const std::pair<const char*, AnimatorConditionMode> modes[] = {
        {"if", AnimatorConditionMode::If},           {"true", AnimatorConditionMode::If},
        {"ifNot", AnimatorConditionMode::IfNot},     {"false", AnimatorConditionMode::IfNot},
        {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
        {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual},
    };
    bool found = false;
    for (auto& [name, m] : modes)
        if (mode == name) {
            cond.mode = m;
            found = true;
        }
    if (!found) throw std::runtime_error("condition on '" + p + "' has unknown mode '" + mode + "'");
    // Only the comparing modes use the threshold; If and IfNot look at the bool alone.
    cond.threshold = j.value("value", 0.f);
    return cond;
}

// Needs the layer's complete state list, as the target is stored as an index into it.
AnimatorTransition ParseTransition(const AnimatorController& c, const AnimatorLayer& layer, const nlohmann::json& j) {
    AnimatorTransition t;
    std::string to = j.at("to").get<std::string>();
    for (size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == to) t.to = static_cast<int>(i);
    if (t.to < 0) throw std::runtime_error("transition to unknown state '" + to + "'");
    if (j.contains("exitTime")) {
        t.hasExitTime = true;
        t.exitTime = j.at("exitTime").get<float>();
    }
    t.offset = j.value("offset", 0.f);
    // Animator consults this for any-state transitions only; a state's own transition may lead
    // back to itself without it.
    t.canTransitionToSelf = j.value("canTransitionToSelf", false);
    if (j.contains("conditions"))
        for (auto& cj : j.at("conditions")) t.conditions.push_back(ParseCondition(c, cj));
    // With neither, the empty condition list would hold and the state would be left the moment it
    // is entered.
    if (!t.hasExitTime && t.conditions.empty())
        throw std::runtime_error("transition to '" + to + "' needs an exit time or a condition");
    return t;
}
}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j, const std::string& fallbackName) {
    if (!j.is_object()) throw std::runtime_error("a controller must be a JSON object");
    auto c = std::make_shared<AnimatorController>();
    c->name = j.value("name", fallbackName);
    if (j.contains("parameters")) {
        for (auto& pj : j.at("parameters")) {
            AnimatorParameter p;
            p.name = pj.at("name").get<std::string>();
            p.type = ParseType(pj.value("type", "trigger"));
            if (pj.contains("default")) {
                auto& d = pj.at("default");
                // The default is read according to the parameter's type; one given for a trigger
                // is ignored.
                if (p.type == AnimatorParameterType::Float) p.defaultFloat = d.get<float>();
                if (p.type == AnimatorParameterType::Int) p.defaultInt = d.get<int>();
                if (p.type == AnimatorParameterType::Bool) p.defaultBool = d.get<bool>();
            }
            c->parameters.push_back(std::move(p));
        }
    }
    if (j.contains("clips")) {
        // States refer to clips by this key, even when the clip carries a different name of its
        // own; the key is just the fallback name.
        for (auto& [key, cj] : j.at("clips").items()) c->clips[key] = AnimationClip::FromJson(cj, key);
    }
    for (auto& lj : j.at("layers")) {
        AnimatorLayer layer;
        // An unnamed layer is named by its position: Base Layer at index 0, Layer 1 at index 1.
        layer.name = lj.value("name", c->layers.empty() ? "Base Layer" : "Layer " + std::to_string(c->layers.size()));
        for (auto& sj : lj.at("states")) {
            AnimatorState s;
            s.name = sj.at("name").get<std::string>();
            if (sj.contains("clip")) {
                std::string clipName = sj.at("clip").get<std::string>();
                auto it = c->clips.find(clipName);
                if (it == c->clips.end())
                    throw std::runtime_error("state '" + s.name + "' plays unknown clip '" + clipName + "'");
                s.clip = it->second;
                s.loop = it->second->loop;
            }
            s.speed = sj.value("speed", 1.f);
            // The clip's loop flag applies unless the state sets its own, so the same clip can
            // loop in one state and play once in another.
            s.loop = sj.value("loop", s.loop);
            if (sj.contains("speedParameter")) {
                std::string p = sj.at("speedParameter").get<std::string>();
                s.speedParameter = c->FindParameter(p);
                if (s.speedParameter < 0) throw std::runtime_error("state '" + s.name + "': unknown speed parameter '" + p + "'");
            }
            layer.states.push_back(std::move(s));
        }
        if (layer.states.empty()) throw std::runtime_error("layer '" + layer.name + "' has no states");
        std::string def = lj.value("default", layer.states.front().name);
        // Stays -1 when no state has the default's name, which throws below. Animator starts its
        // layers from this index without checking it.
        layer.defaultState = -1;
        for (size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == def) layer.defaultState = static_cast<int>(i);
        if (layer.defaultState < 0) throw std::runtime_error("unknown default state '" + def + "'");
        if (lj.contains("transitions")) {
            for (auto& tj : lj.at("transitions")) {
                std::string from = tj.at("from").get<std::string>();
                AnimatorTransition t = ParseTransition(*c, layer, tj);
                // Any is reserved here: such a transition goes to the layer's own list even if a
                // state bears that name.
                if (from == "Any") {
                    layer.anyState.push_back(std::move(t));
                    continue;
                }
                bool found = false;
                for (auto& s : layer.states)
                    if (s.name == from) {
                        // Copied, not moved, because the loop goes on and may match another state
                        // of the same name. Appending keeps file order, which decides ties in
                        // Animator::StepLayer.
                        s.transitions.push_back(t);
                        found = true;
                    }
                if (!found) throw std::runtime_error("transition from unknown state '" + from + "'");
            }
        }
        c->layers.push_back(std::move(layer));
    }
    if (c->layers.empty()) throw std::runtime_error("a controller needs at least one layer");
    return c;
}

}  // namespace engine
