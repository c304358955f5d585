/*
 * Builds scene objects in layers of shared steps: world pictures go through MakeNode and UI
 * elements through MakeRect, so placement and layer are set in one place. An image is a rectangle
 * with a picture, and a button is an image with a press target and an optional label. Pixel
 * positions become world units in PicturePoint. No state is kept between calls; a builder hangs
 * the new object under the given parent and returns a plain pointer for further adjustment.
 */
#include "world/scene/SceneKit.h"

#include "engine/assets/Asset.h"
#include "engine/assets/Catalogue.h"
#include "engine/core/Debug.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Font.h"
#include "engine/ui/UI.h"
#include "screens/widgets/LabelFit.h"

namespace game::scene {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {
// Slice insets of the kit's 9-slice pictures (Images/UI/slices.json).
float SliceOf(const std::string& address) {
    // The folder and file prefix choose one inset for all four sides, and 0 leaves the picture
    // unsliced. An address holding "/Panels/panel_" gives 40; an empty one gives 0.
    if (address.find("/Buttons/btn_") != std::string::npos) return 24;
    if (address.find("/Buttons/tab") != std::string::npos) return 20;
    if (address.find("/Panels/bar_") != std::string::npos) return 12;
    if (address.find("/Panels/panel_") != std::string::npos) return 40;
    return 0;
}
}  // namespace

// Moves the origin from the top-left corner to the picture's centre, flips y and divides by 50.
// Pixel (1280, 0) becomes (12.8, 7.2) and pixel (640, 360) becomes (0, 0).
Vector3 PicturePoint(float px, float py, float z) {
    return {(px - kPictureWidth / 2) / kPixelsPerUnit, (kPictureHeight / 2 - py) / kPixelsPerUnit, z};
}

Vector3 PictureRectCentre(float x, float y, float w, float h) { return PicturePoint(x + w / 2, y + h / 2); }

nlohmann::json LoadLayout(const std::string& address) {
    engine::LoadResult r = engine::Catalogue::LoadNow(address, engine::AssetKind::Text);
    auto text = r.asset.As<engine::TextAsset>();
    if (!r.ok || !text) {
        engine::Debug::LogError("scene layout " + address + " missing: " + r.error);
        return {};
    }
    engine::Catalogue::Release(address);
    // With exceptions turned off, bad JSON comes back as a discarded value, which has to be tested
    // before use.
    nlohmann::json j = nlohmann::json::parse(text->text, nullptr, false);
    if (j.is_discarded()) {
        engine::Debug::LogError("scene layout " + address + " is not JSON");
        return {};
    }
    return j;
}

GameObject* MakeNode(const std::string& name, engine::Transform* parent, Vector3 local) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(local);
    return g;
}

engine::SpriteRenderer* MakeSprite(const std::string& name, engine::Transform* parent, const std::string& address,
                                   Vector3 local, int order) {
    GameObject* g = MakeNode(name, parent, local);
    // A sprite 100 pixels wide is 1 unit by its cut; the scale of 2 makes it 2 units, which is 100
    // picture pixels. Children of the object inherit this scale.
    g->transform()->SetLocalScale({kSpriteScale, kSpriteScale, 1});
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    if (!address.empty()) sr->sprite = engine::SpriteCache::Find(address);
    sr->orderInLayer = order;
    return sr;
}

RectTransform* MakeRect(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size, Vector2 anchor) {
    GameObject* g = GameObject::CreateWith<RectTransform>(name, parent);
    // The UI camera draws this layer alone and the world camera leaves it out, so a rectangle on
    // another layer would not appear with the UI.
    g->layer = kUiLayer;
    auto* rt = static_cast<RectTransform*>(g->transform());
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

RectTransform* MakeStretched(const std::string& name, engine::Transform* parent) {
    RectTransform* rt = MakeRect(name, parent, {0, 0}, {0, 0});
    rt->StretchToParent();
    return rt;
}

engine::Image* MakeImage(const std::string& name, engine::Transform* parent, const std::string& address, Vector2 pos,
                         Vector2 size, Vector2 anchor) {
    auto* img = MakeRect(name, parent, pos, size, anchor)->gameObject()->AddComponent<engine::Image>();
    if (!address.empty()) img->sprite = engine::SpriteCache::Find(address);
    if (float slice = SliceOf(address); slice > 0) {
        img->type = engine::Image::Type::Sliced;
        img->borderLeft = img->borderRight = img->borderTop = img->borderBottom = slice;
    }
    return img;
}

engine::Text* MakeText(const std::string& name, engine::Transform* parent, const std::string& content, Vector2 pos,
                       Vector2 size, int fontSize, Vector2 anchor) {
    auto* t = MakeRect(name, parent, pos, size, anchor)->gameObject()->AddComponent<engine::Text>();
    t->fontSize = fontSize;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->color = {0.29f, 0.227f, 0.2f, 1};  // the kit's warm outline colour
    // Presses pass through the label to what lies beneath, such as the background of its button.
    t->raycastTarget = false;
    ShrinkToFit(*t);
    t->SetText(content);
    return t;
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& picture,
                           const std::string& label, Vector2 pos, Vector2 size, Vector2 anchor) {
    engine::Image* bg = MakeImage(name, parent, picture, pos, size, anchor);
    auto* btn = bg->gameObject()->AddComponent<engine::Button>();
    btn->targetGraphic.reset(bg);
    if (!label.empty()) {
        // The label box leaves 8 pixels free at each side and 4 above and below: a 200 x 60 button
        // gets 184 x 52.
        engine::Text* t = MakeText("Text", bg->transform(), label, {0, 0}, {size.x - 16, size.y - 8}, 22);
        t->color = engine::Color::white();
    }
    return btn;
}

engine::Button* MakeIconButton(const std::string& name, engine::Transform* parent, const std::string& icon, Vector2 pos,
                               Vector2 anchor) {
    return MakeButton(name, parent, icon, "", pos, {64, 64}, anchor);
}

}  // namespace game::scene
