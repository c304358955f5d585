/*
 * Builds the full-screen shade shown during a purchase, and sets up the root canvas that the shade
 * and the store dialog each use.
 */
#include "services/payments/PaymentWaitOverlay.h"

#include "engine/ui/UI.h"
#include "screens/widgets/UiKit.h"

namespace game {
namespace {
constexpr float kDesignWidth = 1280, kDesignHeight = 720;
}  // namespace

engine::GameObject* MakeOverlayCanvas(engine::GameObject& root, int order) {
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->SetSortingOrder(order);
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {kDesignWidth, kDesignHeight};
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    // At 1 the scale follows the height alone: a screen 1080 high scales by 1080 / 720 = 1.5,
    // whatever its width.
    scaler->matchWidthOrHeight = 1;
    // A root canvas needs its own raycaster for its graphics to receive presses; without it the
    // shade would block nothing.
    root.AddComponent<engine::GraphicRaycaster>();
    return &root;
}

std::unique_ptr<engine::GameObject> PaymentWaitOverlay::BuildTemplate() {
    auto root = engine::GameObject::CreateDetachedWith<engine::RectTransform>("_Tessel_ModelWait");
    // Order 32000 stays below the store dialog's 32100, which keeps that dialog clickable above
    // the shade.
    MakeOverlayCanvas(*root, kSortingOrder);
    auto* shade = UiKit::Fill(root->transform(), "Shade")->gameObject()->AddComponent<engine::Image>();
    shade->color = {0, 0, 0, 0.5f};
    shade->raycastTarget = true;  // takes every press meant for the screens below
    return root;
}

}  // namespace game
