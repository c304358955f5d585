/*
 * Shows the backpack's auto-purchase settings and writes each change straight back, with no apply
 * step. OnShow copies the values into the controls and then listens; the click handlers pass
 * changes to the settings object, and the main switch also announces itself through the event hub.
 * On and off are two buttons in one place, of which ShowFace leaves one active.
 */
#include "screens/pages/AutoPurchasingSetting.h"

#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "screens/widgets/UiKit.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {

// Dereferenced without a check, so the backpack's settings must exist before this popup is shown
// or clicked.
Framework::AutoPurchasingSetting& Settings() { return *Main::model()->backPackModel.autoPurchasingSetting; }

// A check box made of a slot panel, a mark and a label beside it. The box and label are siblings
// under `parent`, and only the box carries the toggle.
engine::Toggle* Check(engine::Transform* parent, const std::string& name, engine::Vector2 pos, const std::string& key) {
    engine::Image* box = UiKit::Panel(parent, name, pos, {52, 52}, "panel_slot");
    auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
    toggle->targetGraphic = box;
    engine::Image* mark = UiKit::Picture(box->transform(), "Checkmark", {0, 0}, {40, 40}, "Assets/Images/UI/Icons/icon_add.png");
    // The mark lies over the box and would otherwise take the pointer input meant for the toggle.
    mark->raycastTarget = false;
    toggle->graphic = mark;
    // Only a starting state; OnShow replaces it with the stored setting.
    toggle->SetIsOnWithoutNotify(false);
    UiKit::KeyLabel(parent, name + "Label", {pos.x + 130, pos.y}, {190, 50}, key, 26, engine::TextAnchor::MiddleLeft);
    return toggle;
}

}  // namespace

void AutoPurchasingSetting::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(bait);
    ctx.Remap(decor);
    ctx.Remap(btnTurnOn);
    ctx.Remap(btnTurnOff);
}

void AutoPurchasingSetting::OnShow() {
    BaseScriptPopup::OnShow();
    // The values first, so that showing changes nothing in the model.
    if (bait) {
        bait->SetIsOnWithoutNotify(Settings().autoPurchaseBait);
        bait->onValueChanged.AddListener(this, &AutoPurchasingSetting::OnClickBait);
    }
    if (decor) {
        decor->SetIsOnWithoutNotify(Settings().autoPurchaseDecor);
        decor->onValueChanged.AddListener(this, &AutoPurchasingSetting::OnClickDecor);
    }
    ShowFace(Settings().isOn);
    // The listeners are crossed on purpose: btnTurnOn is visible while buying is on, so pressing
    // it turns buying off, and the other way round. OnHide has to remove the same crossed pairs.
    if (btnTurnOn) btnTurnOn->onClick.AddListener(this, &AutoPurchasingSetting::OnClickBtnTurnOff);
    if (btnTurnOff) btnTurnOff->onClick.AddListener(this, &AutoPurchasingSetting::OnClickBtnTurnOn);
}

void AutoPurchasingSetting::OnHide() {
    BaseScriptPopup::OnHide();
    if (bait) bait->onValueChanged.RemoveListener(this, &AutoPurchasingSetting::OnClickBait);
    if (decor) decor->onValueChanged.RemoveListener(this, &AutoPurchasingSetting::OnClickDecor);
    if (btnTurnOn) btnTurnOn->onClick.RemoveListener(this, &AutoPurchasingSetting::OnClickBtnTurnOff);
    if (btnTurnOff) btnTurnOff->onClick.RemoveListener(this, &AutoPurchasingSetting::OnClickBtnTurnOn);
}

// Activates exactly one of the two faces when both exist; they share one position, so both active
// would overlap.
void AutoPurchasingSetting::ShowFace(bool on) {
    if (btnTurnOn) btnTurnOn->gameObject()->SetActive(on);
    if (btnTurnOff) btnTurnOff->gameObject()->SetActive(!on);
}

// The setting changes before the event goes out, so a listener that reads it back finds the new
// state. OnClickBtnTurnOff keeps the same order.
void AutoPurchasingSetting::OnClickBtnTurnOn() {
    ShowFace(true);
    Settings().SetAutoPurchase(true);
    Main::evtMgr()->Send(EventType::OnAutoPurchasingOn);
}

void AutoPurchasingSetting::OnClickBtnTurnOff() {
    ShowFace(false);
    Settings().SetAutoPurchase(false);
    Main::evtMgr()->Send(EventType::OnAutoPurchasingOff);
}

void AutoPurchasingSetting::OnClickBait(bool on) { Settings().SetAutoPurchaseBait(on); }
void AutoPurchasingSetting::OnClickDecor(bool on) { Settings().SetAutoPurchaseDecor(on); }

std::unique_ptr<engine::GameObject> AutoPurchasingSetting::BuildTemplate() {
    auto root = UiKit::ModalRoot("AutoPurchasingSetting");
    auto* page = root->AddComponent<AutoPurchasingSetting>();
    engine::Transform* panel = UiKit::Panel(root->transform(), "panel", {0, 0}, {520, 380}, "panel_paper")->transform();
    UiKit::KeyLabel(panel, "title", {0, 140}, {400, 56}, TextKey("L_990928"), 30, engine::TextAnchor::MiddleCenter);
    // Created with an empty key because the captions ON and OFF are written directly and are not
    // translated.
    page->btnTurnOn = UiKit::KitButton(panel, "btnTurnOn", {0, 60}, {200, 60}, "green", "");
    UiKit::ButtonLabel(page->btnTurnOn.get())->SetText("ON");
    page->btnTurnOff = UiKit::KitButton(panel, "btnTurnOff", {0, 60}, {200, 60}, "blue", "");
    UiKit::ButtonLabel(page->btnTurnOff.get())->SetText("OFF");
    page->bait = Check(panel, "bait", {-120, -30}, TextKey("L_990106"));
    page->decor = Check(panel, "decor", {-120, -110}, TextKey("L_990511"));
    UiKit::CloseButton(panel, {235, 165});
    return root;
}

}  // namespace game
