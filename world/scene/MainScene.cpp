#include "world/scene/MainScene.h"

#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "world/scene/CampBuilder.h"
#include "world/scene/HudBuilder.h"
#include "world/scene/SceneKit.h"
#include "world/scene/UiRoot.h"

namespace game::scene {

using engine::GameObject;

void BuildMainScene(engine::Scene&) {
    UiRoot ui = BuildUiRoot();

    // The scene root: the object the screen fitting scales and moves.
    GameObject* root = GameObject::Create("Game");
    GameObject* spotContent = MakeNode("SpotContent", root->transform());
    // PLACEHOLDER until the fishing controller loads the spot templates into SpotContent.
    MakeSprite("Background", spotContent->transform(), "Assets/Images/Scenes/2001/spot_2001_noon.png", {}, 0);
    // PLACEHOLDER until the cat's rig of the fishing world lands.
    MakeSprite("Cat", root->transform(), "Assets/Images/Cat/cat_wait_1.png", PicturePoint(420, 610), 60);

    CampView camp = BuildCamp(root->transform());
    HudView hud = BuildHud(ui.ui->transform());
    AddPopupLayers(ui);
    (void)camp;
    (void)hud;
}

}  // namespace game::scene
