/*
 * Builds the camp's object tree under a given root and returns pointers to the parts that other
 * code switches or fills. Rectangles are read from the layout in picture pixels and turned into
 * world positions by the scene helpers, while drawing orders are stacked upwards from kCampOrder.
 * Places in the returned lists carry meaning, so gaps among the decorations are filled with empty
 * nodes. Props, medals, outlines, the chat sign and the level-up effect start inactive, and the
 * root is switched off at the end.
 */
#include "world/scene/CampBuilder.h"

#include <string>

#include "engine/assets/Catalogue.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "world/scene/SceneKit.h"

namespace game::scene {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr const char* kFolder = "Assets/Images/Scenes/2000/";
constexpr const char* kLayout = "Assets/Images/Scenes/2000/layout.json";
// The clickable items, in hit-test order (the first that holds the pointer wins).
constexpr const char* kItems[] = {"merchant", "campfire", "tank", "shop", "map", "upgrade", "newspaper"};

std::string Picture(const std::string& name) { return std::string(kFolder) + name + ".png"; }

// A layout rectangle in picture pixels.
struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};
Box BoxOf(const nlohmann::json& objects, const char* name) {
    Box b;
    // This test must come first: objects is const, and operator[] on a const json is undefined for
    // a missing key instead of adding it. A missing name gives a zero box, so its item is still
    // made, with a hit shape shrunk to a point.
    if (!objects.contains(name)) return b;
    const auto& o = objects[name];
    b.x = o.value("x", 0.f), b.y = o.value("y", 0.f), b.w = o.value("w", 0.f), b.h = o.value("h", 0.f);
    return b;
}

// An octagon a little inside the picture's rectangle, in world units around its centre.
std::vector<Vector2> HitShape(const Box& b) {
    // For a picture of 200 x 100 pixels the half sizes are 92 and 46 pixels before the division by
    // kPixelsPerUnit, and the corners are cut at 64.4 and 32.2. The points run counter-clockwise
    // from the lower left.
    float hw = b.w / 2 / kPixelsPerUnit * 0.92f, hh = b.h / 2 / kPixelsPerUnit * 0.92f;
    float cx = hw * 0.7f, cy = hh * 0.7f;
    return {{-cx, -hh}, {cx, -hh}, {hw, -cy}, {hw, cy}, {cx, hh}, {-cx, hh}, {-hw, cy}, {-hw, -cy}};
}

// A full-picture sprite on the child `name` (made when missing).
engine::SpriteRenderer* Background(const char* name, engine::Transform* root, const std::string& address, int order) {
    engine::Transform* t = root->Find(name);
    if (!t) return MakeSprite(name, root, address, {}, order);
    // A child that already exists gets its scale, picture and order set, but its position and
    // active state stay as they were.
    t->SetLocalScale({kSpriteScale, kSpriteScale, 1});
    auto* sr = t->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!sr) sr = t->gameObject()->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::SpriteCache::Find(address);
    sr->orderInLayer = order;
    return sr;
}

// A click item: the hit shape on the item itself, its outline behind its picture.
GameObject* MakeItem(const char* name, engine::Transform* content, const Box& b, bool withPicture, int order) {
    // The shape, outline and picture hang on one node at the centre of the box, so moving the node
    // moves them together. The item uses two drawing orders, the given one for the outline and the
    // next for the picture.
    GameObject* item = MakeNode(name, content, PictureRectCentre(b.x, b.y, b.w, b.h));
    item->AddComponent<engine::PolygonCollider2D>()->SetPoints(HitShape(b));
    MakeSprite("outline", item->transform(), Picture(std::string(name) + "_outline"), {}, order)
        ->gameObject()->SetActive(false);
    if (withPicture) MakeSprite("img", item->transform(), Picture(name), {}, order + 1);
    return item;
}
}  // namespace

