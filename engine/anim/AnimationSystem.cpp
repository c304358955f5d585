/*
 * Keeps the list of enabled animated components and steps them from a frame hook. Each component
 * stores its own slot index, so leaving the list on disable or destruction needs no search.
 * Removal only blanks the slot, which keeps the other indexes valid while a step runs; Step closes
 * the gaps after its loop.
 */
#include "engine/anim/AnimationSystem.h"

#include <vector>

#include "engine/anim/PhaseHook.h"
#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
struct Registry {
    std::vector<AnimatedComponent*> items;
    bool compact = false;
};
Registry& R() {
    // Never freed, so a component destroyed during process exit can still remove itself.
    static auto* r = new Registry();
    return *r;
}
LazyPhaseHook& Hook() {
    static auto* h = new LazyPhaseHook(Phase::Animate, [] { AnimationSystem::Step(); });
    return *h;
}
}  // namespace

void AnimatedComponent::OnEnable() {
    AnimationSystem::Add(this);
    OnAnimEnable();
}
void AnimatedComponent::OnDisable() {
    AnimationSystem::Remove(this);
    OnAnimDisable();
}
AnimatedComponent::~AnimatedComponent() { AnimationSystem::Remove(this); }

float AnimatedComponent::FrameDelta() const {
    return updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
}

void AnimationSystem::EnsureHook() { Hook().Ensure(); }

void AnimationSystem::Add(AnimatedComponent* c) {
    EnsureHook();
    if (c->animIndex_ != static_cast<size_t>(-1)) return;
    c->animIndex_ = R().items.size();
    R().items.push_back(c);
}

void AnimationSystem::Remove(AnimatedComponent* c) {
    auto& r = R();
    size_t i = c->animIndex_;
    // Already off the list, as when the destructor follows OnDisable.
    if (i == static_cast<size_t>(-1)) return;
    if (i < r.items.size() && r.items[i] == c) r.items[i] = nullptr;
    c->animIndex_ = static_cast<size_t>(-1);
    r.compact = true;
}

void AnimationSystem::Step() {
    Tweens::StepAll();
    auto& r = R();
    // The count is fixed here: a component enabled during the loop is appended past n and waits
    // for the next frame.
    size_t n = r.items.size();
    for (size_t i = 0; i < n; ++i) {
        AnimatedComponent* c = r.items[i];
        if (!c || !c->isActiveAndEnabled()) continue;
        detail::Guard("animation", [c] { c->AnimateStep(c->FrameDelta()); });
    }
    if (!r.compact) return;
    std::vector<AnimatedComponent*> next;
    for (AnimatedComponent* c : r.items)
        if (c) {
            // The stored index must follow the move, or a later Remove would miss its slot.
            c->animIndex_ = next.size();
            next.push_back(c);
        }
    r.items.swap(next);
    r.compact = false;
}

}  // namespace engine
