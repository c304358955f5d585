#include "world/camp/CampTemplates.h"

#include <string>

#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/PrefabPaths.h"
#include "world/camp/HUD.h"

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
    text->raycastTarget = false;
    return label;
}

}  // namespace

void RegisterCampTemplates() {
    const PrefabPaths paths;
    engine::Templates::Register(paths.MoneyAdded, [address = paths.MoneyAdded] {
        return AddedLabel(address, engine::Color{1.f, 0.85f, 0.3f, 1.f});
    });
    engine::Templates::Register(paths.DiamondAdded, [address = paths.DiamondAdded] {
        return AddedLabel(address, engine::Color{0.55f, 0.85f, 1.f, 1.f});
    });
    AudioManager::SetCampsiteQuery([] { return HUD::isInCampsite; });
}

}  // namespace game
