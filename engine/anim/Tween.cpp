/*
 * Runs timed changes of vectors, component properties and plain floats. The factory methods
 * capture start and end values in a shared state, and Launch puts it in one global list. StepAll
 * advances that list, applies eased values and passes tweens that reach their end to Finish. A
 * Tween handle shares the same state, so Kill only has to mark it done; the next StepAll removes
 * it from the list.
 */
#include "engine/anim/Tween.h"

#include <cmath>
#include <vector>

#include "engine/anim/Animatable.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// The ends are returned exactly, free of rounding from cos or pow. The InOut curves join two
// halves at 0.5: InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75.
float EaseValue(Ease ease, float u) {
    constexpr float pi = 3.14159265358979f;
    if (u <= 0) return 0;
    if (u >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return u;
        case Ease::InSine: return 1 - std::cos(u * pi / 2);
        case Ease::OutSine: return std::sin(u * pi / 2);
        case Ease::InOutSine: return -(std::cos(pi * u) - 1) / 2;
        case Ease::InQuad: return u * u;
        case Ease::OutQuad: return 1 - (1 - u) * (1 - u);
        case Ease::InOutQuad: return u < 0.5f ? 2 * u * u : 1 - std::pow(-2 * u + 2, 2.f) / 2;
        case Ease::InCubic: return u * u * u;
        case Ease::OutCubic: return 1 - std::pow(1 - u, 3.f);
        case Ease::InOutCubic: return u < 0.5f ? 4 * u * u * u : 1 - std::pow(-2 * u + 2, 3.f) / 2;
    }
    return u;
}

namespace detail {
struct TweenState {
    std::shared_ptr<LifeToken> life;   // the target's; null when there is none
    const Object* target = nullptr;    // for Kill by target (identity only)
    const Object* targetObject = nullptr;  // the game object of a transform target
    // With `end` set, the function writes the exact target value and ignores the eased fraction.
    // An empty function marks a tween that found nothing to act on.
    std::function<void(float eased, bool end)> apply;
    std::function<void()> onComplete;
    float duration = 0;
    double elapsed = 0;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool done = false;
};
}  // namespace detail

namespace {
std::vector<std::shared_ptr<detail::TweenState>>& List() {
    // The list is never destroyed, so code that runs during static destruction can still reach it.
    static auto* l = new std::vector<std::shared_ptr<detail::TweenState>>();
    return *l;
}

void Finish(detail::TweenState& s, bool runComplete) {
    if (s.done) return;
    // Marked done before the callbacks run, so a Kill from inside them does nothing and completion
    // can't run twice.
    s.done = true;
    // When the target has died, neither the final value nor the completion callback runs.
    if (s.life && !s.life->alive) return;
    detail::Guard("tween", [&] { s.apply(1.f, true); });
    if (runComplete && s.onComplete) detail::Guard("tween complete", s.onComplete);
}

template <class Get, class Set>
std::shared_ptr<detail::TweenState> VectorTween(Transform* t, Vector3 to, float duration, Ease ease, Get get, Set set) {
    auto s = std::make_shared<detail::TweenState>();
    if (!t) return s;
    Ref<Transform> ref(t);
    // The start value is read when the tween is created, not at its first step, so later changes
    // to the transform don't shift the path.
    Vector3 from = (t->*get)();
    s->life = t->LifeHandle();
    s->target = t;
    s->targetObject = t->gameObject();
    s->duration = duration;
    s->ease = ease;
    s->apply = [ref, from, to, set](float e, bool end) {
        if (Transform* tr = ref.get()) (tr->*set)(end ? to : Vector3::Lerp(from, to, e));
    };
    return s;
}
}  // namespace

Tween Tween::LocalMove(Transform* target, Vector3 to, float duration, Ease ease) {
    return Launch(VectorTween(target, to, duration, ease, &Transform::localPosition, &Transform::SetLocalPosition));
}

Tween Tween::Scale(Transform* target, Vector3 to, float duration, Ease ease) {
    return Launch(VectorTween(target, to, duration, ease, &Transform::localScale, &Transform::SetLocalScale));
}

