/*
 * Runs the camp scene: finds the item under the mouse, outlines it, opens its page on a click, and
 * drives the merchant's dialogs and the decorations. Update feeds HitTest results to OnClickItem
 * and HoverCheck. Dialog events and OnClickMerchant keep isInManualDialog, which holds back the
 * automatic dialog and further merchant clicks. A main story runs from OnClickMerchant over a
 * delayed MainStoryDialog to QueueMainStoryBox, with mainStoryPending set until the box is queued
 * or given up. Most events are heard only while the camp is shown, so OnEnable brings the
 * decorations up to date.
 */
#include "world/camp/Campsite.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "framework/config/Consts.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/ui/AssetManager.h"
#include "framework/ui/CursorManager.h"
#include "framework/ui/PoolManager.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "world/camp/CampEvents.h"

namespace game {

namespace {

constexpr int kGuideCamp = 9802;
constexpr int kNoChatterDialog = 8010090;  // the merchant's last special dialog: no chatter, no level-up glow
// The decoration at index i is held as prop 6500 + i, so decorations[3] belongs to prop 6503.
constexpr int kCampDecorationBase = 6500;
constexpr float kMainStoryDelay = 0.7f;

const BusinessmanInfoPtr& Merchant() { return Main::model()->backPackModel.businessmanInfo; }

void CursorLook(bool interactive) {
    if (CursorManager* cursor = CursorManager::Instance()) {
        interactive ? cursor->ShowInteractTexture() : cursor->ShowDefaultTexture();
    }
}

void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

void ShowOutline(const engine::Ref<engine::Transform>& item, bool on) {
    if (!item) return;
    if (engine::Transform* outline = item->Find("outline")) outline->gameObject()->SetActive(on);
}

// A world point as a local point of the UI root "UI", seen through the main camera
// and then the camera of "UICamera".
engine::Vector2 WorldToUiRoot(engine::Vector3 world) {
    // Stays at (0, 0) when the main camera or the UI root's rectangle is missing, so callers
    // always get a usable point.
    engine::Vector2 local{};
    engine::Camera* main = engine::Camera::main();
    engine::GameObject* ui = engine::GameObject::Find("UI");
    engine::GameObject* uiCameraObject = engine::GameObject::Find("UICamera");
    auto* rect = ui ? ui->GetComponent<engine::RectTransform>() : nullptr;
    if (!main || !rect) return local;
    const engine::Camera* uiCamera = uiCameraObject ? uiCameraObject->GetComponent<engine::Camera>() : nullptr;
    engine::Vector3 screen = main->WorldToScreenPoint(world);
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {screen.x, screen.y}, uiCamera, local);
    return local;
}

// The main story could not be shown: nothing will announce its end, so announce it
// here (the HUD then lets the player act again).
void MainStoryNotShown() {
    Campsite::mainStoryPending = false;
    Main::evtMgr()->Send(EventType::OnFinishMainStoryDialog);
}

// Opens the box and checks that it is really open. If it is not, the finish event is sent here,
// because OnStartMainStoryDialog has already gone out and its listeners wait for the end.
void QueueMainStoryBox(ObjArray data) {
    const std::string& path = Main::prefabPaths()->DialogBox;
    Campsite::mainStoryPending = false;
    Main::popMgr()->OpenTip(path, std::move(data));
    if (!Main::popMgr()->IsTipOpen(path)) MainStoryNotShown();  // no tip layer: nothing shown
}

}  // namespace

constexpr EventEntry<Campsite> kShownEvents[] = {
    {EventType::OnStartManualDialog, &Campsite::OnRecvStartDialog},
    {EventType::OnStartTaskDialog, &Campsite::OnRecvStartDialog},
    {EventType::OnFinishManualDialog, &Campsite::OnRecvFinishDialog},
    {EventType::OnFinishTaskDialog, &Campsite::OnRecvFinishDialog},
    {EventType::OnCloseBtnChat, &Campsite::OnRecvCloseBtnChat},
    {EventType::OnUnlockDecoration, &Campsite::OnRecvUnlockDecoration},
    {EventType::OnUnlockTank, &Campsite::OnRecvUnlockTank},
};

// ---- lifecycle ----

