// The catch mini-game page's template: a dimmed page with the play field (two walls
// tagged "Wall", the bottom "FailLine", the slide bar with its trigger
// "SlideBarTrigger"), the fish template with its two clips, the result line, the start
// hint, the splash, the hover countdown bar and the catch sound. Sizes are canvas
// units of the 2560 x 1440 reference; the physics is tuned to them (fish of a
// thousandth of a kilogram, a quarter of the gravity, a bar of one kilogram).
#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/assets/Catalogue.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/FitToParent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "world/camp/MiniGame.h"
#include "world/camp/MiniGameFish.h"
#include "world/camp/MiniGameTemplate.h"

namespace game {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Ownership moves to the parent on attaching; the returned pointer stays valid for as long as the
// parent keeps the child.
RectTransform* Node(GameObject& parent, const char* name, Vector2 size, Vector2 at) {
    auto child = GameObject::CreateDetachedWith<RectTransform>(name);
    auto* rect = static_cast<RectTransform*>(child->transform());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    parent.AttachChild(std::move(child));
    return rect;
}

engine::Image* Picture(GameObject& g, engine::Color color, const char* sprite = nullptr) {
    auto* image = g.AddComponent<engine::Image>();
    image->color = color;
    // Decorations should not take pointer hits.
    image->raycastTarget = false;
    if (sprite) {
        engine::LoadResult r = engine::Catalogue::LoadNow(sprite, engine::AssetKind::Sprite);
        // A failed load leaves a plain rectangle in the given colour.
        if (r.ok) image->sprite = r.asset.As<engine::Sprite>();
    }
    return image;
}

engine::BoxCollider2D* Solid(GameObject& g, Vector2 size) {
    auto* box = g.AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    return box;
}

// A fish's clip: its picture changes over half a second, then it hides itself.
std::shared_ptr<engine::AnimationClip> FishClip(const char* name, bool caught) {
    nlohmann::json curves = nlohmann::json::array();
    if (caught) {
        // Swells to 1.3 at 0.2 s, then shrinks to nothing at 0.5 s. The curves act on Body, so the
        // fish's root and its collider keep their size.
        curves.push_back({{"path", "Body"}, {"property", "localScale.x"}, {"keys", {{0, 1}, {0.2, 1.3}, {0.5, 0}}}});
        curves.push_back({{"path", "Body"}, {"property", "localScale.y"}, {"keys", {{0, 1}, {0.2, 1.3}, {0.5, 0}}}});
    } else {
        // The curve paths must match the child names MakeFish creates.
        curves.push_back({{"path", "Body/Image"}, {"property", "color.a"}, {"keys", {{0, 1}, {0.5, 0}}}});
    }
    // The event falls on the last moment of the clip, so the fish is hidden only after the fade or
    // shrink has finished. Its function name must equal the one MiniGameFish registers.
    nlohmann::json clip = {{"name", name},
                           {"length", 0.5},
                           {"curves", curves},
                           {"events", {{{"time", 0.5}, {"function", "SelfDestroy"}}}}};
    return engine::AnimationClip::FromJson(clip);
}

// Builds the one fish of the template, which serves as the first fish of a round and as the source
// that Init copies.
GameObject* MakeFish(GameObject& container) {
    RectTransform* rect = Node(container, "Fish", {120, 60}, {0, 250});
    GameObject& fish = *rect->gameObject();
    // Stays inactive until MiniGameStart activates it, so a fish neither falls nor touches
    // anything before its turn.
    fish.SetActive(false);
    auto* body = fish.AddComponent<engine::Rigidbody2D>();
    // The pushes in MiniGameStart depend on this mass: a rare 1 impulse of 0.00385 gives 3.85
    // tuned units per second, and doubling the mass would halve that.
    body->SetMass(0.001f);
    fish.AddComponent<engine::CircleCollider2D>()->SetRadius(28);
    auto* anim = fish.AddComponent<engine::Animation>();
    // A clip starting by itself would end by hiding the fish, and would block the proper one in
    // PlayUnlessPlaying.
    anim->playAutomatically = false;
    anim->AddClip(FishClip("FishSuccess", true));
    anim->AddClip(FishClip("FishFail", false));
    auto* behaviour = fish.AddComponent<MiniGameFish>();
    // Body has to be the first child, because TurnAlong rotates child 0; the picture below it is
    // found by Init through kFishImagePath.
    GameObject& turned = *Node(fish, "Body", {120, 60}, {0, 0})->gameObject();
    auto* image = Picture(*Node(turned, "Image", {120, 60}, {0, 0})->gameObject(), engine::Color::white());
    // With these set, Awake skips its own lookups.
    behaviour->rigidbody = body;
    behaviour->animation = anim;
    behaviour->image = image;
    return &fish;
}

}  // namespace