Tween Tween::Property(GameObject* target, const std::string& property, float to, float duration, Ease ease) {
    auto s = std::make_shared<detail::TweenState>();
    if (!target) return Launch(s);
    for (auto& c : target->components()) {
        auto* a = dynamic_cast<IAnimatable*>(c.get());
        AnimValue v;
        // A component has to be able to read the property, since its present value is the start of
        // the tween.
        if (!a || !a->GetAnimatedProperty(property, v)) continue;
        Ref<Component> ref(c.get());
        float from = AnimFloat(v);
        s->life = c->LifeHandle();
        s->target = c.get();
        s->targetObject = target;
        s->duration = duration;
        s->ease = ease;
        s->apply = [ref, a, property, from, to](float e, bool end) {
            // The raw pointer `a` belongs to the component behind `ref`, so it may be used only
            // while that Ref is alive.
            if (ref) a->SetAnimatedProperty(property, end ? to : from + (to - from) * e);
        };
        return Launch(s);
    }
    Debug::LogWarning("Tween: '" + target->name() + "' has no animatable property '" + property + "'");
    return Launch(s);
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> setter, Ease ease,
                   const Object* owner) {
    auto s = std::make_shared<detail::TweenState>();
    // Without an owner there is no life token, and the tween runs until it ends or is killed
    // through its handle.
    if (owner) s->life = owner->LifeHandle();
    s->target = owner;
    s->duration = duration;
    s->ease = ease;
    s->apply = [setter = std::move(setter), from, to](float e, bool end) { setter(end ? to : from + (to - from) * e); };
    return Launch(s);
}

// Set after launch, which works because launching doesn't step the tween. On a tween that is
// already done, the function is stored but not run.
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (s_) s_->onComplete = std::move(fn);
    return *this;
}

// A state without an apply function is marked done and not listed, so callers get a usable,
// inactive handle instead of an error.
Tween Tween::Launch(std::shared_ptr<detail::TweenState> s) {
    if (s->apply && !s->done) {
        List().push_back(s);
        AnimationSystem::EnsureHook();
    } else {
        s->done = true;
    }
    return Tween(std::move(s));
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (s_) s_->unscaled = unscaled;
    return *this;
}

// A dead target makes the tween inactive at once, even before StepAll has marked it done.
bool Tween::IsActive() const { return s_ && !s_->done && (!s_->life || s_->life->alive); }

void Tween::Kill(bool complete) {
    if (!s_ || s_->done) return;
    if (complete) Finish(*s_, true);
    s_->done = true;
}

int Tweens::Kill(const Object* target, bool complete) {
    int n = 0;
    // Completion callbacks may launch tweens and so reallocate the list, hence the loop over a
    // copy. A null target matches nothing, which spares tweens without an owner.
    for (auto& s : std::vector(List()))
        if (!s->done && target && (s->target == target || s->targetObject == target)) {
            if (complete) Finish(*s, true);
            s->done = true;
            ++n;
        }
    return n;
}

int Tweens::activeCount() {
    int n = 0;
    // Killed tweens and those with dead targets may still be listed until the next StepAll, so the
    // list size would count too many.
    for (auto& s : List()) n += !s->done && (!s->life || s->life->alive);
    return n;
}

void Tweens::StepAll() {
    auto running = List();  // tweens started by a completion run from the next frame
    for (auto& s : running) {
        if (s->done) continue;
        if (s->life && !s->life->alive) {
            s->done = true;
            continue;
        }
        s->elapsed += s->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        // A duration of 0 or less ends the tween in its first step. With duration 0.5 and 0.25 s
        // elapsed, u is 0.5, which OutQuad turns into 0.75.
        float u = s->duration > 0 ? static_cast<float>(s->elapsed / s->duration) : 1.f;
        if (u >= 1) {
            Finish(*s, true);
            continue;
        }
        detail::Guard("tween", [&] { s->apply(EaseValue(s->ease, u), false); });
    }
    auto& l = List();
    // Erases from the live list rather than the copy, so tweens added during this step are kept.
    std::erase_if(l, [](const std::shared_ptr<detail::TweenState>& s) { return s->done; });
}

}  // namespace engine
