/*
 * Assembles the object tree in code and hands each component the pointers it needs. The root stays
 * inactive while the cat, its slots and the controller are attached and wired, then one activation
 * starts them all. The returned rig holds plain pointers to objects owned by the scene, so they
 * are valid only while those objects live.
 */
#include "world/fishing/FishingRig.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/core/Debug.h"
#include "world/fishing/CatAnimatorCtrl.h"
#include "world/fishing/FishInSceneAniCtrl.h"
#include "world/fishing/Game.h"
#include "world/fishing/SpriteView.h"

namespace game {

using engine::GameObject;

std::shared_ptr<const engine::AnimatorController> LoadAnimatorController(const char* address) {
    // Loads synchronously. A failure is logged but not thrown, so callers can receive null and
    // pass it on to SetController.
    engine::LoadResult loaded = engine::Catalogue::LoadNow(address);
    if (!loaded.ok) engine::Debug::LogError(std::string("动画控制器加载失败：") + address + " " + loaded.error);
    return loaded.asset.As<engine::AnimatorController>();
}

namespace {

GameObject* Child(const std::string& name, GameObject* parent, bool active = true) {
    GameObject* g = GameObject::Create(name, parent->transform());
    g->SetActive(active);
    return g;
}

// A decoration slot; the back and front ones have an animator of their own (off until worn).
SpriteView* DecorationSlot(const char* name, GameObject* cat, bool animated) {
    GameObject* g = Child(name, cat);
    // The animator starts disabled so that an empty slot plays nothing.
    if (animated) g->AddComponent<engine::Animator>()->SetEnabled(false);
    return g->AddComponent<SpriteView>();
}

void BuildCat(FishingRig& rig, std::shared_ptr<const engine::AnimatorController> controller) {
    GameObject* cat = rig.cat = Child("Cat", rig.root);
    cat->AddComponent<SpriteView>();
    rig.catAnim = cat->AddComponent<engine::Animator>();
    // A controller passed in wins; otherwise the default one is loaded here, which costs a
    // blocking load.
    rig.catAnim->SetController(controller ? std::move(controller) : LoadAnimatorController(kCatController));
    Child("CatTransition", cat)->AddComponent<SpriteView>();

    rig.container = Child("Fish", cat);
    // Inactive from the start, so no fish shows until something activates it; Glitter below is its
    // child and stays hidden with it.
    GameObject* fish = Child("FishImage", rig.container, false);
    rig.fishImage = fish->AddComponent<SpriteView>();
    fish->AddComponent<engine::Animator>()->SetController(LoadAnimatorController(kCatFishController));
    fish->AddComponent<FishInSceneAniCtrl>();
    rig.glitter = Child("Glitter", fish);

    rig.shine = Child("Shine", cat);
    for (int rarity = 1; rarity <= 6; ++rarity) Child("Shine" + std::to_string(rarity), rig.shine, false);
    rig.exclamation = Child("Exclamation", cat, false);
    // Index is rarity minus 3: rarity 3 lands in basketFx[0] and rarity 6 in basketFx[3]. The
    // wiring below relies on exactly these four entries in this order.
    for (int rarity = 3; rarity <= 6; ++rarity) rig.basketFx.push_back(Child("BasketFx" + std::to_string(rarity), cat, false));
    rig.decBack = DecorationSlot("DecBack", cat, true);
    rig.decFront = DecorationSlot("DecFront", cat, true);
    rig.decMiddle = DecorationSlot("DecMiddle", cat, false);
    rig.decBasket = DecorationSlot("DecBasket", cat, false);

    CatAnimatorCtrl* c = rig.ctrl = cat->AddComponent<CatAnimatorCtrl>();
    c->anim = rig.catAnim;
    c->fishImage = rig.fishImage;
    c->glitter = rig.glitter;
    c->Shine = rig.shine;
    c->exclamation = rig.exclamation;
    c->basketFx1 = rig.basketFx[0];
    c->basketFx2 = rig.basketFx[1];
    c->basketFx3 = rig.basketFx[2];
    c->basketFx4 = rig.basketFx[3];
    c->decBack = rig.decBack;
    c->decFront = rig.decFront;
    c->decMiddle = rig.decMiddle;
    c->decBasket = rig.decBasket;
}

}  // namespace

FishingRig BuildFishingRig(engine::Transform* parent, std::shared_ptr<const engine::AnimatorController> catController) {
    FishingRig rig;
    rig.root = GameObject::Create("Main", parent);
    rig.root->SetActive(false);  // wired first, woken together
    rig.spotContent = Child("SpotContent", rig.root);
    rig.campsite = Child("Campsite", rig.root, false);
    BuildCat(rig, std::move(catController));

    // Game::Awake can request the spot, and PlaceSpot returns early without spotContent, so these
    // fields must be filled before the root is activated.
    Game* game = rig.game = rig.root->AddComponent<Game>();
    game->spotContent = rig.spotContent->transform();
    game->campsite = rig.campsite;
    game->campsiteSky = rig.campsite->AddComponent<SpriteView>();
    // Created active, but hidden for as long as its parent, the camp, is inactive.
    game->campsiteScene = Child("CampScene", rig.campsite)->AddComponent<SpriteView>();
    rig.root->SetActive(true);
    return rig;
}

}  // namespace game
