// The title scene's two closing animations as timed sequences: the first-run opening
// and the ordinary transition. Shown, a sequence runs for `duration` seconds of game
// time and then fires its end event by name on the components of its object (the
// scene loaders listen: "AnimFinish" after the opening, "OpenMainScence" after the
// transition). When no component answers the event, the sequence loads the main
// scene itself, so the title never stays stuck at the end of an animation.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

class TitleTransition : public engine::ComponentT<TitleTransition> {
public:
    static constexpr const char* kMainScene = "Main";

    float duration = 1.0f;
    std::string endEvent;

    void OnEnable() override;
    bool WantsUpdate() const override { return false; }

    // The end of the sequence (also callable at once).
    void Finish();

private:
    engine::Routine Play();
};

}  // namespace game
