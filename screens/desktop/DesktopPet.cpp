/*
 * Switches the game between its normal window and pet mode, and runs the controls of that mode.
 * The first Toggle builds the pet object and its drag layer under the HUD; later calls flip the
 * component's enabled flag, and OnEnable and OnDisable make the actual change. Entering stores the
 * camera's size and place so that leaving can put them back. The drag layer is active between the
 * two, which is when WindowsDrag and PetModeShowUI poll the mouse.
 */
#include "screens/desktop/DesktopPet.h"

#include "engine/anim/Animation.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowControl.h"
#include "engine/ui/UI.h"
#include "framework/config/TextKeys.h"
#include "framework/core/Main.h"
#include "framework/ui/CursorManager.h"
#include "framework/ui/PopManager.h"
#include "screens/widgets/UiKit.h"
#include "world/camp/HUD.h"
#include "world/fishing/Game.h"
#include "world/fishing/Spot.h"

namespace game {
namespace {

engine::WindowSystem& Window() { return engine::WindowControl::Current(); }

// Splits the path at its first slash: "UI/HUD/ani" looks up the root "UI", then "HUD/ani" below
// it. A path without a slash, a missing object or one without a Canvas gives null.
engine::Canvas* CanvasAt(const std::string& path) {
    const size_t slash = path.find('/');
    engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
    engine::Transform* t = root && slash != std::string::npos ? root->transform()->Find(path.substr(slash + 1)) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Canvas>() : nullptr;
}

// The pet-mode layer under the HUD: the right-button drag of the whole window (it
// takes no clicks from the game), and in its lower-left corner the controls (the
// button that leaves pet mode) shown on hover.
engine::GameObject* BuildPetModeDrag(engine::Transform* hud) {
    engine::RectTransform* layer = UiKit::Fill(hud, "PetModeDrag");
    layer->gameObject()->AddComponent<WindowsDrag>();
    engine::RectTransform* area = UiKit::Rect(layer, "PetModeShowUI", {0, 0}, {240, 120});
    area->SetAnchorMin({0, 0});
    area->SetAnchorMax({0, 0});
    area->SetPivot({0, 0});
    area->SetAnchoredPosition({0, 0});
    engine::RectTransform* controls = UiKit::Fill(area, "controls");
    engine::Button* leave = UiKit::KitButton(controls, "BtnLeavePet", {0, 0}, {200, 64}, "orange", TextKey("L_990960"));
    leave->onClick.AddListener([] { DestopPet::Toggle(); });
    // The hover test sits on the area, not on the controls it hides; otherwise hiding them would
    // also stop the Update that has to show them again.
    auto* hover = area->gameObject()->AddComponent<PetModeShowUI>();
    hover->controls = controls->gameObject();
    layer->gameObject()->SetActive(false);
    return layer->gameObject();
}

}  // namespace

// ---- DestopPet ----

DestopPet* DestopPet::Find() { return engine::GameObject::FindObjectOfType<DestopPet>(true); }

void DestopPet::Toggle() {
    if (DestopPet* pet = Find()) {
        pet->SetEnabled(!pet->enabled());
        return;
    }
    HUD* hud = engine::GameObject::FindObjectOfType<HUD>();
    if (!hud) return;
    engine::GameObject* holder = engine::GameObject::Create("DesktopPet", hud->transform());
    // The holder stays inactive and the component disabled while the references are filled in,
    // because OnEnable reads them. Enabling comes last and enters pet mode.
    holder->SetActive(false);
    auto* pet = holder->AddComponent<DestopPet>();
    pet->SetEnabled(false);
    if (Game* game = engine::GameObject::FindObjectOfType<Game>()) pet->spotContent = game->spotContent;
    if (engine::Transform* ani = hud->transform()->Find("ani")) pet->UIAni = ani->gameObject()->GetComponent<engine::Animation>();
    pet->mainCamera = engine::Camera::main();
    pet->petModeDrag = BuildPetModeDrag(hud->transform());
    holder->SetActive(true);
    pet->SetEnabled(true);
}

void DestopPet::OnEnable() {
    WindowController::SaveWindowInfo();
    // Our own window: the one the engine opened.
    Invoke("SetWindowStyle", kStyleDelay, [this] { SetWindowStyle(); });
    if (petModeDrag) petModeDrag->SetActive(true);
    // The spot is looked up anew on each entry, as the first child of spotContent may have
    // changed. Without one, the window still changes style but the camera keeps its framing.
    engine::Transform* first = spotContent && spotContent->childCount() > 0 ? spotContent->GetChild(0) : nullptr;
    spot = first ? first->gameObject()->GetComponent<Spot>() : nullptr;
    if (spot) {
        if (engine::Transform* normal = spot->transform()->Find("Mask/NormalMode")) normal->gameObject()->SetActive(false);
        maskKeywordOn = !spot->petModeMaterials.empty();
    }
    // Store before overriding: OnDisable restores these two values whether or not a spot was
    // found.
    if (mainCamera) {
        savedSize_ = mainCamera->orthographicSize;
        savedPosition_ = mainCamera->transform()->position();
        if (spot) {
            mainCamera->orthographicSize = spot->orthographicSize;
            mainCamera->transform()->SetPosition({spot->cameraPosition.x, spot->cameraPosition.y, -10});
        }
    }
    if (mask) mask->color = {0, 0, 0, 0};
    SetHudSorting(false);
    // Only the spot shows: the HUD slides away (and back on leaving).
    if (UIAni) UIAni->Play("UIHide");
}

void DestopPet::OnDisable() {
    WindowController::SaveWindowInfo();
    if (petModeDrag) petModeDrag->SetActive(false);
    // This is the spot found on entering, so the object hidden then is the one shown again.
    if (spot) {
        if (engine::Transform* normal = spot->transform()->Find("Mask/NormalMode")) normal->gameObject()->SetActive(true);
    }
    maskKeywordOn = false;
    // The camera as it was before pet mode (the scene's own size and place).
    if (mainCamera) {
        mainCamera->orthographicSize = savedSize_;
        mainCamera->transform()->SetPosition(savedPosition_);
    }
    if (UIAni) UIAni->Play("UIShow");
    Invoke("SetNormalWindowStyle", kStyleDelay, [this] { SetNormalWindowStyle(); });
    if (mask) mask->color = {0, 0, 0, 0.85f};
    SetHudSorting(true);
}

void DestopPet::SetWindowStyle() {
    Window().SetBordered(false);
    Window().SetResizable(false);
    Window().SetAlwaysOnTop(true);
}

void DestopPet::SetNormalWindowStyle() {
    Window().SetAlwaysOnTop(false);
    Window().SetBordered(true);
    Window().SetResizable(true);
}

// Turned off in pet mode and on again when leaving; a path that leads to no canvas is skipped.
void DestopPet::SetHudSorting(bool on) {
    for (const std::string* path : {&hudTimeCanvas, &hudCoinCanvas})
        if (engine::Canvas* canvas = CanvasAt(*path)) canvas->overrideSorting = on;
}

// Covers each Ref member of the class, so a new one needs its line here. The saved camera values
// and the paths refer to no object.
void DestopPet::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(petModeDrag);
    ctx.Remap(spotContent);
    ctx.Remap(UIAni);
    ctx.Remap(mask);
    ctx.Remap(mainCamera);
    ctx.Remap(spot);
}

