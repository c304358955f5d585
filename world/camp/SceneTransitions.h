// The edges of the game scenes: the two title-scene components whose animations end
// by loading the main scene (OpeningAnim after the first-run opening sequence,
// SwitchingScenes after the ordinary transition) and the main scene's component that
// ends its opening animation and starts the first tutorial. Their entry points are
// animation events, called by name.
#pragma once
#include <functional>

#include "engine/core/Object.h"

namespace game {

// Loads the scene "Main" ("Assets/Scenes/Main" + the scene extension) in place of the
// title; `done(true)` once it is the active scene, `done(false)` when it failed (the
// title stays). The title's components are gone by the time a success is reported.
void LoadMainScene(std::function<void(bool ok)> done);

class OpeningAnim : public engine::ComponentT<OpeningAnim> {
public:
    // End of the first-run opening sequence.
    void AnimFinish();
    bool WantsUpdate() const override { return false; }
};

class SwitchingScenes : public engine::ComponentT<SwitchingScenes> {
public:
    // End of the title's transition: the music fades out over 3 s, then the main scene loads.
    void OpenMainScence();
    bool WantsUpdate() const override { return false; }
};

class MainSceneOpeningAnim : public engine::ComponentT<MainSceneOpeningAnim> {
public:
    // End of the main scene's opening animation: the first start is over, the object
    // hides, and the first tutorial (9801) opens unless it was completed.
    void AnimFinish();
    bool WantsUpdate() const override { return false; }
};

}  // namespace game