// With kCampOrder at 200 the sky is drawn at 200, the scene at 201, the board and car at 202, the
// medals at 205, the display tank at 211 and the props at 230.
CampView BuildCamp(GameObject* campsite) {
    CampView v;
    v.root = campsite;
    engine::Transform* root = v.root->transform();
    // The pictures of the current map are put on these two by the fishing controller.
    v.sky = Background("CampSky", root, Picture("camp_20010"), kCampOrder);
    v.scene = Background("CampScene", root, Picture("camp_20011"), kCampOrder + 1);

    nlohmann::json layout = LoadLayout(kLayout);
    const nlohmann::json objects = layout.value("objects", nlohmann::json::object());

    for (const char* name : {"medalBoard", "car"}) {
        Box b = BoxOf(objects, name);
        MakeSprite(name, root, Picture(name), PictureRectCentre(b.x, b.y, b.w, b.h), kCampOrder + 2);
    }

    // Decorations: the display tank first, then one per prop of the layout (prop − 6500).
    GameObject* decorRoot = MakeNode("Decorations", root);
    Box tank = BoxOf(objects, "tank");
    // Pushed before the props are read so that the tank takes index 0.
    v.decorations.push_back(
        MakeSprite("tank", decorRoot->transform(), Picture("tank"), PictureRectCentre(tank.x, tank.y, tank.w, tank.h),
                   kCampOrder + 11)->gameObject());
    for (const auto& p : layout.value("props", nlohmann::json::array())) {
        int id = p.value("id", 0);
        // Prop 6503 gets index 3. An id below 6500 wraps to a huge number, and the next line turns
        // it away, along with 6500 itself, which would take the tank's place. Accepted indices are
        // 1 to 99, so a stray id cannot blow up the list.
        size_t index = static_cast<size_t>(id - 6500);
        if (id <= 6500 || index > 99) continue;
        if (v.decorations.size() <= index) v.decorations.resize(index + 1, nullptr);
        std::string address = Picture("prop_" + std::to_string(id));
        // The object is made even when the catalogue has no picture for it, so the prop's slot is
        // still filled.
        auto* sr = MakeSprite("prop_" + std::to_string(id), decorRoot->transform(),
                              engine::Catalogue::Exists(address) ? address : "",
                              PicturePoint(p.value("x", 0.f), p.value("y", 0.f)), kCampOrder + 30);
        v.decorations[index] = sr->gameObject();
    }
    // Starts at 1 to leave the display tank showing. With only props 6501 and 6504 in the layout,
    // slots 2 and 3 get empty nodes, so whoever walks the list meets no null.
    for (size_t i = 1; i < v.decorations.size(); ++i) {
        if (!v.decorations[i]) v.decorations[i] = MakeNode("prop_" + std::to_string(6500 + i), decorRoot->transform());
        v.decorations[i]->SetActive(false);
    }

    // Medals: silver and gold at the same place, both hidden until earned.
    GameObject* medals = MakeNode("Medals", root);
    int k = 0;
    for (const auto& m : layout.value("medals", nlohmann::json::array())) {
        float size = m.value("size", 32.f);
        Vector3 at = PictureRectCentre(m.value("x", 0.f), m.value("y", 0.f), size, size);
        // Both kinds are added in the same pass, so index k means the same medal in the silver and
        // the gold list.
        for (const char* kind : {"silver", "gold"}) {
            auto* sr = MakeSprite(std::string(kind) + "_" + std::to_string(k), medals->transform(),
                                  Picture(std::string("medal_") + kind + "_" + std::to_string(k)), at,
                                  kCampOrder + 5);
            // Size 64 is drawn at the full kSpriteScale, and the default size 32 at half of it.
            sr->transform()->SetLocalScale({kSpriteScale * size / 64.f, kSpriteScale * size / 64.f, 1});
            sr->gameObject()->SetActive(false);
            (kind[0] == 's' ? v.silverMedals : v.goldMedals).push_back(sr->gameObject());
        }
        ++k;
    }

    // Clickable items: the tank's picture is decoration 0, the others carry their own.
    GameObject* content = MakeNode("ClickItems", root);
    v.clickItemContent = content->transform();
    // Each item takes four orders: outline, picture and two for extras. The merchant has 210 to
    // 213 with its chat sign at 213, the campfire 214 to 217 with its fire at 216. An extra at
    // order + 4 would share a number with the next item's outline.
    int order = kCampOrder + 10;
    for (const char* name : kItems) {
        bool isTank = std::string(name) == "tank";
        GameObject* item = MakeItem(name, v.clickItemContent, BoxOf(objects, name), !isTank, order);
        if (std::string(name) == "campfire") {
            Box fire = BoxOf(objects, "fire"), fireplace = BoxOf(objects, name);
            // The fire is a child of the campfire item, so its place is the difference between the
            // two centres, not its own point in the scene.
            Vector3 at = PictureRectCentre(fire.x, fire.y, fire.w, fire.h) -
                         PictureRectCentre(fireplace.x, fireplace.y, fireplace.w, fireplace.h);
            MakeSprite("fire", item->transform(), Picture("fire"), at, order + 2);
        }
        if (std::string(name) == "merchant") {
            // Half the picture's height reaches the merchant's top edge, and the extra 0.5 units
            // lift the sign above it.
            Box b = BoxOf(objects, name);
            v.chatSign = MakeSprite("ChatSign", item->transform(), "Assets/Images/Cat/exclamation.png",
                                    {0, b.h / 2 / kPixelsPerUnit + 0.5f, 0}, order + 3)->gameObject();
            v.chatSign->SetActive(false);
        }
        if (std::string(name) == "shop") {
            v.levelUpFx = MakeSprite("levelUpFx", item->transform(), "Assets/Images/Effects/level_up.png",
                                     {0, 1.0f, 0}, order + 3)->gameObject();
            v.levelUpFx->SetActive(false);
        }
        order += 4;
    }
    // Done once the tree is complete; this also hides the backgrounds, the tank and the items,
    // which are active in themselves.
    v.root->SetActive(false);
    return v;
}

}  // namespace game::scene