// ---- WindowsDrag ----

void WindowsDrag::Update() {
    // The press fixes both starting points, and each later frame adds the cursor's whole travel to
    // the window's start. With the window at 300, 200, a cursor going from 500, 400 to 530, 390
    // puts it at 330, 190. Desktop coordinates are needed because the window itself moves under
    // the cursor.
    if (engine::Input::GetMouseButtonDown(kRightButton)) {
        int cx = 0, cy = 0, wx = 0, wy = 0;
        Window().GlobalCursor(cx, cy);
        Window().GetPosition(wx, wy);
        dragStartPosition = {static_cast<float>(cx), static_cast<float>(cy)};
        windowStartPosition = {static_cast<float>(wx), static_cast<float>(wy)};
    }
    isDragging = engine::Input::GetMouseButton(kRightButton);
    if (!isDragging) return;
    int cx = 0, cy = 0;
    // If the cursor cannot be read, the window stays where it is for this frame.
    if (!Window().GlobalCursor(cx, cy)) return;
    const engine::Vector2 to{windowStartPosition.x + (static_cast<float>(cx) - dragStartPosition.x),
                             windowStartPosition.y + (static_cast<float>(cy) - dragStartPosition.y)};
    Window().SetPosition(static_cast<int>(to.x), static_cast<int>(to.y));
}

// Replaces only the window's start, and only when the position can be read; the cursor's start is
// kept.
void WindowsDrag::UpdateWindowStartPosition() {
    int wx = 0, wy = 0;
    if (Window().GetPosition(wx, wy)) windowStartPosition = {static_cast<float>(wx), static_cast<float>(wy)};
}

// ---- PetModeShowUI ----

void PetModeShowUI::OnEnable() {
    rectTransform = static_cast<engine::RectTransform*>(transform());
    // Set to true first so that Show(false) does not return early as unchanged and really hides
    // the controls.
    UIShow = true;
    Show(false);
}

void PetModeShowUI::Update() {
    // While a popup is open the controls keep their present state, shown or hidden.
    if (Main::popMgr()->IsHaveOpenPopup() || !rectTransform) return;
    // The area is laid out in the canvas's 1280 x 720 units.
    const engine::Rect r = rectTransform->rect();
    // Scales the area's far edges to screen pixels: the 240 x 120 area on a 1920 x 1080 screen
    // gives xMax 360 and yMax 180. The near edges are compared unscaled below, so the area has to
    // start at the screen's lower-left corner.
    xMax = static_cast<int>((r.x + r.width) / 1280.f * static_cast<float>(engine::Screen::width()));
    yMax = static_cast<int>((r.y + r.height) / 720.f * static_cast<float>(engine::Screen::height()));
    const engine::Vector3 m = engine::Input::mousePosition();
    mousePos = {m.x, m.y};
    const bool inside = m.x >= r.x && m.y >= r.y && m.x <= static_cast<float>(xMax) && m.y <= static_cast<float>(yMax);
    if (inside && !UIShow) Show(true);
    if (!inside && UIShow) Show(false);
}

void PetModeShowUI::Show(bool shown) {
    // Clips and cursor change only when the state does, not on every frame the pointer stays
    // inside or outside.
    if (shown == UIShow) return;
    UIShow = shown;
    if (UIAni) UIAni->Play(shown ? "UIShow2" : "UIHide2");
    if (controls) controls->SetActive(shown);
    if (CursorManager* cursor = CursorManager::Instance()) {
        if (shown) {
            cursor->ShowDefaultTexture();
        } else {
            cursor->ShowNullTexture();
        }
    }
}

void PetModeShowUI::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(UIAni);
    ctx.Remap(controls);
    ctx.Remap(rectTransform);
}

}  // namespace game
