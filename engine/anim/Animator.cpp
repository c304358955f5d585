/*
 * Runs the controller's layers of states: advances their times, takes transitions, fires clip
 * events and writes poses. Update steps the layers through StepLayer, then ApplyPose writes the
 * resulting clips. The controller is shared and read-only; params_ and layers_ belong to this
 * animator and are indexed like the controller's parameters and layers, so ResetRuntime rebuilds
 * them when the controller changes. Event handlers may call Play, Rebind or SetController, or end
 * the component, so stepping checks serial_ and its self reference after each event.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <limits>

#include "engine/core/Debug.h"

namespace engine {

Animator::Animator(const Animator& o)
    : ComponentT<Animator, AnimatedComponent>(o), keepStateOnDisable(o.keepStateOnDisable),
      controller_(o.controller_), speed_(o.speed_) {
    ResetRuntime();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    binding_.Clear();
    ResetRuntime();
}

void Animator::ResetRuntime() {
    params_.clear();
    layers_.clear();
    // Tells a StepLayer in progress that its state and its references into layers_ are stale.
    ++serial_;
    if (!controller_) return;
    for (auto& p : controller_->parameters) params_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (auto& l : controller_->layers) layers_.push_back({l.defaultState, 0.0});
}

void Animator::OnAnimEnable() {
    // wasDisabled_ is still false on the first enable, so parameters and states set before it
    // survive.
    if (wasDisabled_ && !keepStateOnDisable) ResetRuntime();
    wasDisabled_ = false;
}

void Animator::WarnOnce(const std::string& text) const {
    if (warned_.insert(text).second) Debug::LogWarning(text);
}

int Animator::Param(const std::string& name, AnimatorParameterType type) const {
    int i = controller_ ? controller_->FindParameter(name) : -1;
    // A parameter of another type counts as missing: SetBool on a trigger warns and changes
    // nothing, and a getter returns false or 0.
    if (i < 0 || controller_->parameters[static_cast<size_t>(i)].type != type) {
        WarnOnce("Animator on '" + this->name() + "': parameter '" + name + "' does not exist.");
        return -1;
    }
    return i;
}

void Animator::SetTrigger(const std::string& n) {
    if (int i = Param(n, AnimatorParameterType::Trigger); i >= 0) params_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(const std::string& n) {
    if (int i = Param(n, AnimatorParameterType::Trigger); i >= 0) params_[static_cast<size_t>(i)].b = false;
}
void Animator::SetBool(const std::string& n, bool v) {
    if (int i = Param(n, AnimatorParameterType::Bool); i >= 0) params_[static_cast<size_t>(i)].b = v;
}
bool Animator::GetBool(const std::string& n) const {
    int i = Param(n, AnimatorParameterType::Bool);
    return i >= 0 && params_[static_cast<size_t>(i)].b;
}
void Animator::SetFloat(const std::string& n, float v) {
    if (int i = Param(n, AnimatorParameterType::Float); i >= 0) params_[static_cast<size_t>(i)].f = v;
}
float Animator::GetFloat(const std::string& n) const {
    int i = Param(n, AnimatorParameterType::Float);
    return i >= 0 ? params_[static_cast<size_t>(i)].f : 0.f;
}
void Animator::SetInteger(const std::string& n, int v) {
    if (int i = Param(n, AnimatorParameterType::Int); i >= 0) params_[static_cast<size_t>(i)].i = v;
}
int Animator::GetInteger(const std::string& n) const {
    int i = Param(n, AnimatorParameterType::Int);
    return i >= 0 ? params_[static_cast<size_t>(i)].i : 0;
}

void Animator::Play(const std::string& state, int layer, std::optional<float> normalizedTime) {
    if (!controller_) {
        WarnOnce("Animator on '" + name() + "' has no controller: cannot play '" + state + "'");
        return;
    }
    int first = layer < 0 ? 0 : layer, last = layer < 0 ? layerCount() - 1 : layer;
    for (int l = first; l <= last; ++l) {
        int s = controller_->FindState(l, state);
        if (s < 0) continue;
        LayerState& rt = layers_[static_cast<size_t>(l)];
        // Returning before serial_ changes means that asking again for the state already playing
        // neither restarts it nor interrupts a step in progress.
        if (!normalizedTime && rt.state == s) return;
        rt.state = s;
        const AnimatorState& st = controller_->layers[static_cast<size_t>(l)].states[static_cast<size_t>(s)];
        rt.time = static_cast<double>(normalizedTime.value_or(0.f)) * st.length();
        ++serial_;
        return;
    }
    WarnOnce("Animator on '" + name() + "': state '" + state + "' could not be found");
}

void Animator::Rebind() {
    // Comes before Clear, since the binding is what restores the earlier values.
    if (gameObject()) binding_.RestoreDefaults(*gameObject());
    binding_.Clear();
    ResetRuntime();
}

int Animator::layerCount() const { return controller_ ? static_cast<int>(controller_->layers.size()) : 0; }

bool Animator::HasState(int layer, const std::string& state) const {
    return controller_ && controller_->FindState(layer, state) >= 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= layerCount()) return info;
    const AnimatorLayer& l = controller_->layers[static_cast<size_t>(layer)];
    const LayerState& rt = layers_[static_cast<size_t>(layer)];
    const AnimatorState& s = l.states[static_cast<size_t>(rt.state)];
    info.name = s.name;
    info.layerName = l.name;
    info.length = s.length();
    // 3 seconds into a 2 second clip gives 1.5. A state of zero length reports 1, which avoids
    // dividing by zero.
    info.normalizedTime = info.length > 0 ? static_cast<float>(rt.time / info.length) : 1.f;
    info.speed = static_cast<float>(StateRate(s));
    info.loop = s.loop;
    return info;
}

const AnimationClip* Animator::GetCurrentClip(int layer) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return nullptr;
    const LayerState& rt = layers_[static_cast<size_t>(layer)];
    return controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(rt.state)].clip.get();
}

float Animator::GetCurrentClipLength(int layer) const {
    const AnimationClip* c = GetCurrentClip(layer);
    return c ? c->length : 0.f;
}

// State speed times its speed parameter, if it has one; the animator's own speed_ is applied
// earlier, in Update. A negative product becomes 0, so time does not run backwards.
double Animator::StateRate(const AnimatorState& s) const {
    double r = s.speed;
    if (s.speedParameter >= 0) r *= params_[static_cast<size_t>(s.speedParameter)].f;
    return r > 0 ? r : 0;
}

// Conditions are joined by AND. An empty list holds, which lets a transition depend on its exit
// time alone.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (auto& c : t.conditions) {
        const struct Param& p = params_[static_cast<size_t>(c.parameter)];
        auto type = controller_->parameters[static_cast<size_t>(c.parameter)].type;
        float v = type == AnimatorParameterType::Float ? p.f : static_cast<float>(p.i);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = p.b; break;
            case AnimatorConditionMode::IfNot: ok = !p.b; break;
            case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
            case AnimatorConditionMode::Less: ok = v < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = p.i == static_cast<int>(c.threshold); break;
            case AnimatorConditionMode::NotEqual: ok = p.i != static_cast<int>(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears only the triggers this transition tested. Parameters are shared between layers, so a
// trigger used by layer 0 is already gone when layer 1 steps in the same frame.
void Animator::Consume(const AnimatorTransition& t) {
    for (auto& c : t.conditions)
        if (controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            params_[static_cast<size_t>(c.parameter)].b = false;
}

namespace {
// The first moment in [t0, t1] at which the exit time of `s` allows leaving; NaN if none.
double ExitMoment(const AnimatorState& s, float exitTime, double t0, double t1) {
    double len = s.length();
    double at = t0;
    if (len > 0) {
        // Without looping, or with an exit time of 1 or more, the moment counts from the state's
        // start: 1.5 on a 2 second loop means 3 seconds. Once that has passed, the state can be
        // left at once.
        if (!s.loop || exitTime >= 1) {
            at = std::max(t0, static_cast<double>(exitTime) * len);
        } else {
            // On a loop, an exit time below 1 recurs in each pass. With length 2 and exit time
            // 0.75, t0 = 3 is halfway through a pass, so the moment is 3.5; t0 = 3.8 is past the
            // mark and leaves at once.
            double n = t0 / len, k = std::floor(n);
            at = n - k >= exitTime ? t0 : (k + exitTime) * len;
        }
    }
    return at <= t1 ? at : std::numeric_limits<double>::quiet_NaN();
}
}  // namespace

bool Animator::StepLayer(int li, double dt, const Ref<Component>& self) {
    const AnimatorLayer& layer = controller_->layers[static_cast<size_t>(li)];
    const uint64_t serial = serial_;
    double remaining = dt;
    // The cap keeps transitions that lead back to each other from looping forever; time left after
    // the eighth hop is dropped.
    for (int hop = 0; hop < 8; ++hop) {
        LayerState& rt = layers_[static_cast<size_t>(li)];
        const AnimatorState& s = layer.states[static_cast<size_t>(rt.state)];
        double rate = StateRate(s);
        double t0 = rt.time, t1 = t0 + remaining * rate;

        const AnimatorTransition* best = nullptr;
        double bestAt = std::numeric_limits<double>::infinity();
        auto consider = [&](const AnimatorTransition& t, bool any) {
            // Without this skip, an any-state transition whose condition stays true would keep
            // re-entering its own target.
            if (any && t.to == rt.state && !t.canTransitionToSelf) return;
            if (!ConditionsHold(t)) return;
            double at = t.hasExitTime ? ExitMoment(s, t.exitTime, t0, t1) : t0;
            // The earliest moment wins, and on a tie the transition considered first. One without
            // an exit time sits at t0, so a later entry cannot displace it.
            if (!std::isnan(at) && at < bestAt) {
                best = &t;
                bestAt = at;
            }
        };
        for (auto& t : layer.anyState) consider(t, true);
        for (auto& t : s.transitions) consider(t, false);

        double end = best ? bestAt : t1;
        bool stopped = false;
        if (s.clip && !s.clip->events.empty()) {
            ForEachClipEvent(*s.clip, s.loop, t0, end, best != nullptr, [&](const AnimationEvent& e, double at) {
                // Set before the call so the handler sees the event's own time, and so a Play made
                // there is not overwritten.
                rt.time = at;
                DispatchAnimationEvent(*gameObject(), e, eventWarned_);
                stopped = !self || !isActiveAndEnabled() || serial_ != serial;
                return !stopped;
            });
        }
        // After a mere state change this returns true: the rest of this layer's frame time is
        // dropped, but the following layers still step and the new state's pose is written this
        // frame.
        if (stopped) return self && isActiveAndEnabled();
        if (!best) {
            layers_[static_cast<size_t>(li)].time = t1;
            return true;
        }
        // The state left shows its pose at the moment it ends.
        if (s.clip && !s.clip->curves.empty())
            binding_.Apply(*gameObject(), *s.clip, WrapClipTime(bestAt, s.clip->length, s.loop));
        if (!self || !isActiveAndEnabled()) return false;
        // Done before the next hop, or the same trigger could also fire a transition of the new
        // state.
        Consume(*best);
        // Converts the state time used back to frame time: at rate 2, going from 1.0 to 1.4 uses
        // 0.2 of 0.5 seconds and leaves 0.3. At rate 0 no time was used.
        remaining = rate > 0 ? std::max(0.0, remaining - (bestAt - t0) / rate) : remaining;
        LayerState& now = layers_[static_cast<size_t>(li)];
        now.state = best->to;
        now.time = static_cast<double>(best->offset) * layer.states[static_cast<size_t>(best->to)].length();
    }
    return true;
}

// Layers are written in index order, so where two drive the same property the later one stays.
void Animator::ApplyPose() {
    Ref<Component> self(this);
    for (int li = 0; li < layerCount(); ++li) {
        if (!self || !gameObject()) return;
        const LayerState& rt = layers_[static_cast<size_t>(li)];
        const AnimatorState& s = controller_->layers[static_cast<size_t>(li)].states[static_cast<size_t>(rt.state)];
        if (s.clip) binding_.Apply(*gameObject(), *s.clip, WrapClipTime(rt.time, s.clip->length, s.loop));
    }
}

void Animator::Update(float dt) {
    if (!controller_ || !gameObject()) return;
    auto keep = controller_;  // an event may replace the controller
    Ref<Component> self(this);
    double step = static_cast<double>(dt) * speed_;
    // A zero step still runs the layers, so transitions without an exit time can fire while time
    // stands still.
    if (step < 0) step = 0;
    for (int li = 0; li < layerCount(); ++li)
        if (!StepLayer(li, step, self)) return;
    ApplyPose();
}

}  // namespace engine