void Campsite::Awake() {
    // Heard for the camp's whole life, shown or not.
    Main::evtMgr()->On(EventType::OnBusinussManUpgrade, [this](ObjArray* d) { OnRecvBusinussManUpgrade(d); }, this);
    // The merchant may not exist yet; that counts as no special dialog and hides the sign.
    const BusinessmanInfoPtr& merchant = Merchant();
    const int special = merchant ? merchant->specialDialog : 0;
    SetActive(chatSign, special != 0);
    if (special != 0 && special != kNoChatterDialog) SetActive(levelUpFx, true);
}

void Campsite::Start() {
    if (!Main::model()->guideModel.IsCompletedGuid(kGuideCamp)) {
        Main::popMgr()->OpenGuidePopup(Main::prefabPaths()->PageGuide, ObjArray{kGuideCamp});
    }
}

// The flags start afresh because the finish events that would clear isInManualDialog are not heard
// while the camp is hidden.
void Campsite::OnEnable() {
    interactble = false;
    isMousePress = false;
    isInManualDialog = false;
    Listen<Campsite>(this, kShownEvents, true);
    merchantAutoDialogIE = StartRoutine(MerchantAutoDialog());
    ShowDecorationsAndTank();
    CheckMedalShow();
}

void Campsite::OnDisable() {
    Listen<Campsite>(this, kShownEvents, false);
    if (auto* animator = GetComponent<engine::Animator>()) animator->Rebind();
    // OnEnable starts a new routine each time, so one left running would double the automatic
    // dialogs.
    if (merchantAutoDialogIE.IsRunning()) StopRoutine(merchantAutoDialogIE);
}

// The upgrade subscription captures this, so it must end with the component. Once MainStoryDialog
// has started a load, no delayed call is left and the load's own callbacks, which do not use the
// component, end the story.
void Campsite::OnDestroy() {
    Main::evtMgr()->Off(EventType::OnBusinussManUpgrade, this);
    // A main story still waiting for its delayed call ends with this component.
    if (mainStoryPending && IsInvoking("MainStoryDialog")) MainStoryNotShown();
}

void Campsite::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(clickItemContent);
    ctx.Remap(chatSign);
    ctx.Remap(levelUpFx);
    ctx.Remap(decorations);
    ctx.Remap(silverMedals);
    ctx.Remap(goldMedals);
}

// ---- pointer ----

void Campsite::Update() {
    if (isInTransition) return;
    PopManager* pop = Main::popMgr();
    // A press released within the same frame is a click too: the press is seen by its Down.
    if (engine::Input::GetMouseButton(0) || engine::Input::GetMouseButtonDown(0)) {
        isMousePress = true;
        engine::Transform* hit = HitTest();
        // While the button is held the selection follows the pointer to the last item it was over;
        // empty ground leaves it unchanged. The release below counts as a click only over that
        // same item.
        if (hit && !pop->IsHaveOpenPopup()) selectTransform = hit;
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        isMousePress = false;
        engine::Transform* hit = HitTest();
        if (hit && hit == selectTransform.get() && !pop->IsHaveOpenPopup()) OnClickItem(hit);
        selectTransform.reset();
    }
    // Outline and cursor stay as they are during a press.
    if (!isMousePress) HoverCheck();
}

engine::Transform* Campsite::HitTest() const {
    engine::Camera* camera = engine::Camera::main();
    if (!clickItemContent || !camera) return nullptr;
    engine::Vector3 mouse = engine::Input::mousePosition();
    engine::Vector3 world = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0});
    // The first matching child wins, so where colliders overlap, the order of the children
    // decides. Children without a polygon collider cannot be hit.
    for (int i = 0; i < clickItemContent->childCount(); ++i) {
        engine::Transform* item = clickItemContent->GetChild(i);
        // A hidden object (the tank before it is bought) takes no clicks.
        if (!item->gameObject()->activeInHierarchy()) continue;
        auto* collider = item->gameObject()->GetComponent<engine::PolygonCollider2D>();
        if (collider && collider->OverlapPoint({world.x, world.y})) return item;
    }
    return nullptr;
}

