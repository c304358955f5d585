// The animator component: runs an AnimatorController's state machine on its
// object, writes the current clips' values and fires their events by name.
//
// Per frame (Phase::Animate), for each layer: the state's time advances by the
// frame time × animator speed × state speed; the first transition whose conditions
// hold fires (any-state transitions first, then the state's own, list order); a
// transition with an exit time fires at the moment the state reaches it, and the
// rest of the frame time carries on in the next state, so events fire at their
// exact clip times. Events between the old and the new time fire in time order;
// an event at the moment a state is left still fires, and the state left writes
// its values at that moment. Up to 8 transitions chain in one frame. Parameters
// changed by an event count from the next frame on. Values not animated by the
// current state keep what was last written.
#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBinding.h"

namespace engine {

// What a layer is playing now.
struct AnimatorStateInfo {
    std::string name;       // state name
    std::string layerName;
    float normalizedTime = 0;  // state time / length; grows past 1 (loops counted), negative before the start
    float length = 0;          // clip length in seconds
    float speed = 1;           // state speed (with its speed parameter)
    bool loop = false;
    // True for the state name or "Layer.State".
    bool IsName(const std::string& n) const { return n == name || n == layerName + "." + name; }
};

class Animator : public ComponentT<Animator, AnimatedComponent> {
public:
    Animator() = default;
    Animator(const Animator& o);  // settings only: the state and the clip binding are rebuilt for the copy's objects

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Playback speed of the whole animator (1 = normal; below 0 counts as 0: no reverse play).
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }
    // Keep the state when the object is deactivated (else it restarts from the default states).
    bool keepStateOnDisable = false;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool v);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float v);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int v);
    int GetInteger(const std::string& name) const;

    // Jumps to a state. layer -1: the first layer that has the state. Without a
    // normalized time, a state already playing keeps its time and another starts at 0;
    // a negative time starts that far before the clip (a looping clip shows its tail).
    void Play(const std::string& state, int layer = -1, std::optional<float> normalizedTime = std::nullopt);
    // Back to the default states and parameter values; animated properties get the
    // values they had before this animator first wrote them.
    void Rebind();

    int layerCount() const;
    bool HasState(int layer, const std::string& state) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    const AnimationClip* GetCurrentClip(int layer = 0) const;
    float GetCurrentClipLength(int layer = 0) const;

    // Advances by `dt` seconds (before the animator speed); the animation system calls it.
    void Update(float dt);
    void AnimateStep(float dt) override { Update(dt); }

protected:
    void OnAnimEnable() override;
    void OnAnimDisable() override { wasDisabled_ = true; }

private:
    struct Param {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        int state = 0;
        double time = 0;  // seconds on the state's timeline
    };
    void ResetRuntime();
    int Param(const std::string& name, AnimatorParameterType type) const;
    double StateRate(const AnimatorState& s) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Consume(const AnimatorTransition& t);
    // Steps one layer; false when the animator stopped existing or running meanwhile.
    bool StepLayer(int layer, double dt, const Ref<Component>& self);
    void ApplyPose();
    void WarnOnce(const std::string& text) const;

    std::shared_ptr<const AnimatorController> controller_;
    float speed_ = 1;
    std::vector<struct Param> params_;
    std::vector<LayerState> layers_;
    ClipBinding binding_;
    uint64_t serial_ = 0;  // changes when Play/Rebind replace the state
    bool wasDisabled_ = false;
    mutable std::set<std::string> warned_;
    std::set<std::string> eventWarned_;
};

}  // namespace engine
