/*
 * Creates a scene's two cameras, canvas and event system, then on a separate call the popup
 * layers. The cameras split the work by layer: one draws the world, the other lays the UI over it.
 * BuildUiRoot comes first, since AddPopupLayers hangs its layers under the canvas object it
 * returns.
 */
#include "world/scene/UiRoot.h"

#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "world/scene/SceneKit.h"

namespace game::scene {

using engine::GameObject;

namespace {
// The scene's pointer input: on while its object is shown.
class EventSystemSwitch : public engine::ComponentT<EventSystemSwitch> {
public:
    void OnEnable() override { engine::EventSystem::SetEnabled(true); }
    bool WantsUpdate() const override { return false; }
};

engine::Camera* MakeCamera(const std::string& name, float depth, uint32_t mask) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetLocalPosition({0, 0, -10});
    auto* cam = g->AddComponent<engine::Camera>();
    cam->orthographicSize = kWorldOrthographicSize;
    cam->depth = depth;
    cam->cullingMask = mask;
    return cam;
}
}  // namespace

UiRoot BuildUiRoot() {
    UiRoot r;
    // The mask is every layer except the UI's; the UI camera below takes the exact opposite.
    r.worldCamera = MakeCamera("Main Camera", 0, ~(1u << kUiLayer));
    r.worldCamera->gameObject()->SetTag("MainCamera");
    r.worldCamera->backgroundColor = {0.18f, 0.2f, 0.24f, 1};
    r.worldCamera->gameObject()->AddComponent<engine::Physics2DRaycaster>();

    r.uiCamera = MakeCamera(kUiCameraName, 1, 1u << kUiLayer);
    r.uiCamera->gameObject()->layer = kUiLayer;
    // Drawn second because of its greater depth, this camera must not clear, or it would wipe out
    // the world picture.
    r.uiCamera->clearFlags = engine::CameraClearFlags::Nothing;

    r.ui = GameObject::CreateWith<engine::RectTransform>(kUiName);
    r.ui->layer = kUiLayer;
    r.canvas = r.ui->AddComponent<engine::Canvas>();
    r.canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    r.canvas->worldCamera.reset(r.uiCamera);
    // The camera stands at z = -10, so the canvas plane falls on z = 0.
    r.canvas->planeDistance = 10;
    r.scaler = r.ui->AddComponent<engine::CanvasScaler>();
    r.scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    r.scaler->referenceResolution = {kDesignWidth, kDesignHeight};
    r.scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    // A match of 1 scales by height alone: a 1600 x 720 window keeps scale 1 and gains width.
    r.scaler->matchWidthOrHeight = 1;
    r.ui->AddComponent<engine::GraphicRaycaster>();

    GameObject::Create("EventSystem")->AddComponent<EventSystemSwitch>();
    return r;
}

// Later siblings draw on top, so call this after the rest of the UI has been added.
PopupLayers AddPopupLayers(const UiRoot& root) {
    PopupLayers l;
    l.lowTipLayer = MakeStretched("LowTipLayer", root.ui->transform())->gameObject();
    l.lowTipLayer->SetTag(kLowTipLayerTag);
    l.dimmer = l.lowTipLayer->AddComponent<engine::Image>();
    l.dimmer->color = {0, 0, 0, 0.6f};
    // Only the image is switched off; the layer object stays active so that tips placed in it can
    // still show.
    l.dimmer->SetEnabled(false);
    l.pageLayer = MakeStretched("PageLayer", root.ui->transform())->gameObject();
    l.pageLayer->SetTag(kPageLayerTag);
    l.guideLayer = MakeStretched("GuideLayer", root.ui->transform())->gameObject();
    l.guideLayer->SetTag(kGuideLayerTag);
    return l;
}

}  // namespace game::scene
