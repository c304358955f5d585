#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "screens/dialogs/FishTips.h"
#include "screens/widgets/UiKit.h"

namespace game {
namespace {
// Fades in while sliding up, holds, fades out; its end event closes the toast.
std::shared_ptr<const engine::AnimationClip> Tips2Clip() {
    const nlohmann::json clip = {
        {"name", FishTips::kClip},
        {"length", 2.4},
        {"curves",
         {{{"property", "alpha"}, {"keys", {{0, 0}, {0.25, 1}, {2.0, 1}, {2.4, 0}}}},
          {{"path", "place/panel"}, {"property", "localPosition.y"}, {"keys", {{0, -30}, {0.25, 0}}}}}},
        {"events", {{{"time", 2.4}, {"function", "AnimationFinish"}}}},
    };
    return engine::AnimationClip::FromJson(clip);
}
}  // namespace

std::unique_ptr<engine::GameObject> FishTips::BuildTemplate() {
    using engine::TextAnchor;
    // The clip's end event reaches the toast by name.
    engine::Methods::Add<FishTips>("AnimationFinish", &FishTips::AnimationFinish);
    auto root = UiKit::PopupRoot("FishTips");
    auto* tips = root->AddComponent<FishTips>();
    root->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    auto* animation = root->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    animation->AddClip(Tips2Clip());

    // The toast sits at the top of the screen; the clip moves the panel within its place.
    engine::RectTransform* place = UiKit::Rect(root->transform(), "place", {0, 0}, {440, 100});
    place->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    place->SetAnchoredPosition({0, -90});
    engine::RectTransform* panel = UiKit::Panel(place, "panel", {0, 0}, {440, 100}, "panel_dark")->rectTransform();
    tips->fishImage = UiKit::Picture(panel, "fish", {-140, 0}, {128, 64});
    tips->glitter = UiKit::Picture(panel, "glitter", {-196, 26}, {40, 40}, "Assets/Images/Cat/glitter.png")->gameObject();
    // Each label holds one line of the game's fonts (CJK faces are the tallest) at its size.
    tips->fishName = UiKit::Label(panel, "name", {50, 20}, {250, 44}, 24, TextAnchor::MiddleLeft, engine::Color::white());
    tips->weight = UiKit::Label(panel, "weight", {30, -24}, {210, 40}, 22, TextAnchor::MiddleLeft, engine::Color::white());
    tips->scoreImage = UiKit::Picture(panel, "score", {176, -20}, {40, 40});
    return root;
}

}  // namespace game
