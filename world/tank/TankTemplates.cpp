// Builders of the tank templates, laid out for a 2560 × 1440 canvas (the popup scales
// itself to fit the layer it is shown on). The fish area,
// the pellet area "BaitRange" and the gift area "GiftRange" share one centre, so
// their local coordinates agree: x from -1000 to 1000, y from -500 to 500.
#include "world/tank/TankTemplates.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/FitToParent.h"
#include "engine/ui/UI.h"
#include "framework/config/Consts.h"
#include "world/tank/DecorItem.h"
#include "world/tank/Fish.h"
#include "world/tank/FishGift.h"
#include "world/tank/Tank.h"
#include "world/tank/TankAnimations.h"
#include "world/tank/TankLinks.h"

namespace game {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr Vector2 kArea{2000, 1000};  // the fish area
// The physics layer of the gifts and of the glass that holds them: they touch nothing
// else, so a gift falls to the sand whatever the scene behind the popup holds.
constexpr int kGiftLayer = 8;
// Both ends are included, which makes 99 ornaments and 999 treasures. DecorPicture and
// BuildDecoration treat every id from kFirstTreasure up as a treasure, so ornament ids have to
// stay below it.
constexpr int kFirstOrnament = 7501, kLastOrnament = 7599;
constexpr int kFirstTreasure = 17001, kLastTreasure = 17999;

// Created on first use, so a builder can be installed at any point of the start, whatever the
// order of static initialization.
TankDecorationPageBuilder& PageBuilder() {
    static auto* b = new TankDecorationPageBuilder();
    return *b;
}

// A failed load gives null instead of an error, so a missing picture leaves an image without a
// sprite and the rest of the template is still built.
engine::SpriteHandle SpriteAt(const std::string& address) {
    engine::LoadResult r = engine::Catalogue::LoadNow(address, engine::AssetKind::Sprite);
    return r.ok ? r.asset.As<engine::Sprite>() : nullptr;
}

RectTransform* Node(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* g = GameObject::CreateWith<RectTransform>(name, parent);
    // The cast holds because the object was created with a RectTransform as its transform.
    auto* rt = static_cast<RectTransform*>(g->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

Image* Picture(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, const std::string& address,
               bool raycast = false) {
    auto* image = Node(name, parent, pos, size)->gameObject()->AddComponent<Image>();
    // An empty address skips the lookup. It is used for images that start without a sprite, such
    // as the wall, sand and frame handed to Tank, and for the decoration picture, whose sprite is
    // set by the caller.
    if (!address.empty()) image->sprite = SpriteAt(address);
    image->raycastTarget = raycast;
    return image;
}

// A full-size transparent image that takes the pointer.
Image* HitArea(GameObject& g) {
    auto* image = g.AddComponent<Image>();
    image->color = engine::Color::clear();
    return image;
}

engine::Text* Label(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, int fontSize) {
    auto* text = Node(name, parent, pos, size)->gameObject()->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->alignment = engine::TextAnchor::MiddleCenter;
    // Text longer than its box runs past the sides instead of wrapping onto a second line.
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    text->color = {1, 0.97f, 0.88f, 1};
    text->raycastTarget = false;
    return text;
}

engine::Button* MakeButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size,
                           const std::string& icon, const std::string& colour = "yellow") {
    // The background takes the pointer and the icon does not, so a click on the icon still lands
    // on the button's own graphic. The icon gets 60% of the size: a 140 × 140 button has an 84 ×
    // 84 icon.
    Image* back = Picture(name, parent, pos, size, "Assets/Images/UI/Buttons/btn_" + colour + ".png", true);
    back->type = Image::Type::Sliced;
    back->borderLeft = back->borderRight = back->borderTop = back->borderBottom = 24;
    Picture("Icon", back->transform(), {0, 0}, size * 0.6f, "Assets/Images/UI/Icons/icon_" + icon + ".png");
    auto* button = back->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic.reset(back);
    return button;
}

// Has a collider but no rigidbody, so gifts bounce off it or rest on it and it does not move. The
// layer is what lets gifts touch it at all, see RegisterTankTemplates.
void StaticWall(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* wall = Node(name, parent, pos, size)->gameObject();
    wall->layer = kGiftLayer;
    wall->AddComponent<engine::BoxCollider2D>()->SetSize(size);
}

// ---- the popup ----

std::unique_ptr<GameObject> BuildPopup() {
    const PrefabPaths& paths = TankLinks::paths();
    auto root = GameObject::CreateDetachedWith<RectTransform>("Tank");
    // Laid out for the reference canvas and scaled to fit the layer it is shown on.
    static_cast<RectTransform*>(root->transform())->SetSizeDelta({2560, 1440});
    root->AddComponent<engine::FitToParent>();
    Transform* top = root->transform();

    // The size of zero does not matter, since StretchToParent makes the node follow the root. The
    // hit area keeps its pointer handling when its clear colour is replaced by the dark tint.
    auto* dim = HitArea(*Node("Dim", top, {0, 0}, {0, 0})->gameObject());
    static_cast<RectTransform*>(dim->transform())->StretchToParent();
    dim->color = {0.05f, 0.07f, 0.12f, 0.6f};

    // Children created later are drawn over earlier ones, so the order of the nodes below is the
    // order of the picture's layers: wall and sand at the back, then decorations, fish, pellets
    // and gifts, with the light and the frame in front.
    Transform* view = Node("TankView", top, {0, -40}, {2100, 1250});
    Image* wall = Picture("Wall", view, {0, 0}, {2000, 1120}, "");
    Image* sand = Picture("Sand", view, {0, -420}, {2000, 280}, "");

    // Lies above the wall and sand but below the decorations. Once active, it gets the clicks that
    // no graphic in front of it takes. Without a transition the invisible button does not change
    // its look when pressed.
    auto* bgRect = Node("DecorModeBg", view, {0, 0}, {2000, 1120});
    HitArea(*bgRect->gameObject());
    auto* decorBg = bgRect->gameObject()->AddComponent<engine::Button>();
    decorBg->transition = engine::Selectable::Transition::None;
    bgRect->gameObject()->SetActive(false);

    RectTransform* decor = Node("DecorContainer", view, {0, 0}, kArea);
    // A trigger detects overlap without pushing, so this box can mark the area's bounds while
    // nothing collides with it.
    auto* bounds = decor->gameObject()->AddComponent<engine::BoxCollider2D>();
    bounds->SetSize(kArea);
    bounds->SetTrigger(true);

    RectTransform* fishArea = Node("FishArea", view, {0, 0}, kArea);
    RectTransform* baitRange = Node("BaitRange", view, {0, 0}, {2100, 1100});
    RectTransform* giftRange = Node("GiftRange", view, {0, 0}, kArea);
    // Gifts fall onto the sand and stay inside the glass; the gift area itself holds only gifts.
    RectTransform* glass = Node("GiftBounds", view, {0, 0}, kArea);
    // The inner faces line up with the fish area. The floor is centred at -530 and 60 high, so its
    // top is at -500; the side walls are centred at ±1030 and 60 wide, so they face inwards at
    // ±1000. The ceiling's underside is at 560, which leaves 60 units of room above the area. The
    // pieces overlap at the corners, so no gap is left there. A change of kArea needs these
    // numbers changed too.
    StaticWall("Floor", glass, {0, -530}, {2100, 60});
    StaticWall("Ceiling", glass, {0, 590}, {2100, 60});
    StaticWall("WallL", glass, {-1030, 0}, {60, 1200});
    StaticWall("WallR", glass, {1030, 0}, {60, 1200});

    RectTransform* light = Node("Light", view, {0, 0}, {2000, 1120});
    // Both light layers start unseen, Night through an alpha of 0 and Lamp by being inactive. They
    // are children of the node that carries the light animator.
    Picture("Night", light, {0, 0}, {2000, 1120}, "")->color = {0.08f, 0.12f, 0.3f, 0.f};
    Picture("Lamp", light, {0, 0}, {2000, 1120}, "")->gameObject()->SetActive(false);
    auto* lightAnimator = light->gameObject()->AddComponent<engine::Animator>();
    lightAnimator->SetController(TankAnimations::Light());
    Image* frame = Picture("Frame", view, {0, 0}, {2080, 1200}, "");

    Transform* name = Node("TankName", top, {0, 650}, {900, 140});
    Label("Name", name, {0, 20}, {900, 80}, 56);
    Transform* income = Node("Income", name, {0, -50}, {600, 60});
    Label("Text", income, {0, 0}, {600, 60}, 40);

    Transform* controls = Node("Controls", top, {0, 0}, {2560, 1440});
    engine::Button* switchL = MakeButton("BtnSwitchL", controls, {-1160, 0}, {140, 140}, "back");
    engine::Button* switchR = MakeButton("BtnSwitchR", controls, {1160, 0}, {140, 140}, "back");
    // Mirrored, so the same "back" arrow points to the right.
    switchR->transform()->SetLocalScale({-1, 1, 1});
    // The mode buttons sit on the frame's lower edge, wholly inside the popup's rectangle.
    constexpr float kModeRow = -650;
    // The view sits at y -40 and the frame is 1200 high, so the frame's lower edge is at -640.
    // Buttons 120 high centred at -650 reach from -710 to -590: they straddle that edge and stay
    // above the popup's bottom at -720.
    engine::Button* fishTank = MakeButton("BtnFishTank", controls, {-320, kModeRow}, {180, 120}, "tank", "green");
    engine::Button* decorate = MakeButton("BtnDecor", controls, {-100, kModeRow}, {180, 120}, "toolbox", "blue");
    engine::Button* maximize = MakeButton("BtnMaximize", controls, {120, kModeRow}, {180, 120}, "add", "orange");
    engine::Button* close = MakeButton("BtnClose", controls, {1170, 640}, {120, 120}, "close", "red");
    // TankPopupBase::OnShow finds close buttons by this tag, not by their name, so without it the
    // button would get no listener there.
    close->gameObject()->SetTag(Consts::Instance()->TAG_BTN_CLOSE);
    // A child of the root rather than of Controls, so hiding Controls does not hide it. It takes
    // the same place as the close button and therefore starts inactive.
    engine::Button* shrink = MakeButton("BtnShrink", top, {1170, 640}, {120, 120}, "back", "orange");
    shrink->gameObject()->SetActive(false);

    RectTransform* page = Node("PageTankDecoration", top, {0, -560}, {2400, 320});
    Image* pageBack = page->gameObject()->AddComponent<Image>();
    pageBack->sprite = SpriteAt("Assets/Images/UI/Panels/panel_wood.png");
    pageBack->type = Image::Type::Sliced;
    pageBack->borderLeft = pageBack->borderRight = pageBack->borderTop = pageBack->borderBottom = 40;
    // The builder is read at this moment, so one installed after the popup template was built does
    // not reach it. With none installed the panel stays an empty board.
    if (PageBuilder()) PageBuilder()(*page->gameObject());
    page->gameObject()->SetActive(false);

    auto* audio = root->AddComponent<engine::AudioSource>();
    engine::LoadResult pelletSound = engine::Catalogue::LoadNow("Assets/Sounds/sfx_pellet.wav", engine::AssetKind::AudioClip);
    // Without the sound the audio source stays, only with no clip.
    if (pelletSound.ok) audio->clip = pelletSound.asset.As<engine::AudioClip>();

    root->AddComponent<engine::Animator>()->SetController(TankAnimations::Popup());
    auto* tank = root->AddComponent<Tank>();
    tank->soundName = "sfx_popup_open";
    // The same addresses the templates are registered under in RegisterTankTemplates, so both
    // sides have to keep taking them from TankLinks::paths().
    tank->FishReference = paths.Fish;
    tank->BaitReference = paths.Bait;
    tank->GiftReference = paths.FishGift;
    tank->fishContent.reset(fishArea);
    tank->baitContent.reset(baitRange);
    tank->giftContent.reset(giftRange);
    tank->btnFishTank.reset(fishTank);
    tank->btnDecor.reset(decorate);
    tank->decorModeBg.reset(decorBg);
    tank->btnMaximize.reset(maximize);
    tank->btnShrink.reset(shrink);
    tank->switchL.reset(switchL);
    tank->switchR.reset(switchR);
    tank->tankName.reset(name);
    tank->audioSource.reset(audio);
    tank->lightAnimator.reset(lightAnimator);
    tank->decorContainer.reset(decor);
    tank->pageTankDecoration.reset(page->gameObject());
    tank->tankFrame.reset(frame);
    tank->tankSand.reset(sand);
    tank->tankWall.reset(wall);
    // Built inactive: its hooks run once the popup layer has named and placed it.
    root->SetActive(false);
    return root;
}

// ---- swimmer, pellet, gift ----

std::unique_ptr<GameObject> BuildSwimmer() {
    auto root = GameObject::CreateDetachedWith<RectTransform>("Fish");
    // The root is little more than a position; what is seen is the child picture. With its aspect
    // kept, a sprite is fitted into the 256 × 128 box: a square one is drawn 128 × 128.
    static_cast<RectTransform*>(root->transform())->SetSizeDelta({10, 10});
    Image* picture = Picture("Image", root->transform(), {0, 0}, {256, 128}, "");
    picture->preserveAspect = true;
    // One glitter picture serves all three effects, told apart by tint. They hang under the fish
    // picture, so they follow its movement and scale, and they start hidden.
    auto effect = [&](const std::string& name, engine::Color tint) {
        Image* fx = Picture(name, picture->transform(), {60, 30}, {64, 64}, "Assets/Images/Cat/glitter.png");
        fx->color = tint;
        fx->gameObject()->SetActive(false);
        return fx->gameObject();
    };
    GameObject* glitter = effect("glitter", {1, 0.9f, 0.5f, 1});
    GameObject* rainbow = effect("rainbowGlitter", {0.8f, 0.6f, 1, 1});
    GameObject* miracle = effect("miracle", {0.6f, 1, 0.9f, 1});
    auto* anim = root->AddComponent<engine::Animator>();
    anim->SetController(TankAnimations::Swimmer());
    auto* fish = root->AddComponent<Fish>();
    fish->image.reset(picture);
    fish->anim.reset(anim);
    fish->glitter.reset(glitter);
    fish->rainbowGlitter.reset(rainbow);
    fish->miracle.reset(miracle);
    return root;
}

std::unique_ptr<GameObject> BuildPellet() {
    auto root = GameObject::CreateDetachedWith<RectTransform>("Bait");
    static_cast<RectTransform*>(root->transform())->SetSizeDelta({48, 48});
    auto* image = root->AddComponent<Image>();
    image->sprite = SpriteAt("Assets/Images/Effects/pellet.png");
    // Pellets let the pointer through to whatever lies under them.
    image->raycastTarget = false;
    return root;
}

std::unique_ptr<GameObject> BuildGift() {
    auto root = GameObject::CreateDetachedWith<RectTransform>("FishGift");
    root->layer = kGiftLayer;
    static_cast<RectTransform*>(root->transform())->SetSizeDelta({96, 96});
    root->AddComponent<engine::CanvasGroup>();
    // The coin picture takes the pointer; the label above it does not.
    Picture("Image", root->transform(), {0, 0}, {96, 96}, "Assets/Images/Items/Item_Coin.png", true);
    engine::Text* text = Label("Text", root->transform(), {0, 70}, {160, 50}, 36);
    text->color = {1, 0.85f, 0.3f, 1};
    auto* body = root->AddComponent<engine::Rigidbody2D>();
    body->SetMass(0.1f);
    // Keeps the coin and its label upright when the gift hits the floor or another gift.
    body->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    // Slightly smaller than the half width of 48, so a resting coin sinks 4 units into the sand:
    // its centre comes to lie at -500 + 44 = -456.
    root->AddComponent<engine::CircleCollider2D>()->SetRadius(44);
    auto* ani = root->AddComponent<engine::Animation>();
    for (const auto& clip : TankAnimations::GiftClips()) ani->AddClip(clip);
    // Chosen by name, so it has to match the name of a clip added above.
    ani->defaultClip = "GiftIdle";
    root->AddComponent<FishGift>();
    return root;
}

// ---- free decorations ----

std::string DecorPicture(int id) {
    // Treasures are shown with their fish picture: 17005 gives fish_17005.png, while 7501 gives
    // decor_7501.png.
    if (id >= kFirstTreasure) return "Assets/Images/Fishs/fish_" + std::to_string(id) + ".png";
    return "Assets/Images/Tank/Decorations/decor_" + std::to_string(id) + ".png";
}

// Pivot at the bottom centre: the decoration stands on its position.
std::unique_ptr<GameObject> BuildDecoration(int id) {
    std::string address = DecorPicture(id);
    // Whole id ranges are registered, whether or not a picture exists for each id. An id without
    // one yields null instead of an empty decoration.
    if (!engine::Catalogue::Exists(address)) return nullptr;
    engine::SpriteHandle sprite = SpriteAt(address);
    float scale = id >= kFirstTreasure ? 2.f : 1.5f;
    // An ornament sprite of 100 × 80 becomes 150 × 120, a treasure of the same size 200 × 160. The
    // 240 × 240 box is for a picture that is in the catalogue but could not be loaded.
    Vector2 size = sprite ? Vector2{sprite->rect.width * scale, sprite->rect.height * scale} : Vector2{240, 240};

    auto root = GameObject::CreateDetachedWith<RectTransform>("TankDec_" + std::to_string(id));
    auto* rect = static_cast<RectTransform*>(root->transform());
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta(size);
    // The root itself takes the pointer over the whole rectangle, because the picture and outline
    // added below do not.
    HitArea(*root);
    root->AddComponent<engine::CanvasGroup>();
    auto* collider = root->AddComponent<engine::BoxCollider2D>();
    collider->SetSize(size);
    // The collider is centred on the pivot, which is at the bottom edge, so it has to be raised by
    // half the height. For a height of 120 the offset is 60 and the box covers 0 to 120.
    collider->SetOffset({0, size.y / 2});
    collider->SetTrigger(true);

    // The selection outline lies behind the picture.
    Image* outline = Picture("Outline", root->transform(), {0, 0}, {0, 0}, "Assets/Images/UI/Panels/panel_slot.png");
    auto* outlineRect = static_cast<RectTransform*>(outline->transform());
    // Stretching comes first, as the offsets are measured from the parent's edges. The outline
    // then reaches 12 units past each side: 174 × 144 around a decoration of 150 × 120.
    outlineRect->StretchToParent();
    outlineRect->SetOffsetMin({-12, -12});
    outlineRect->SetOffsetMax({12, 12});
    outline->type = Image::Type::Sliced;
    outline->borderLeft = outline->borderRight = outline->borderTop = outline->borderBottom = 40;
    outline->color = {1, 1, 1, 0.7f};
    outline->gameObject()->SetActive(false);
    Image* picture = Picture("Image", root->transform(), {0, 0}, {0, 0}, "");
    static_cast<RectTransform*>(picture->transform())->StretchToParent();
    picture->sprite = sprite;

    RectTransform* panel = Node("ControlPanel", root->transform(), {0, size.y + 70}, {330, 110});
    // Anchored to the bottom centre, the height is counted from the point the decoration stands
    // on. For a height of 120 the panel's centre is at 190 and its lower edge at 135, 15 above the
    // picture.
    panel->SetAnchors({0.5f, 0}, {0.5f, 0});
    RectTransform* group = Node("btnGroup", panel, {0, 0}, {330, 110});
    // The layout group places the buttons, so their own positions of 0, 0 have no effect. Three
    // buttons of 100 with two gaps of 10 take 320 of the 330 units. Size control and expansion are
    // off so that the buttons keep their 100 × 100.
    auto* layout = group->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 10;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childAlignment = engine::TextAnchor::MiddleCenter;
    engine::Button* move = MakeButton("BtnMove", group, {0, 0}, {100, 100}, "add", "grey");
    engine::Button* flip = MakeButton("BtnFlip", group, {0, 0}, {100, 100}, "back", "blue");
    engine::Button* remove = MakeButton("BtnRemove", group, {0, 0}, {100, 100}, "close", "red");
    panel->gameObject()->SetActive(false);

    auto* item = root->AddComponent<DecorItem>();
    item->decorImage.reset(picture->transform());
    item->selectionOutline.reset(outline->gameObject());
    item->controlPanel.reset(panel->gameObject());
    item->moveButton.reset(move);
    item->flipButton.reset(flip);
    item->removeButton.reset(remove);
    item->id = id;
    return root;
}

void RegisterDecorations(int first, int last) {
    // The id is captured by value, as the builder can run long after the loop has ended.
    for (int id = first; id <= last; ++id)
        engine::Templates::Register(TankLinks::DecorTemplateAddress(id), [id] { return BuildDecoration(id); });
}

}  // namespace

void SetTankDecorationPageBuilder(TankDecorationPageBuilder builder) { PageBuilder() = std::move(builder); }

void RegisterTankTemplates() {
    // The gift layer's own number is left out of the loop, so gifts still collide with the glass
    // and with each other, while the other 31 layers are ignored.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != kGiftLayer) engine::Physics2D::IgnoreLayerCollision(kGiftLayer, layer);
    const PrefabPaths& paths = TankLinks::paths();
    engine::Templates::Register(paths.Tank, BuildPopup);
    engine::Templates::Register(paths.Fish, BuildSwimmer);
    engine::Templates::Register(paths.Bait, BuildPellet);
    engine::Templates::Register(paths.FishGift, BuildGift);
    RegisterDecorations(kFirstOrnament, kLastOrnament);
    RegisterDecorations(kFirstTreasure, kLastTreasure);
}

}  // namespace game
