// Tweens: move a transform's local position (or scale, or an alpha, or any float)
// to a target in a given time along an easing curve. A tween ends exactly at its
// target, can be killed, and dies quietly with its target object.
//
//   auto t = engine::Tween::LocalMove(item->transform(), cell, 0.1f, engine::Ease::InOutSine);
//   t.OnComplete([] { ... });
//   t.Kill();  // stops where it is
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

enum class Ease { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic };

// The eased fraction for a time fraction u in [0, 1].
float EaseValue(Ease ease, float u);

namespace detail {
struct TweenState;
}

// Handle of a running tween (copies share it).
class Tween {
public:
    Tween() = default;
    static Tween LocalMove(Transform* target, Vector3 to, float duration, Ease ease = Ease::OutQuad);
    static Tween Scale(Transform* target, Vector3 to, float duration, Ease ease = Ease::OutQuad);
    // Tweens the float property of the first IAnimatable component on `target` that has it.
    static Tween Property(GameObject* target, const std::string& property, float to, float duration,
                          Ease ease = Ease::OutQuad);
    static Tween Fade(GameObject* target, float toAlpha, float duration, Ease ease = Ease::OutQuad) {
        return Property(target, "alpha", toAlpha, duration, ease);
    }
    // A float from `from` to `to`; `owner` (optional) ends the tween when it dies.
    static Tween Float(float from, float to, float duration, std::function<void(float)> setter,
                       Ease ease = Ease::OutQuad, const Object* owner = nullptr);

    Tween& OnComplete(std::function<void()> fn);
    Tween& SetUnscaled(bool unscaled = true);  // real frame time instead of scaled
    bool IsActive() const;
    // Stops the tween; with `complete` it jumps to the target and runs OnComplete.
    void Kill(bool complete = false);

private:
    explicit Tween(std::shared_ptr<detail::TweenState> s) : s_(std::move(s)) {}
    // Lists a new tween with the running ones (from the next animation frame on).
    static Tween Launch(std::shared_ptr<detail::TweenState> s);
    std::shared_ptr<detail::TweenState> s_;
};

class Tweens {
public:
    // Kills every tween on `target` (its transform counts too); returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int activeCount();
    static void StepAll();  // the animation system calls this once a frame
};

}  // namespace engine
