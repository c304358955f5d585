/*
 * Waits out `duration`, then calls the end event on the object's other components and loads the
 * main scene only if none answers.
 */
#include "world/title/TitleTransition.h"

#include "engine/assets/Catalogue.h"

namespace game {

void TitleTransition::OnEnable() { StartRoutine(Play()); }

engine::Routine TitleTransition::Play() {
    co_await engine::Seconds{duration};
    Finish();
}

void TitleTransition::Finish() {
    bool answered = false;
    // The loop goes on after an answer, so several components can react.
    for (const auto& component : gameObject()->components())
        if (component.get() != this && component->CallMethod(endEvent)) answered = true;
    if (answered) return;
    engine::Catalogue::LoadSceneAsync(engine::Catalogue::SceneAddress(kMainScene), nullptr);
}

}  // namespace game
