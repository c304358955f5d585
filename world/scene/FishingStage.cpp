/*
 * Puts the fishing scene together: it takes the rig, places the cat, basket and marks from the
 * layout, builds the camp under the rig's campsite object, and connects the parts to the Game, the
 * cat's controller and the Campsite. Fixed pictures go straight onto a SpriteRenderer through
 * Picture, while those that change are held by a SpriteView and shown through a SpriteViewDrawer.
 * Offsets around the cat are written in picture pixels with y pointing down, and CatLocal turns
 * them into cat units with y pointing up.
 */
#include "world/scene/FishingStage.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/config/ConfigData.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/config/Consts.h"
#include "framework/core/Main.h"
#include "world/camp/Campsite.h"
#include "world/fishing/CatAnimatorCtrl.h"
#include "world/fishing/ClickAreas.h"
#include "world/fishing/Game.h"
#include "world/fishing/SpriteView.h"
#include "world/scene/DayClips.h"
#include "world/scene/PointerRelay.h"
#include "world/scene/SceneClips.h"
#include "world/scene/SceneKit.h"
#include "world/scene/SpriteViewDrawer.h"

namespace game::scene {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using nlohmann::json;

namespace {
constexpr const char* kLayout = "Assets/Images/Scenes/layout.json";
constexpr int kFirstHat = Consts::FIRST_HAT;
// Drawing order around the cat (the spot draws below 50, the camp from 200).
constexpr int kBasketFxOrder = 54, kBasketOrder = 55, kDecBackOrder = 58, kShineOrder = 59, kCatOrder = 60,
              kDecMiddleOrder = 61, kDecFrontOrder = 62, kFishOrder = 64, kGlitterOrder = 65, kMarkOrder = 66;

// Local units of the cat: its pictures are cut at 100 pixels a unit, the cat object
// scales them to the scene, so one unit is 100 picture pixels.
Vector3 CatLocal(float dxPixels, float dyPixels) { return {dxPixels / 100.f, -dyPixels / 100.f, 0}; }

// Uses the renderer that is already there and adds one only when it is missing, so a second call
// replaces the picture.
void Picture(GameObject* g, const std::string& address, int order) {
    auto* sr = g->GetComponent<engine::SpriteRenderer>();
    if (!sr) sr = g->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::SpriteCache::Find(address);
    sr->orderInLayer = order;
}

// A box hit shape over a picture of w x h pixels standing on its bottom centre (cat units).
void HitBox(GameObject* g, float w, float h, bool standing) {
    // For the cat's 180 x 200 pixels the box is 1.8 x 2 units. Standing moves its centre up by 200
    // / 200 = 1 unit, half the height, which puts the lower edge on the object's origin; otherwise
    // the box is centred there.
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetSize({w / 100.f, h / 100.f});
    if (standing) box->SetOffset({0, h / 200.f});
    g->AddComponent<PointerRelay>();
}

// The basket's state machine: resting, bouncing when a fish lands ("Full"), and full.
std::shared_ptr<const engine::AnimatorController> BasketController() {
    // The lambda runs on the first call only; the controller is then shared by later callers.
    static const std::shared_ptr<const engine::AnimatorController> made = [] {
        // Pairs of seconds and vertical scale: up to 1.12 at 0.1 s and back to 1 at 0.25 s, the
        // length of the Bounce clip.
        const std::vector<std::pair<float, float>> bounce = {{0, 1}, {0.1f, 1.12f}, {0.25f, 1}};
        // Begins and ends at 1, so the looping state swells and sinks without a jump.
        const std::vector<std::pair<float, float>> bulge = {{0, 1}, {0.5f, 1.05f}, {1, 1}};
        json clips = {
            {"BasketDefault", {{"name", "BasketDefault"}, {"length", 1}, {"loop", true},
                               {"curves", json::array({Curve("", "localScale.y", {{0, 1}})})}}},
            {"Bounce", {{"name", "Bounce"}, {"length", 0.25},
                        {"curves", json::array({Curve("", "localScale.y", bounce)})}}},
            {"BasketFull", {{"name", "BasketFull"}, {"length", 1}, {"loop", true},
                            {"curves", json::array({Curve("", "localScale.y", bulge)})}}}};
        // "Full" starts the bounce from the resting state, and exitTime 1 lets the clip play to
        // its end before resting again. No transition leads into or out of BasketFull, so that
        // state has to be played by name.
        json controller = {
            {"name", "Basket"},
            {"parameters", json::array({{{"name", "Full"}, {"type", "trigger"}}})},
            {"clips", clips},
            {"layers", json::array({{{"name", "Base Layer"},
                                     {"default", "BasketDefault"},
                                     {"states", json::array({{{"name", "BasketDefault"}, {"clip", "BasketDefault"}},
                                                             {{"name", "Bounce"}, {"clip", "Bounce"}},
                                                             {{"name", "BasketFull"}, {"clip", "BasketFull"}}})},
                                     {"transitions", json::array({{{"from", "BasketDefault"}, {"to", "Bounce"},
                                                                   {"conditions", json::array({{{"parameter", "Full"}}})}},
                                                                  {{"from", "Bounce"}, {"to", "BasketDefault"},
                                                                   {"exitTime", 1}}})}}})}};
        return ControllerOf(controller, "Basket");
    }();
    return made;
}

// One material per hat id from 7150 up to the highest hat of the decoration table.
std::vector<std::string> HatMaterials() {
    // Starting at the first hat keeps the list at one entry or more, even when the table is absent
    // or holds no hats.
    int last = kFirstHat;
    // The table is asked for only after its name is found among the loaded data.
    if (ConfigDataBase::dataDic().count("Fg_catdec")) {
        if (auto table = Main::config()->Fg_catdec())
            for (const auto& row : table->list())
                if (row && row->type == 5) last = std::max(last, row->id);
    }
    // With 7153 as the highest hat there are 7153 - 7150 + 1 = 4 entries. Ids missing from the
    // table keep their place, so the index is the id less kFirstHat.
    std::vector<std::string> materials(static_cast<size_t>(last - kFirstHat + 1), "Default");
    return materials;
}

// Needs a filled rig, and sets st.basket on the way.
void PlaceCat(FishingStage& st) {
    FishingRig& rig = st.rig;
    json layout = LoadLayout(kLayout);
    // There are two fallbacks: a missing "cat" object becomes an empty one, and a missing number
    // in it the default, so the cat stands at 420, 610 without a layout entry.
    const float catX = layout.value("cat", json::object()).value("x", 420.f);
    const float catY = layout.value("cat", json::object()).value("y", 610.f);
    const float basketX = layout.value("basket", json::object()).value("x", 230.f);
    const float basketY = layout.value("basket", json::object()).value("y", 615.f);

    GameObject* cat = rig.cat;
    cat->transform()->SetLocalPosition(PicturePoint(catX, catY));
    // CatLocal divides by a fixed 100 and leaves the scene's scale out, because this scale
    // supplies it.
    cat->transform()->SetLocalScale({kSpriteScale, kSpriteScale, 1});
    SpriteViewDrawer::Attach(*cat, kCatOrder);
    // The transition picture shares the cat's drawing order, so it lies between the same
    // decorations.
    if (engine::Transform* t = cat->transform()->Find("CatTransition")) SpriteViewDrawer::Attach(*t->gameObject(), kCatOrder);
    // The cat must carry a SpriteView by now; this gives it a first picture before an animation
    // sets one.
    cat->GetComponent<SpriteView>()->SetSprite("Assets/Images/Cat/cat_wait_1.png");
    cat->AddComponent<CatArea>();
    HitBox(cat, 180, 200, true);

    // The fish leaves the cat's paws and lands in the basket (the fish clip's path).
    rig.container->transform()->SetLocalPosition(CatLocal(30, -100));
    SpriteViewDrawer::Attach(*rig.fishImage->gameObject(), kFishOrder);
    Picture(rig.glitter, "Assets/Images/Cat/glitter.png", kGlitterOrder);

    // The hook's shine on the water where the line goes in, one child per rarity.
    rig.shine->transform()->SetLocalPosition(CatLocal(140, 0));
    // Child 0 takes shine_1, child 1 shine_2 and so on, so the children must stand in the order of
    // the numbered pictures.
    for (int i = 0; i < rig.shine->transform()->childCount(); ++i)
        Picture(rig.shine->transform()->GetChild(i)->gameObject(),
                "Assets/Images/Cat/shine_" + std::to_string(i + 1) + ".png", kShineOrder);

    // The aid mark over the cat's head: a click starts the mini-game.
    rig.exclamation->transform()->SetLocalPosition(CatLocal(10, -230));
    Picture(rig.exclamation, "Assets/Images/Cat/exclamation.png", kMarkOrder);
    rig.exclamation->AddComponent<AidArea>();
    rig.exclamation->AddComponent<BtnAid>();
    // Not standing: the box, 0.64 units a side, is centred on the mark.
    HitBox(rig.exclamation, 64, 64, false);

    // The basket: its picture is the basket decoration slot.
    const Vector3 basketAt = CatLocal(basketX - catX, basketY - catY);
    GameObject* basket = st.basket = rig.decBasket->gameObject();
    // The offset is measured from the cat: with the fallback positions it is CatLocal(230 - 420,
    // 615 - 610) = (-1.9, -0.05), to the left and slightly lower.
    basket->transform()->SetLocalPosition(basketAt);
    SpriteViewDrawer::Attach(*basket, kBasketOrder);
    // The animator has to sit on the basket itself, since the curves of its controller have an
    // empty path and so act on the object that carries it.
    auto* basketAnim = basket->AddComponent<engine::Animator>();
    basketAnim->SetController(BasketController());
    rig.ctrl->basket = basketAnim;
    basket->AddComponent<BasketArea>();
    HitBox(basket, 160, 120, true);
    // Entry 0 takes basketFx_3, entry 1 basketFx_4 and so on. Each sits 60 pixels, or 0.6 units,
    // above the basket's origin and one drawing order behind it.
    for (size_t i = 0; i < rig.basketFx.size(); ++i) {
        rig.basketFx[i]->transform()->SetLocalPosition(basketAt + CatLocal(0, -60));
        Picture(rig.basketFx[i], "Assets/Images/Cat/basketFx_" + std::to_string(i + 3) + ".png", kBasketFxOrder);
    }

    // The decorations the cat wears share its frame.
    SpriteViewDrawer::Attach(*rig.decBack->gameObject(), kDecBackOrder);
    // With the cat at order 60, the back piece at 58 lies behind it and the middle and front
    // pieces at 61 and 62 before it, all below the fish at 64.
    SpriteViewDrawer::Attach(*rig.decMiddle->gameObject(), kDecMiddleOrder);
    SpriteViewDrawer::Attach(*rig.decFront->gameObject(), kDecFrontOrder);
    rig.ctrl->hatMaterials = HatMaterials();
}

// Builds the camp first, because the views, the animator and the Campsite component are all
// attached to objects that BuildCamp returns.
void PlaceCamp(FishingStage& st) {
    Game* game = st.rig.game;
    st.camp = BuildCamp(st.rig.campsite);
    // The fishing controller puts the map's camp pictures on these views.
    for (engine::SpriteRenderer* picture : {st.camp.sky, st.camp.scene}) {
        GameObject* g = picture->gameObject();
        // A background taken over from the rig may have its view already; a second one would leave
        // it unclear which of them the lookups below return.
        if (!g->GetComponent<SpriteView>()) g->AddComponent<SpriteView>();
        g->AddComponent<SpriteViewDrawer>();
    }
    game->campsiteSky = st.camp.sky->gameObject()->GetComponent<SpriteView>();
    game->campsiteScene = st.camp.scene->gameObject()->GetComponent<SpriteView>();
    // Placed on the camp's root because the day curves name "CampSky" and "CampScene" as its
    // children.
    auto* campAnim = st.rig.campsite->AddComponent<engine::Animator>();
    campAnim->SetController(CampDayController());
    game->campsiteAnim = campAnim;

    auto* camp = st.rig.campsite->AddComponent<Campsite>();
    camp->clickItemContent = st.camp.clickItemContent;
    camp->chatSign = st.camp.chatSign;
    camp->levelUpFx = st.camp.levelUpFx;
    // The lists are copied in order, so index 0 is still the display tank and index i prop 6500 +
    // i; the medals likewise keep their places.
    for (GameObject* d : st.camp.decorations) camp->decorations.emplace_back(d);
    for (GameObject* m : st.camp.silverMedals) camp->silverMedals.emplace_back(m);
    for (GameObject* m : st.camp.goldMedals) camp->goldMedals.emplace_back(m);
}
}  // namespace

// The rig has to come first, as both placing steps work on its objects. The clock and the ui
// object are handed over last, so neither step may count on them being set in the Game.
FishingStage BuildFishingStage(engine::Animator* clock, GameObject* ui) {
    FishingStage st;
    st.rig = BuildFishingRig();
    PlaceCat(st);
    PlaceCamp(st);
    st.rig.game->timeAnim = clock;
    st.rig.game->canvasScaler = ui;
    return st;
}

}  // namespace game::scene
