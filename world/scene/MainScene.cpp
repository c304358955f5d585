#include "world/scene/MainScene.h"

#include "engine/core/Scene.h"
#include "engine/ui/UI.h"
#include "world/camp/SceneTransitions.h"
#include "world/scene/FishingStage.h"
#include "world/scene/HudBuilder.h"
#include "world/scene/UiRoot.h"

namespace game::scene {

void BuildMainScene(engine::Scene&) {
    UiRoot ui = BuildUiRoot();
    engine::Animator* clockTime = nullptr;
    BuildHud(ui.ui->transform(), clockTime);
    FishingStage stage = BuildFishingStage(clockTime, ui.ui);
    // PLACEHOLDER until the camp lands: Campsite on stage.camp.root with its lists.
    AddPopupLayers(ui);
    (void)stage;
    // The main scene's opening: at its end the first tutorial page opens (unless done).
    auto* opening = engine::GameObject::CreateWith<engine::RectTransform>("MainSceneOpeningAnim", ui.ui->transform())
                        ->AddComponent<MainSceneOpeningAnim>();
    engine::Ref<MainSceneOpeningAnim> ref(opening);
    opening->Invoke("AnimFinish", 1.0f, [ref] {
        if (auto* o = ref.get()) o->AnimFinish();
    });
}

}  // namespace game::scene
