/*
 * Turns clip JSON into AnimationClip objects and samples their curves at a given time. FromJson
 * reads one clip, maps property names to kinds and chooses stepped or linear curves, then calls
 * Finish, which sorts keys and events and settles the length. Evaluate relies on that sort, so a
 * clip built by hand needs Finish before it is sampled. A badly shaped key or value throws, so the
 * caller gets no half-read clip.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

// Exact, case-sensitive match. An unlisted name, a misspelt one included, is no error here: it
// becomes Custom and is left for a component to handle.
AnimProperty ParseAnimProperty(const std::string& n) {
    static const std::pair<const char*, AnimProperty> table[] = {
        {"localPosition.x", AnimProperty::LocalPositionX}, {"localPosition.y", AnimProperty::LocalPositionY},
        {"localPosition.z", AnimProperty::LocalPositionZ}, {"localScale.x", AnimProperty::LocalScaleX},
        {"localScale.y", AnimProperty::LocalScaleY},       {"localScale.z", AnimProperty::LocalScaleZ},
        {"localEulerAngles.x", AnimProperty::LocalRotationX}, {"localEulerAngles.y", AnimProperty::LocalRotationY},
        {"localEulerAngles.z", AnimProperty::LocalRotationZ}, {"active", AnimProperty::Active},
    };
    for (auto& [name, kind] : table)
        if (n == name) return kind;
    return AnimProperty::Custom;
}

AnimValue AnimCurve::Evaluate(float t) const {
    if (keys.empty()) return 0.f;
    // Times outside the keys hold the first or last value. These two returns also keep the search
    // below from yielding begin or end, so both neighbours exist.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key strictly after t, so among keys sharing a time the later one becomes the
    // left neighbour.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const AnimKey& k) { return x < k.time; });
    const AnimKey& b = *it;
    const AnimKey& a = *(it - 1);
    if (stepped) return a.value;
    const float* fa = std::get_if<float>(&a.value);
    const float* fb = std::get_if<float>(&b.value);
    if (!fa || !fb) return a.value;
    float span = b.time - a.time;
    // With keys (0, 0) and (2, 10), t = 0.5 gives u = 0.25 and a value of 2.5.
    float u = span > 0 ? (t - a.time) / span : 1.f;
    return *fa + (*fb - *fa) * u;
}

namespace {
AnimValue ParseValue(const nlohmann::json& v, bool& isFloat) {
    isFloat = false;
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number()) {
        isFloat = true;
        return v.get<float>();
    }
    throw std::runtime_error("key value must be a number, a bool or a string");
}

// Takes the first of int, float and string that is present; with none of them the event carries a
// default-made argument.
MethodArg ParseArg(const nlohmann::json& e) {
    if (e.contains("int")) return e["int"].get<int>();
    if (e.contains("float")) return e["float"].get<float>();
    if (e.contains("string")) return e["string"].get<std::string>();
    return {};
}
}  // namespace

void AnimationClip::Finish() {
    float last = 0;
    for (auto& c : curves) {
        std::stable_sort(c.keys.begin(), c.keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
        if (!c.keys.empty()) last = std::max(last, c.keys.back().time);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    if (!events.empty()) last = std::max(last, events.back().time);
    // A length of zero or less counts as absent: keys ending at 1.5 and an event at 2 give 2. A
    // positive length stays, even when keys or events lie past it.
    if (length <= 0) length = last;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, const std::string& fallbackName) {
    if (!j.is_object()) throw std::runtime_error("a clip must be a JSON object");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = j.value("name", fallbackName);
    clip->length = j.value("length", 0.f);
    clip->loop = j.value("loop", false);
    if (j.contains("curves")) {
        for (auto& cj : j.at("curves")) {
            AnimCurve c;
            c.path = cj.value("path", "");
            c.property = cj.at("property").get<std::string>();
            c.kind = ParseAnimProperty(c.property);
            c.stepped = cj.value("interpolation", "linear") == "step";
            bool allFloat = true;
            for (auto& kj : cj.at("keys")) {
                if (!kj.is_array() || kj.size() != 2)
                    throw std::runtime_error("curve '" + c.property + "': a key is [time, value]");
                bool isFloat = false;
                AnimKey k{kj[0].get<float>(), ParseValue(kj[1], isFloat)};
                allFloat = allFloat && isFloat;
                c.keys.push_back(std::move(k));
            }
            // One bool or string key makes the whole curve stepped, whatever the file asked for,
            // since such values cannot be blended.
            if (!allFloat) c.stepped = true;
            clip->curves.push_back(std::move(c));
        }
    }
    if (j.contains("events")) {
        for (auto& ej : j.at("events")) {
            AnimationEvent e;
            e.time = ej.at("time").get<float>();
            e.function = ej.at("function").get<std::string>();
            e.arg = ParseArg(ej);
            clip->events.push_back(std::move(e));
        }
    }
    clip->Finish();
    return clip;
}

std::vector<std::shared_ptr<AnimationClip>> AnimationClip::ListFromJson(const nlohmann::json& j) {
    std::vector<std::shared_ptr<AnimationClip>> out;
    if (j.is_object() && j.contains("clips")) {
        // Clips in a list get no fallback name, and one bad clip makes the whole list throw.
        for (auto& c : j.at("clips")) out.push_back(FromJson(c));
    } else {
        out.push_back(FromJson(j));
    }
    return out;
}

}  // namespace engine
