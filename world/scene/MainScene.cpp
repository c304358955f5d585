#include "world/scene/MainScene.h"

#include "engine/core/Scene.h"
#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/UI.h"
#include "world/camp/HUD.h"
#include "world/camp/SceneTransitions.h"
#include "world/scene/FishingStage.h"
#include "world/scene/HudBuilder.h"
#include "world/scene/UiRoot.h"

namespace game::scene {
namespace {
// The HUD binds its controls when it is shown: its fields are set while the root sleeps.
void AttachHud(const HudView& v) {
    engine::GameObject* root = v.root;
    bool wasActive = root->activeSelf();
    root->SetActive(false);
    HUD* h = root->AddComponent<HUD>();
    h->btnCollection = v.btnCollection;
    h->btnFishBasket = v.btnFishBasket;
    h->btnToolbox = v.btnToolbox;
    h->btnCampsite = v.btnCampsite;
    h->btnCloseCampsite = v.btnCloseCampsite;
    h->btnFishTank = v.btnFishTank;
    h->btnClock = v.btnClock;
    h->btnHide = v.btnHide;
    h->showHideBtnArea = v.showHideBtnArea;
    h->btnSetting = v.btnSetting;
    h->btnDesktopPet = v.btnDesktopPet;
    h->btnUpgrade = v.btnUpgrade;
    h->btnChat = v.btnChat;
    h->btnStore = v.btnStore;
    h->btnAddBat = v.btnAddBat;
    h->storeText = v.storeText;
    h->showText = v.showText;
    h->fishCountText = v.fishCountText;
    h->moneyText = v.moneyText;
    h->diamondText = v.diamondText;
    h->weatherImage = v.weatherImage;
    h->baitText = v.baitText;
    h->catalogText = v.catalogText;
    h->clockAnim = v.clockAnim;
    h->fishForecast = v.fishForecast;
    h->transitionCar = v.transitionCar;
    h->transitionFast = v.transitionFast;
    h->version = v.version;
    h->sprinkleBaitInfo = v.sprinkleBaitInfo;
    h->m_spinkleTimeRoot = v.spinkleTimeRoot;
    h->spinkleTime = v.spinkleTime;
    h->remainSpinkle = v.remainSpinkle;
    root->SetActive(wasActive);
}
}  // namespace

void BuildMainScene(engine::Scene&) {
    UiRoot ui = BuildUiRoot();
    HudView hud = BuildHud(ui.ui->transform());
    FishingStage stage = BuildFishingStage(hud.clockTime, ui.ui);
    AttachHud(hud);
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
