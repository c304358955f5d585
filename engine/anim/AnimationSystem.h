// Steps everything that animates, once a frame in Phase::Animate: first the
// tweens, then every enabled animated component (animators, legacy clip players,
// particle emitters) in the order they were enabled.
#pragma once
#include <cstddef>

#include "engine/core/Object.h"

namespace engine {

// Base of components stepped by the animation system.
class AnimatedComponent : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };
    // Normal: scaled frame time (stops while the time scale is 0); UnscaledTime: real frame time.
    UpdateMode updateMode = UpdateMode::Normal;

    void OnEnable() override;
    void OnDisable() override;
    ~AnimatedComponent() override;
    // One frame of animation; `dt` is the frame time in this component's update mode.
    virtual void AnimateStep(float dt) = 0;
    float FrameDelta() const;

protected:
    AnimatedComponent() = default;
    // Not the place in the animation system's list (animIndex_): the copy is listed when enabled.
    AnimatedComponent(const AnimatedComponent& o) : Component(o), updateMode(o.updateMode) {}
    virtual void OnAnimEnable() {}
    virtual void OnAnimDisable() {}

private:
    friend class AnimationSystem;
    size_t animIndex_ = static_cast<size_t>(-1);
};

class AnimationSystem {
public:
    static void Add(AnimatedComponent* c);
    static void Remove(AnimatedComponent* c);
    // Installs the frame hook in the running engine (done by Add and by tweens).
    static void EnsureHook();
    // One animation frame (the hook calls this).
    static void Step();
};

}  // namespace engine
