// The desktop pet: the game window becomes a small borderless window above the
// others that shows the fishing spot, is dragged with the right mouse button and
// shows its controls while the pointer is over them.
//  - DestopPet switches the mode: enabled enters it, disabled leaves it. The window's
//    pet style (no border, not resizable, above other windows) and its normal style
//    follow 0.1 s after each switch. The HUD's desktop-pet button toggles it.
//  - WindowsDrag moves our own window by the cursor's travel on the desktop while
//    the right button is held.
//  - PetModeShowUI shows the pet-mode controls while the pointer is over their area.
//  - WindowController: the window facts the settings keep (none yet).
// The window calls go through engine::WindowControl; a window system that refuses
// one (Wayland does not let a window move itself) logs it once and the game goes on.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class Animation;
class Button;
class Camera;
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class Spot;

class WindowController {
public:
    struct RECT {
        int Left = 0, Top = 0, Width = 0, Height = 0;
    };
    static RECT GetCurrentScreenInfo() { return {}; }
    static void SaveWindowInfo() {}
};

class DestopPet : public engine::ComponentT<DestopPet> {
public:
    static constexpr float kStyleDelay = 0.1f;
    static constexpr float kNormalOrthographicSize = 7.186449f;
    static constexpr const char* kMaskKeyword = "_ENABLEMASK_ON";

    engine::Ref<engine::GameObject> petModeDrag;  // shown only in pet mode
    engine::Ref<engine::Transform> spotContent;   // its first child carries the spot
    engine::Ref<engine::Animation> UIAni;         // the HUD's clip player
    engine::Ref<engine::Image> mask;              // a full-screen image, may be absent
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<Spot> spot;                       // found on entering
    // The HUD canvases that sort on their own outside pet mode, by path from the scene root.
    std::string hudTimeCanvas = "UI/HUD/ani/UpperLeft/time";
    std::string hudCoinCanvas = "UI/HUD/ani/UpperRight2/offset3/coin";

    // Whether the spot's materials have the mask keyword on (pet mode).
    bool maskKeywordOn = false;

    // The main scene's pet switch (made on first use under the HUD), toggled.
    static void Toggle();
    static DestopPet* Find();

    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(engine::CloneContext& ctx) override;
    bool WantsUpdate() const override { return false; }

    // The window styles (delayed calls after a switch).
    void SetWindowStyle();
    void SetNormalWindowStyle();

private:
    void SetHudSorting(bool on);
    float savedSize_ = kNormalOrthographicSize;
    engine::Vector3 savedPosition_{0, 0, -10};
};

class WindowsDrag : public engine::ComponentT<WindowsDrag> {
public:
    static constexpr int kRightButton = 1;

    bool isDragging = false;
    engine::Vector2 dragStartPosition;    // cursor on the desktop, screen pixels
    engine::Vector2 windowStartPosition;  // the window's top-left corner

    void Update() override;
    // Re-reads the window's position as the start (no caller).
    void UpdateWindowStartPosition();
    // An engine screen point (y up) in the window system's coordinates (y down).
    static engine::Vector2 ScreenToWindows(engine::Vector2 p, int screenHeight) {
        return {p.x, static_cast<float>(screenHeight) - p.y};
    }
};

class PetModeShowUI : public engine::ComponentT<PetModeShowUI> {
public:
    engine::Ref<engine::Animation> UIAni;     // with "UIShow2" and "UIHide2", may be absent
    engine::Ref<engine::GameObject> controls;  // shown with the controls when there is no clip player
    engine::Ref<engine::RectTransform> rectTransform;
    bool UIShow = false;
    engine::Vector2 mousePos;
    int xMax = 0, yMax = 0;

    void OnEnable() override;
    void Update() override;
    void OnCloned(engine::CloneContext& ctx) override;

private:
    void Show(bool shown);
};

}  // namespace game
