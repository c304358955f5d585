// Shared pieces of the animation tests: an event recorder, a fake sprite
// renderer and a controller built from JSON text.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animatable.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace animtest {

struct Hit {
    std::string name;
    double frameTime;     // Time::time() when it fired
    float stateTime;      // the state's own time at the event (seconds)
    std::string state;
};

// Receives animation events by name and records them.
class Recorder : public engine::ComponentT<Recorder> {
public:
    std::vector<Hit> hits;
    template <int N>
    void On() {
        static const char* names[] = {"ThrowAni", "PlayThrowSfx", "Tick", "LiftAniStart", "AnimFinish", "SelfDestroy"};
        Record(names[N]);
    }
    void Record(const std::string& n) {
        float st = 0;
        std::string state;
        if (auto* a = GetComponent<engine::Animator>()) {
            auto info = a->GetCurrentAnimatorStateInfo(0);
            st = info.normalizedTime * info.length;
            state = info.name;
        }
        hits.push_back({n, engine::Time::time(), st, state});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.name);
        return out;
    }
    static void RegisterMethods() {
        engine::Methods::Add<Recorder>("ThrowAni", &Recorder::On<0>);
        engine::Methods::Add<Recorder>("PlayThrowSfx", &Recorder::On<1>);
        engine::Methods::Add<Recorder>("Tick", &Recorder::On<2>);
        engine::Methods::Add<Recorder>("LiftAniStart", &Recorder::On<3>);
        engine::Methods::Add<Recorder>("AnimFinish", &Recorder::On<4>);
        engine::Methods::Add<Recorder>("SelfDestroy", &Recorder::On<5>);
    }
};

// Stands in for the render side's sprite renderer.
class FakeSprite : public engine::ComponentT<FakeSprite>, public engine::IAnimatable {
public:
    std::string sprite = "none";
    float alpha = 1;
    bool SetAnimatedProperty(std::string_view p, const engine::AnimValue& v) override {
        if (p == "sprite") sprite = std::get<std::string>(v);
        else if (p == "alpha" || p == "color.a") alpha = engine::AnimFloat(v);
        else return false;
        return true;
    }
    bool GetAnimatedProperty(std::string_view p, engine::AnimValue& out) const override {
        if (p == "sprite") out = sprite;
        else if (p == "alpha" || p == "color.a") out = alpha;
        else return false;
        return true;
    }
};

inline std::shared_ptr<engine::AnimatorController> Controller(const char* text) {
    return engine::AnimatorController::FromJson(nlohmann::json::parse(text));
}

}  // namespace animtest
