/*
 * Registers one builder per fishing spot and, when a builder runs, assembles that spot as a
 * detached object tree: picture and weather overlay, water area, then NPCs. Positions and the NPC
 * list come from the layout file, ambience sounds from the sounds file. The splash and NPC
 * animation controllers are made once and shared by the spots. Child names matter throughout,
 * because clips and components find their targets by name. Links between objects inside the water
 * are renewed on each copy by a small wiring component.
 */
#include "world/scene/SpotTemplates.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/ui/PrefabPaths.h"
#include "world/camp/NpcControl.h"
#include "world/fishing/ClickAreas.h"
#include "world/fishing/Spot.h"
#include "world/fishing/SprinkleBaitArea.h"
#include "world/scene/DayClips.h"
#include "world/scene/PointerRelay.h"
#include "world/scene/SceneClips.h"
#include "world/scene/SceneKit.h"

namespace game::scene {

using engine::GameObject;
using nlohmann::json;

namespace {
constexpr const char* kLayout = "Assets/Images/Scenes/layout.json";
constexpr const char* kSounds = "Assets/Sounds/sounds.json";

// Points the chum area of a placed spot at its own splash and chum objects (a placed
// spot is a copy of the template, so this happens when the copy wakes, before the area).
class WaterWiring : public engine::ComponentT<WaterWiring> {
public:
    // The lookups use the child names given in BuildSpotTemplate, so renaming a child there breaks
    // its link. A child that is not found leaves the area's field as it was.
    void Awake() override {
        auto* area = GetComponent<SprinkleBaitArea>();
        if (!area) return;
        if (engine::Transform* fx = transform()->Find("SprinkleFX")) area->m_sprinkleFX = fx->gameObject();
        if (engine::Transform* anim = transform()->Find("SprinkleAnim"))
            area->m_sprinkleAnim = anim->gameObject()->GetComponent<engine::Animator>();
    }
    bool WantsUpdate() const override { return false; }
};
// Drawing order inside a spot (the cat of the main scene draws at 60).
constexpr int kBackgroundOrder = 0, kWeatherOrder = 1, kWaterOrder = 5, kNpcOrder = 20;
constexpr float kNpcWidth = 160, kNpcHeight = 192;  // NPC pictures, pixels

// The throw splash: shown, it plays its frames once ("Splash", 0.5 s).
std::shared_ptr<const engine::AnimatorController> SplashController() {
    static const std::shared_ptr<const engine::AnimatorController> made = [] {
        std::vector<std::pair<float, std::string>> frames;
        // Frames 1 to 4 start at 0, 0.125, 0.25 and 0.375 s; the last one holds until the clip
        // ends at 0.5 s.
        for (int i = 1; i <= 4; ++i)
            frames.push_back({(i - 1) * 0.125f, "Assets/Images/Effects/sprinkle_" + std::to_string(i) + ".png"});
        json clip = {{"name", "Splash"}, {"length", 0.5}, {"curves", json::array({TextCurve("", "sprite", frames)})}};
        return SingleStateController(clip, "Splash");
    }();
    return made;
}

// An NPC's leave: it fades out and hides its object at the end (trigger "Leave").
std::shared_ptr<const engine::AnimatorController> NpcController() {
    static const std::shared_ptr<const engine::AnimatorController> made = [] {
        // The picture's alpha reaches 0 at 0.5 s, and the object itself is switched off at 0.6 s.
        // The "active" curve is stepped so that it stays at 1 until that key instead of sliding
        // between on and off. The idle clip has no "active" curve, so whoever brings the NPC back
        // must activate its object.
        json leave = {{"name", "Leave"},
                      {"length", 0.6},
                      {"curves", json::array({Curve("img", "color.a", {{0, 1}, {0.5f, 0}}),
                                              Curve("", "active", {{0, 1}, {0.6f, 0}}, true)})}};
        // Standing: fully drawn again after an earlier leave.
        json idle = {{"name", "Idle"}, {"length", 1}, {"loop", true},
                     {"curves", json::array({Curve("img", "color.a", {{0, 1}})})}};
        // The trigger, the clip and the state are all called "Leave", and the transition refers to
        // the trigger and the state by that name. No transition leads out of "Leave".
        json controller = {
            {"name", "Npc"},
            {"parameters", json::array({{{"name", "Leave"}, {"type", "trigger"}}})},
            {"clips", {{"Idle", idle}, {"Leave", leave}}},
            {"layers", json::array({{{"name", "Base Layer"},
                                     {"default", "Idle"},
                                     {"states", json::array({{{"name", "Idle"}, {"clip", "Idle"}},
                                                             {{"name", "Leave"}, {"clip", "Leave"}}})},
                                     {"transitions", json::array({{{"from", "Idle"},
                                                                   {"to", "Leave"},
                                                                   {"conditions", json::array({{{"parameter", "Leave"}}})}}})}}})}};
        return ControllerOf(controller, "Npc");
    }();
    return made;
}

// One NPC friend standing on its picture point (bottom centre), hidden until it arrives.
GameObject* BuildNpc(int npcId, engine::Transform* parent, float px, float py) {
    // The parent sits at the spot's origin, which is the picture's centre, so a pixel position
    // from the layout can serve directly as the local position.
    GameObject* npc = MakeNode(std::to_string(npcId), parent, PicturePoint(px, py));
    const std::string picture = "Assets/Images/NPC/npc_" + std::to_string(npcId) + ".png";
    // The same picture drawn one order behind "img" at scale 2.16 instead of 2, so that only a
    // pale yellow rim shows around the NPC.
    engine::SpriteRenderer* outline = MakeSprite("outline", npc->transform(), picture, {}, kNpcOrder - 1);
    outline->transform()->SetLocalScale({kSpriteScale * 1.08f, kSpriteScale * 1.08f, 1});
    outline->color = {1, 0.95f, 0.6f, 0.7f};
    outline->gameObject()->SetActive(false);
    MakeSprite("img", npc->transform(), picture, {}, kNpcOrder);
    if (npcId == 802) {
        MakeSprite("img1", npc->transform(), "Assets/Images/NPC/npc_802_img1.png", {}, kNpcOrder + 1)
            ->gameObject()->SetActive(false);
    }
    // The sign sits 0.4 units above the picture's top: 192 / 50 + 0.4 = 4.24 units over the feet.
    MakeSprite("ChatSign", npc->transform(), "Assets/Images/Cat/exclamation.png",
               {0.4f, kNpcHeight / kPixelsPerUnit + 0.4f, 0}, kNpcOrder + 2)
        ->gameObject()->SetActive(false);
    auto* hit = npc->AddComponent<engine::BoxCollider2D>();
    // The press box is 2.56 x 3.456 units, a little smaller than the 3.2 x 3.84 picture. Its
    // offset of 1.728 is half its height, which puts the lower edge at the feet.
    hit->SetSize({kNpcWidth / kPixelsPerUnit * 0.8f, kNpcHeight / kPixelsPerUnit * 0.9f});
    hit->SetOffset({0, kNpcHeight / kPixelsPerUnit * 0.45f});
    npc->AddComponent<engine::Animator>()->SetController(NpcController());
    npc->AddComponent<NpcArea>();  // finds its "ChatSign" and "outline" and reads its id from the name
    npc->AddComponent<PointerRelay>();
    npc->SetActive(false);
    return npc;
}
}  // namespace

std::unique_ptr<GameObject> BuildSpotTemplate(int mapId) {
    const std::string name = "Spot_" + std::to_string(mapId);
    auto spot = GameObject::CreateDetached(name);
    engine::Transform* root = spot->transform();
    MakeSprite("Background", root, "Assets/Images/Scenes/" + std::to_string(mapId) + "/" + "spot_" +
                                       std::to_string(mapId) + "_noon.png",
               {}, kBackgroundOrder);
    // Starts without a picture; the day clips supply the overlay.
    MakeSprite("Weather", root, "", {}, kWeatherOrder);
    spot->AddComponent<engine::Animator>()->SetController(SpotDayController(mapId));
    auto* spotCtrl = spot->AddComponent<Spot>();
    // JSON object keys are text, so the map id is looked up as a string. A spot without an entry
    // gets empty sound names.
    const json ambience = LoadLayout(kSounds).value("spots", json::object()).value(std::to_string(mapId), json::object());
    spotCtrl->ambSoundSunny = ambience.value("ambSoundSunny", "");
    spotCtrl->ambSoundRainy = ambience.value("ambSoundRainy", "");

    json layout = LoadLayout(kLayout);
    // The water: the chum area with its splash and the chum shown while it lasts.
    json w = layout.value("water", json::object());
    // The defaults cover the lower right of the picture: the centre is pixel (920, 560), world
    // point (5.6, -4), and the collider measures 14.4 x 6.4 units.
    const float wx = w.value("x", 560.f), wy = w.value("y", 400.f), ww = w.value("w", 720.f), wh = w.value("h", 320.f);
    GameObject* water = MakeNode("Water", root, PictureRectCentre(wx, wy, ww, wh));
    water->AddComponent<engine::BoxCollider2D>()->SetSize({ww / kPixelsPerUnit, wh / kPixelsPerUnit});
    MakeSprite("SprinkleFX", water->transform(), "Assets/Images/Effects/chum_area.png", {}, kWaterOrder)
        ->gameObject()->SetActive(false);
    engine::SpriteRenderer* splash = MakeSprite("SprinkleAnim", water->transform(), "", {}, kWaterOrder + 1);
    splash->gameObject()->AddComponent<engine::Animator>()->SetController(SplashController());
    splash->gameObject()->SetActive(false);
    // Keep this ahead of the chum area, which needs its links filled in before it wakes.
    water->AddComponent<WaterWiring>();
    water->AddComponent<SprinkleBaitArea>();
    water->AddComponent<PointerRelay>();

    // The spot's NPC friends, at the two NPC places of the picture.
    GameObject* npcs = MakeNode("Npcs", root);
    const json places = layout.value("npcs", json::array());
    const json ids = layout.value("npcsBySpot", json::object()).value(std::to_string(mapId), json::array());
    auto* control = npcs->AddComponent<NpcControl>();
    // The id at index i stands at place i, and the shorter list ends the loop: with two places, a
    // third id would be left out.
    for (size_t i = 0; i < ids.size() && i < places.size(); ++i)
        control->npcs.push_back(
            BuildNpc(ids[i].get<int>(), npcs->transform(), places[i].value("x", 0.f), places[i].value("y", 0.f)));
    return spot;
}

void RegisterSpotTemplates() {
    // Both ends of the range are included. The map id is captured by value because the builder can
    // run after the loop variable is gone.
    for (int mapId = kFirstSpot; mapId <= kLastSpot; ++mapId)
        engine::Templates::Register(Spot::Address(mapId),
                                    [mapId] { return BuildSpotTemplate(mapId); });
}

}  // namespace game::scene
