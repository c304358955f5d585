// Decorative life in a scene: after a start wait, fires the trigger "Play" on one
// animator of its list, chosen at random, then waits a random whole number of seconds
// before the next, for as long as its object lives.
#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

namespace game {

struct RandomAnimation {
    engine::Ref<engine::Animator> animator;
    float speed = 1;
};

class PlayRandomAnimation : public engine::ComponentT<PlayRandomAnimation> {
public:
    std::vector<RandomAnimation> animatorList;
    int minRandomTime = 0;  // seconds; the wait is drawn in [min, max)
    int maxRandomTime = 0;
    int startWaitTime = 5;

    // Fires "Play" on one entry chosen uniformly.
    void PlayAni();

    void Start() override;
    void OnCloned(engine::CloneContext& ctx) override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine PlayLoop();
};

}  // namespace game