// Acts only on changes: entering another item moves the outline to it, and leaving all items or
// opening a popup clears it. Going straight from "shop" to "map" takes the first branch alone, and
// the cursor stays interactive.
void Campsite::HoverCheck() {
    engine::Transform* hit = HitTest();
    const bool popupOpen = Main::popMgr()->IsHaveOpenPopup();
    if (hit && hit != itemSelected.get() && !popupOpen) {
        // The merchant cannot be clicked during a manual dialog, so he is not highlighted either.
        if (hit->gameObject()->name() == "merchant" && isInManualDialog) return;
        CursorLook(true);
        interactble = true;
        ShowOutline(itemSelected, false);
        itemSelected = hit;
        ShowOutline(itemSelected, true);
    }
    // interactble keeps the default cursor from being set again on every frame spent over empty
    // ground.
    if ((!hit || popupOpen) && interactble) {
        CursorLook(false);
        interactble = false;
        ShowOutline(itemSelected, false);
        itemSelected.reset();
    }
}

// The object's name in the scene selects the action, so renaming an item there disconnects its
// click. A name not listed does nothing.
void Campsite::OnClickItem(engine::Transform* item) {
    const std::string& name = item->gameObject()->name();
    const PrefabPaths& paths = *Main::prefabPaths();
    PopManager* pop = Main::popMgr();
    if (name == "tank") {
        Main::evtMgr()->Send(EventType::OnClickTank);
    } else if (name == "shop") {
        pop->OpenPopup(paths.PageShop);
        SetActive(levelUpFx, false);
    } else if (name == "map") {
        pop->OpenPopup(paths.PageMap);
    } else if (name == "upgrade") {
        pop->OpenPopup(paths.PageUpgrade);
    } else if (name == "merchant") {
        if (!isInManualDialog) OnClickMerchant();
    } else if (name == "campfire") {
        if (engine::Transform* fire = item->Find("fire")) fire->gameObject()->SetActive(!fire->gameObject()->activeSelf());
    } else if (name == "newspaper") {
        pop->OpenPopup(paths.PageWishlist);
    }
}

// ---- merchant ----

void Campsite::OnClickMerchant() {
    // itemSelected still holds the merchant, so HoverCheck does not light him again while the
    // pointer rests on him.
    if (engine::GameObject* merchant = ClickItem("merchant")) ShowOutline(merchant->transform(), false);
    CursorLook(false);
    SetActive(chatSign, false);
    Main::popMgr()->CloseAllDialog();
    // Set after CloseAllDialog, since a finish event sent during closing would clear it. Setting
    // it now also keeps the automatic dialog out during the 0.7 s before the main story.
    isInManualDialog = true;
    const BusinessmanInfoPtr& merchant = Merchant();
    if (merchant && merchant->specialDialog != 0) {
        mainStoryPending = true;
        // Sent before the delay, so from here on each way the story can fail has to end in
        // MainStoryNotShown.
        Main::evtMgr()->Send(EventType::OnStartMainStoryDialog);
        Invoke("MainStoryDialog", kMainStoryDelay, [this] { MainStoryDialog(); });
    } else {
        OpenMerchantDialog(DialogType::Manual);
    }
}

// The box receives, in this order, the merchant's data, a point on the UI root and the dialog
// type. The sign may be hidden by now; only its position is used, and without a sign the world
// origin stands in.
ObjArray Campsite::MerchantDialogData(DialogType type) const {
    engine::Vector3 at = chatSign ? chatSign->transform()->position() : engine::Vector3{};
    return ObjArray{NpcInfoPtr(Merchant()), WorldToUiRoot(at), type};
}

void Campsite::OpenMerchantDialog(DialogType type) {
    if (!Merchant()) return;
    Main::popMgr()->OpenTip(Main::prefabPaths()->DialogBox, MerchantDialogData(type));
}