// Builds the whole page and hands it, inactive, to the caller, who owns it. The MiniGame fields
// are filled with references into this same tree, which OnCloned later redirects for a clone.
std::unique_ptr<GameObject> BuildMiniGameZone(const std::string& address) {
    auto root = GameObject::CreateDetachedWith<RectTransform>(address);
    root->SetActive(false);
    static_cast<RectTransform*>(root->transform())->SetSizeDelta({2560, 1440});
    root->AddComponent<engine::FitToParent>();  // drawn to fit the layer it is shown on
    // Added without Picture, so this backdrop keeps the default raycastTarget instead of having it
    // turned off.
    root->AddComponent<engine::Image>()->color = {0, 0, 0, 0.55f};
    auto* game = root->AddComponent<MiniGame>();
    game->soundName = "sfx_popup_open";
    // Six entries, so rarities 1 to 6 are tinted.
    game->colors = {{1, 1, 1, 1},       {0.85f, 1, 0.88f, 1}, {0.85f, 0.92f, 1, 1},
                    {0.95f, 0.86f, 1, 1}, {1, 0.92f, 0.8f, 1}, {1, 0.84f, 0.84f, 1}};
    auto* sound = root->AddComponent<engine::AudioSource>();
    engine::LoadResult clip = engine::Catalogue::LoadNow("Assets/Sounds/sfx_minigame_catch.wav", engine::AssetKind::AudioClip);
    if (clip.ok) sound->clip = clip.asset.As<engine::AudioClip>();
    game->audioSource = sound;

    Picture(*Node(*root, "Panel", {1720, 1320}, {0, 0})->gameObject(), {1, 1, 1, 1}, "Assets/Images/UI/Panels/panel_wood.png");
    GameObject& field = *Node(*root, "Field", {1600, 1200}, {0, 0})->gameObject();
    // Centred at 820 and 40 wide, the walls have their inner faces at -800 and 800, the same range
    // as horizontalLimit. Moving them means changing that limit as well.
    for (auto [name, x] : {std::pair{"WallLeft", -820.f}, std::pair{"WallRight", 820.f}}) {
        GameObject& wall = *Node(field, name, {40, 1300}, {x, 0})->gameObject();
        // MiniGameFish recognises walls by this tag, not by their names.
        wall.SetTag("Wall");
        Solid(wall, {40, 1300});
        Picture(wall, {0.45f, 0.32f, 0.24f, 1});
    }
    // Its top edge is at -600, below the bar at -450, so a fish that misses the bar still has room
    // to fall. The width of 1680 reaches the outer faces of both walls.
    GameObject& failLine = *Node(field, "FailLine", {1680, 40}, {0, -620})->gameObject();
    Solid(failLine, {1680, 40});
    Picture(failLine, {0.3f, 0.5f, 0.8f, 1});

    GameObject& bar = *Node(field, "SlideBar", {300, 40}, {0, -450})->gameObject();
    auto* barBody = bar.AddComponent<engine::Rigidbody2D>();
    // Without gravity and with y and rotation frozen, the bar moves only sideways, however the
    // fish strike it.
    barBody->SetGravityScale(0);
    barBody->SetConstraints(engine::RigidbodyConstraints2D::FreezePositionY | engine::RigidbodyConstraints2D::FreezeRotation);
    Solid(bar, {300, 40});
    Picture(bar, {0.95f, 0.75f, 0.35f, 1});
    // A separate child, because MiniGameFish looks for this object name. It covers the same area
    // as the solid box, and OnFirstFrame resizes the two together.
    auto* trigger = Solid(*Node(bar, "SlideBarTrigger", {300, 40}, {0, 0})->gameObject(), {300, 40});
    trigger->SetTrigger(true);
    game->slideBar = barBody;
    game->slideBarTrigger = trigger;

    // Holds nothing but fish: another child placed among them would shift the sibling indices that
    // OpenEntryOf relies on.
    GameObject& fishes = *Node(field, "Fishes", {1600, 1200}, {0, 0})->gameObject();
    game->fishesContainer = fishes.transform();
    game->fish = MakeFish(fishes)->GetComponent<engine::Rigidbody2D>();

    auto* result = Node(*root, "Result", {1200, 120}, {0, 420})->gameObject()->AddComponent<engine::Text>();
    result->fontSize = 64;
    result->alignment = engine::TextAnchor::MiddleCenter;
    result->raycastTarget = false;
    // Hidden until CheckEnd fills in the count.
    result->gameObject()->SetActive(false);
    game->result = result;
    game->startStress = Picture(*Node(*root, "StartStress", {120, 120}, {0, -340})->gameObject(), {1, 1, 1, 0.9f},
                                "Assets/Images/UI/Icons/icon_add.png");
    GameObject& splash = *Node(*root, "Splash", {1600, 200}, {0, 300})->gameObject();
    Picture(splash, {1, 1, 1, 0.6f}, "Assets/Images/Effects/sprinkle_1.png");
    // Shown by MiniGameStart when the round begins.
    splash.SetActive(false);
    game->splash = &splash;
    RectTransform* countdown = Node(*root, "StartCountDownBar", {24, 160}, {200, -400});
    // With the pivot on the bottom edge, the y scale set in OnFrame drains the bar downwards: half
    // the hover time left shows the lower 80 of its 160 units.
    countdown->SetPivot({0.5f, 0});
    Picture(*countdown->gameObject(), {0.95f, 0.75f, 0.35f, 1});
    game->startCountDownBar = countdown;
    return root;
}

}  // namespace game
