/*
 * Sets the speed of the listed animators once at Start, then leaves a single endless coroutine to
 * draw an entry and trigger it between waits.
 */
#include "world/camp/PlayRandomAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/util/Random.h"

namespace game {

void PlayRandomAnimation::Start() {
    for (RandomAnimation& entry : animatorList)
        if (entry.animator) entry.animator->SetSpeed(entry.speed);
    // An empty list has nothing to play (and draws nothing from the shared generator).
    if (!animatorList.empty()) StartRoutine(PlayLoop());
}

engine::Routine PlayRandomAnimation::PlayLoop() {
    co_await engine::Seconds{static_cast<float>(startWaitTime)};
    while (true) {
        PlayAni();
        co_await engine::Seconds{static_cast<float>(engine::Random::Range(minRandomTime, maxRandomTime))};
    }
}

void PlayRandomAnimation::PlayAni() {
    if (animatorList.empty()) return;
    // Range excludes its upper bound, so a list of 3 gives 0, 1 or 2; an entry without an animator
    // simply uses up its turn.
    const int index = engine::Random::Range(0, static_cast<int>(animatorList.size()));
    if (auto& animator = animatorList[index].animator) animator->SetTrigger("Play");
}

void PlayRandomAnimation::OnCloned(engine::CloneContext& ctx) {
    for (RandomAnimation& entry : animatorList) ctx.Remap(entry.animator);
}

}  // namespace game