// Shows the box at once if its pool already has a template; otherwise loads the prefab, makes the
// pool and then shows it. A missing merchant or a failed load ends the story through
// MainStoryNotShown.
void Campsite::MainStoryDialog() {
    const std::string& path = Main::prefabPaths()->DialogBox;
    if (!Merchant()) {
        MainStoryNotShown();
        return;
    }
    ObjArray data = MerchantDialogData(DialogType::Manual);
    auto& pools = PoolManager::Instance()->poolDic;
    if (auto it = pools.find(path); it != pools.end() && it->second->HasTemplate()) {
        QueueMainStoryBox(std::move(data));  // shown from the pool at once
        return;
    }
    // The popup layer does not report a box that fails to load; load it here first,
    // so that a failure can end the main story instead of leaving it flagged.
    AssetManager::Instance()->LoadAssetAsync<engine::GameObject>(
        path,
        [](const engine::Asset& asset, const std::string& address, ObjArray* d) {
            // Neither callback captures this, so the load may finish after the camp is destroyed.
            // The asset is released only once the pool has been made from it.
            PoolManager::Instance()->InitPool(asset, address, 1);
            AssetManager::Instance()->Release(asset);
            QueueMainStoryBox(d ? *d : ObjArray{});
        },
        std::move(data), [](const std::string&, const std::string&) { MainStoryNotShown(); });
}

// Tries at 4 s, 34 s, 64 s and so on after the camp is shown. A try that falls into a manual
// dialog is dropped, not made up for later.
engine::Routine Campsite::MerchantAutoDialog() {
    co_await engine::Seconds{4};
    while (true) {
        // Read again each round, as the merchant and his special dialog can change between waits.
        const BusinessmanInfoPtr& merchant = Merchant();
        if (!isInManualDialog && merchant && merchant->specialDialog != kNoChatterDialog) {
            OpenMerchantDialog(DialogType::Auto);
        }
        co_await engine::Seconds{30};
    }
}

// ---- events ----

void Campsite::OnRecvStartDialog(ObjArray*) { isInManualDialog = true; }
void Campsite::OnRecvFinishDialog(ObjArray*) { isInManualDialog = false; }
void Campsite::OnRecvCloseBtnChat(ObjArray*) { SetActive(chatSign, false); }

void Campsite::OnRecvUnlockDecoration(ObjArray* data) {
    // The last two digits are the index: 6503 gives 3. A negative id leaves a negative remainder,
    // which the range check rejects.
    const int index = ArgOr<int>(data, 0) % 100;
    if (index >= 0 && index < static_cast<int>(decorations.size())) SetActive(decorations[index], true);
}

void Campsite::OnRecvUnlockTank(ObjArray*) {
    if (!decorations.empty()) SetActive(decorations[0], true);
    ShowTankItem(true);
}

// A special dialog shows both sign and glow, a waiting reward only the sign. With neither, both
// stay as they are.
void Campsite::OnRecvBusinussManUpgrade(ObjArray*) {
    const BusinessmanInfoPtr& merchant = Merchant();
    if (!merchant) return;
    if (merchant->specialDialog != 0) {
        SetActive(chatSign, true);
        SetActive(levelUpFx, true);
    } else if (merchant->rewardToBeCollected != 0) {
        SetActive(chatSign, true);
    }
}

// ---- decorations ----

void Campsite::ShowDecorationsAndTank() {
    const auto& props = Main::model()->backPackModel.propHold;
    // Index 0 is the tank and is handled below. This loop only switches decorations on; one that
    // is already visible is never hidden here.
    for (size_t i = 1; i < decorations.size(); ++i) {
        const auto& deco = decorations[i];
        if (deco && !deco->activeSelf() && props.contains(kCampDecorationBase + static_cast<int>(i))) deco->SetActive(true);
    }
    if (decorations.empty() || !decorations[0]) return;
    // The tank's decoration and its clickable item change together, so a tank that is not owned
    // can be neither seen nor clicked.
    if (Main::model()->playerModel.tankLevel == Consts::NO_INCOME_TANK) {
        decorations[0]->SetActive(false);
        ShowTankItem(false);
    } else if (!decorations[0]->activeSelf()) {
        decorations[0]->SetActive(true);
        ShowTankItem(true);
    }
}

void Campsite::ShowTankItem(bool visible) {
    if (engine::GameObject* tank = ClickItem("tank")) tank->SetActive(visible);
}

engine::GameObject* Campsite::ClickItem(const char* name) const {
    if (!clickItemContent) return nullptr;
    // Find takes the same object names that OnClickItem compares, so both must change together.
    engine::Transform* item = clickItemContent->Find(name);
    return item ? item->gameObject() : nullptr;
}

}  // namespace game
