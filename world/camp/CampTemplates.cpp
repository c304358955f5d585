/*
 * Builds the camp's small UI objects in code and registers a builder for each under its prefab
 * address. RegisterCampTemplates passes lambdas that call AddedLabel, AwardPopup or
 * BuildMiniGameZone with the address, which the first two also use as the name of the root object.
 * The labels and the award are created inactive.
 */
#include "world/camp/CampTemplates.h"

#include <string>

#include "engine/core/Templates.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/PrefabPaths.h"
#include "world/camp/AwardAni.h"
#include "world/camp/HUD.h"
#include "world/camp/MiniGameTemplate.h"

namespace game {

namespace {

// A "+N" label: a text on its root (the HUD writes the amount into it), drawn above
// the counter it belongs to.
std::unique_ptr<engine::GameObject> AddedLabel(const std::string& address, engine::Color color) {
    auto label = engine::GameObject::CreateDetachedWith<engine::RectTransform>(address);
    label->SetActive(false);
    auto* rect = static_cast<engine::RectTransform*>(label->transform());
    rect->SetSizeDelta({160, 40});
    rect->SetAnchoredPosition({0, 40});
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 28;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = color;
    // With this off, the label does not catch clicks meant for what lies under it.
    text->raycastTarget = false;
    return label;
}

engine::RectTransform* Child(engine::GameObject& parent, const char* name, engine::Vector2 size, engine::Vector2 at) {
    auto child = engine::GameObject::CreateDetachedWith<engine::RectTransform>(name);
    auto* rect = static_cast<engine::RectTransform*>(child->transform());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    // The parent takes ownership and child is empty afterwards; rect, fetched before the move,
    // still points to the living object's transform.
    parent.AttachChild(std::move(child));
    return rect;
}

// The award pop-up: the item's picture with the count below it.
std::unique_ptr<engine::GameObject> AwardPopup(const std::string& address) {
    auto root = engine::GameObject::CreateDetachedWith<engine::RectTransform>(address);
    root->SetActive(false);
    static_cast<engine::RectTransform*>(root->transform())->SetSizeDelta({160, 190});
    auto* award = root->AddComponent<AwardAni>();
    award->soundName = "sfx_gift_collect";
    auto* image = Child(*root, "itemImage", {128, 128}, {0, 20})->gameObject()->AddComponent<engine::Image>();
    image->raycastTarget = false;
    // With centred anchors and pivots the picture spans y -44 to 84 and the count -90 to -50, so
    // they do not overlap and both fit the root's height of 190 (-95 to 95).
    auto* number = Child(*root, "number", {160, 40}, {0, -70})->gameObject()->AddComponent<engine::Text>();
    number->fontSize = 30;
    number->alignment = engine::TextAnchor::MiddleCenter;
    number->raycastTarget = false;
    // AwardAni::Init writes through these two references; without number it would skip the count.
    award->itemImage = image;
    award->number = number;
    return root;
}

}  // namespace

void RegisterCampTemplates() {
    const PrefabPaths paths;
    // The address is copied into the lambda because paths is local and the builder can run after
    // this function has returned.
    engine::Templates::Register(paths.MoneyAdded, [address = paths.MoneyAdded] {
        return AddedLabel(address, engine::Color{1.f, 0.85f, 0.3f, 1.f});
    });
    engine::Templates::Register(paths.DiamondAdded, [address = paths.DiamondAdded] {
        return AddedLabel(address, engine::Color{0.55f, 0.85f, 1.f, 1.f});
    });
    engine::Templates::Register(paths.MiniGameZone, [address = paths.MiniGameZone] { return BuildMiniGameZone(address); });
    engine::Templates::Register(paths.AwardAni, [address = paths.AwardAni] { return AwardPopup(address); });
    // The flag is read each time the query is called, not once at registration.
    AudioManager::SetCampsiteQuery([] { return HUD::isInCampsite; });
}

}  // namespace game
