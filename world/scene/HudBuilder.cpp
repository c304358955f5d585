/*
 * Builds the HUD's object tree in code and stores the controls in the HUD component's fields. The
 * root is put to sleep first, filled group by group and woken at the end, so the component meets a
 * complete set of controls. Top, Bottom and Side hang under "ani", whose clips slide them away,
 * while the hide button and the transitions hang on the root and stay out of those slides. Object
 * names matter here, because the clips from SceneClips find their targets by path.
 */
#include "world/scene/HudBuilder.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/UI.h"
#include "screens/dialogs/ClockTips.h"
#include "world/camp/HUD.h"
#include "world/scene/SceneClips.h"
#include "world/scene/SceneKit.h"

namespace game::scene {

using engine::Vector2;

namespace {
const std::string kIcons = "Assets/Images/UI/Icons/icon_";
const std::string kPanels = "Assets/Images/UI/Panels/";
// Anchors are fractions of the parent, with (0, 0) at the bottom left and (1, 1) at the top right.
// Offsets from a right or top anchor are therefore negative when they point into the screen.
constexpr Vector2 kTopLeft{0, 1}, kTopRight{1, 1}, kTop{0.5f, 1}, kBottomRight{1, 0}, kBottomLeft{0, 0};
constexpr Vector2 kLeft{0, 0.5f}, kBottomCentre{0.5f, 0};
const engine::Color kLight = engine::Color::white();

// A counter: a dark plate with an icon at its left and a text.
engine::Text* Counter(const std::string& name, engine::Transform* parent, const std::string& icon, Vector2 pos,
                      Vector2 anchor, float width = 150) {
    engine::Image* plate = MakeImage(name, parent, kPanels + "panel_dark.png", pos, {width, 44}, anchor);
    plate->raycastTarget = false;
    // The icon's centre lies half its own width in from the plate's left edge: for width 150, -75
    // + 22 = -53, so the 44-wide icon spans -75 to -31.
    MakeImage("Icon", plate->transform(), kIcons + icon + ".png", {-width / 2 + 22, 0}, {44, 44})->raycastTarget =
        false;
    // For width 150 the text box is 102 wide around 14, so it spans -37 to 65 and ends 10 units
    // before the plate's right edge at 75. That margin holds for other widths too, as both values
    // follow `width`.
    engine::Text* t = MakeText("Text", plate->transform(), "0", {14, 0}, {width - 48, 40}, 22);
    t->color = kLight;
    return t;
}

// An icon button with a small caption text under it.
engine::Button* ActionButton(const std::string& name, engine::Transform* parent, const std::string& icon, Vector2 pos,
                             Vector2 anchor, engine::Ref<engine::Text>* caption = nullptr) {
    engine::Button* b = MakeIconButton(name, parent, kIcons + icon + ".png", pos, anchor);
    // A caption is made only when the caller passes a field to receive it. It starts empty, and
    // its plate is a child of the button, so it moves and hides together with it.
    if (caption) {
        engine::Image* plate = MakeImage("Caption", b->transform(), kPanels + "panel_dark.png", {0, -38}, {78, 24});
        plate->raycastTarget = false;
        *caption = MakeText("Text", plate->transform(), "", {0, 0}, {76, 22}, 15);
        (*caption)->color = kLight;
    }
    return b;
}
}  // namespace

// `clockTime` is set on the way through, when the dial is made. BuildMainScene hands it on to the
// fishing stage, so the HUD has to be built before that stage.
HUD* BuildHud(engine::Transform* ui, engine::Animator*& clockTime) {
    engine::GameObject* root = MakeStretched("HUD", ui)->gameObject();
    // The HUD binds its controls when it is shown: its fields are set while the root sleeps.
    root->SetActive(false);
    HUD& h = *root->AddComponent<HUD>();
    engine::RectTransform* ani = MakeStretched("ani", root->transform());
    AddHudClips(*ani->gameObject()->AddComponent<engine::Animation>());
    // The names "Top", "Bottom" and "Side" are the curve paths used by the clips on "ani";
    // renaming a group here without changing kGroups in SceneClips leaves its slide without a
    // target. The slides also treat local position 0 as the shown place, which suits groups
    // stretched over their parent.
    engine::Transform* top = MakeStretched("Top", ani)->transform();
    engine::Transform* bottom = MakeStretched("Bottom", ani)->transform();
    engine::Transform* side = MakeStretched("Side", ani)->transform();

    // ---- top: money, diamonds, store, clock and weather, settings ----
    h.moneyText = Counter("Money", top, "gold", {100, -34}, kTopLeft, 170);
    h.diamondText = Counter("Diamond", top, "diamond", {280, -34}, kTopLeft, 150);
    h.btnStore = ActionButton("BtnStore", top, "store", {400, -36}, kTopLeft, &h.storeText);
    h.btnClock = MakeIconButton("Clock", top, kIcons + "clock.png", {-40, -44}, kTop);
    // The click pulse scales the whole button through this Animation, while the dial below has its
    // own Animator to turn the hand. Keeping them on separate objects lets both run at once.
    h.clockAnim = h.btnClock->gameObject()->AddComponent<engine::Animation>();
    AddClockClickClip(*h.clockAnim);
    engine::RectTransform* dial = MakeRect("Dial", h.btnClock->transform(), {0, 0}, {64, 64});
    clockTime = dial->gameObject()->AddComponent<engine::Animator>();
    clockTime->SetController(ClockController());
    ClockTips::Attach(*h.btnClock, top);
    // Must stay a direct child of the dial under the name "Hand", which is the path the
    // ClockController curve turns.
    engine::Image* hand = MakeImage("Hand", dial, "", {0, 0}, {4, 22});
    // With the pivot at the middle of its lower edge, the hand turns about its foot at the dial's
    // centre instead of about its own middle.
    hand->rectTransform()->SetPivot({0.5f, 0});
    hand->color = {0.29f, 0.227f, 0.2f, 1};
    hand->raycastTarget = false;
    h.weatherImage = MakeImage("Weather", top, "Assets/Images/Weather/Weather_Sunny.png", {40, -44}, {64, 64}, kTop);
    h.weatherImage->raycastTarget = false;
    h.showText = MakeText("ShowText", top, "", {0, -100}, {640, 30}, 20, kTop);
    h.showText->color = kLight;
    h.btnSetting = MakeIconButton("BtnSetting", top, kIcons + "settings.png", {-44, -40}, kTopRight);
    h.btnDesktopPet = MakeIconButton("BtnDesktopPet", top, kIcons + "map.png", {-124, -40}, kTopRight);
    h.btnDesktopPet->gameObject()->SetActive(false);  // the phone build has no desktop pet

    // ---- side: bait, chum, forecast ----
    h.baitText = Counter("Bait", side, "bait", {90, 90}, kLeft, 140);
    h.remainSpinkle = Counter("Chum", side, "chum", {90, 36}, kLeft, 140);
    h.btnAddBat = MakeIconButton("BtnAddBat", side, kIcons + "video.png", {190, 36}, kLeft);
    engine::Image* timer = MakeImage("SprinkleTime", side, kPanels + "panel_dark.png", {90, -16}, {140, 36}, kLeft);
    timer->raycastTarget = false;
    // The plate is kept apart from its text so that the countdown can be shown or hidden as a
    // whole. It starts hidden.
    h.m_spinkleTimeRoot = timer->transform();
    h.spinkleTime = MakeText("Text", timer->transform(), "00:00", {0, 0}, {130, 32}, 20);
    h.spinkleTime->color = {1, 0.8f, 0, 1};
    timer->gameObject()->SetActive(false);
    engine::Image* info = MakeImage("SprinkleBaitInfo", side, kPanels + "panel_bubble.png", {260, 36}, {200, 80}, kLeft);
    info->raycastTarget = false;
    h.sprinkleBaitInfo = info->transform();
    info->gameObject()->SetActive(false);
    engine::Image* forecast = MakeImage("FishForecast", side, kPanels + "panel_paper.png", {90, -120}, {150, 150}, kLeft);
    forecast->raycastTarget = false;
    h.fishForecast = forecast->gameObject();
    FishForecastTips::Attach(*h.fishForecast);
    h.fishForecast->SetActive(false);

    // ---- bottom: the page buttons, the camp buttons, the merchant chat ----
    float x = -50;
    // Shares its place with BtnCloseCampsite, which starts inactive. Only one of the two should be
    // active at a time, or they overlap.
    h.btnCampsite = ActionButton("BtnCampsite", bottom, "camp", {x, 80}, kBottomRight);
    h.btnCloseCampsite = ActionButton("BtnCloseCampsite", bottom, "back", {x, 80}, kBottomRight);
    h.btnCloseCampsite->gameObject()->SetActive(false);
    // `x` is lowered by 90 inside each call, so the order of these lines is the layout from right
    // to left: -140, -230, -320, -410 and -500. Inserting or removing a button shifts those that
    // follow.
    h.btnUpgrade = ActionButton("BtnUpgrade", bottom, "upgrade", {x -= 90, 80}, kBottomRight);
    h.btnFishTank = ActionButton("BtnFishTank", bottom, "tank", {x -= 90, 80}, kBottomRight);
    h.btnToolbox = ActionButton("BtnToolbox", bottom, "toolbox", {x -= 90, 80}, kBottomRight);
    h.btnFishBasket = ActionButton("BtnFishBasket", bottom, "basket", {x -= 90, 80}, kBottomRight, &h.fishCountText);
    h.btnCollection = ActionButton("BtnCollection", bottom, "collection", {x -= 90, 80}, kBottomRight, &h.catalogText);
    h.btnChat = MakeButton("BtnChat", bottom, kPanels + "panel_bubble.png", "", {70, 70}, {96, 96}, kBottomLeft);
    MakeImage("Merchant", h.btnChat->transform(), "Assets/Images/NPC/npc_801.png", {0, 4}, {64, 77})->raycastTarget =
        false;
    h.btnChat->gameObject()->SetActive(false);
    h.version = MakeText("Version", bottom, "", {0, 12}, {200, 20}, 14, kBottomCentre);
    h.version->color = {1, 1, 1, 0.6f};

    // ---- the hide button stays on the screen; the area marks it while hidden ----
    engine::Image* area = MakeImage("ShowHideBtnArea", root->transform(), kPanels + "panel_bubble.png", {-44, -120},
                                    {84, 84}, kTopRight);
    // The marker lies on the same centre as the hide button and is larger, 84 against 64, which
    // leaves a rim of 10 units around it. It must not take the pointer, or it could catch presses
    // meant for the button.
    area->raycastTarget = false;
    area->color = {1, 1, 1, 0.5f};
    h.showHideBtnArea = area->gameObject();
    h.showHideBtnArea->SetActive(false);
    h.btnHide = MakeButton("BtnHide", root->transform(), kPanels + "panel_dark.png", "", {-44, -120}, {64, 64},
                           kTopRight);
    MakeImage("Shown", h.btnHide->transform(), kIcons + "back.png", {0, 0}, {48, 48})->raycastTarget = false;

    // ---- transitions (over the HUD, never taking the pointer) ----
    engine::Image* fade = MakeImage("TransitionFast", root->transform(), "", {0, 0}, {0, 0});
    // The image is created with no size and gets its extent here, covering the whole HUD. It rests
    // at alpha 0, the value at which the "Fade" clip also starts and ends.
    fade->rectTransform()->StretchToParent();
    fade->color = {0.1f, 0.08f, 0.07f, 0};
    fade->raycastTarget = false;
    h.transitionFast = fade->gameObject()->AddComponent<engine::Animation>();
    AddFadeClip(*h.transitionFast);
    // The particle system sits on this fixed parent and the moving picture on a child with its own
    // Animation, so the car's drive does not carry the emitter along.
    engine::RectTransform* carRoot = MakeRect("TransitionCar", root->transform(), {0, 140}, {300, 180}, kBottomCentre);
    h.transitionCar = carRoot->gameObject()->AddComponent<engine::ParticleSystem>();
    h.transitionCar->playOnAwake = false;
    engine::Image* car = MakeImage("Car", carRoot, "Assets/Images/Scenes/2000/car.png", {-900, 0}, {300, 180});
    car->raycastTarget = false;
    // Transparent and parked at x = -900, the first position of the "Drive" clip, so the car stays
    // unseen until that clip sets its alpha to 1.
    car->color = {1, 1, 1, 0};
    AddCarClip(*car->gameObject()->AddComponent<engine::Animation>());
    // Has to remain the last step: a control assigned after this would come too late for the
    // binding that happens when the HUD is shown.
    root->SetActive(true);
    return &h;
}

}  // namespace game::scene
