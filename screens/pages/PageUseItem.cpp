/*
 * Lets the player choose how many of one held item to use, then uses them. Init takes the item's
 * row and the held count, the slider and buttons move curNum between 1 and maxNum, and confirming
 * passes the amount to the backpack. ShowNum keeps label and slider in step after a button press.
 * A maxNum of 0 means there is nothing to use, and every handler that depends on the amount then
 * returns early.
 */
#include "screens/pages/PageUseItem.h"

#include "engine/core/Debug.h"
#include "framework/core/EventManager.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/widgets/QuantitySlider.h"
#include "screens/widgets/ScreenImages.h"
#include "screens/widgets/ScreenTexts.h"
#include "screens/widgets/SliderKit.h"
#include "screens/widgets/UiKit.h"
#include "framework/config/TextKeys.h"

namespace game {

// The references were set to the template's own children; remapping points them at the matching
// children of the copy. A new reference field needs a line here too.
void PageUseItem::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(nameText);
    ctx.Remap(num);
    ctx.Remap(slider);
    ctx.Remap(btnMin);
    ctx.Remap(btnMax);
    ctx.Remap(btnConfirm);
    ctx.Remap(itemImage);
}

void PageUseItem::Init(ObjArray* data) {
    itemCfg = ArgOr<std::shared_ptr<const Fg_item>>(data, 0);
    // The result is null both without an item row and when the backpack has no entry for it; a
    // stored count of zero or less is refused the same way.
    const int* held = itemCfg ? Main::model()->backPackModel.propHold.find(itemCfg->id) : nullptr;
    if (!held || *held <= 0) {
        Log::Error("没有该物品!!!");
        maxNum = 0;
        return;
    }
    maxNum = *held;
    curNum = 1;
    if (nameText) nameText->SetText(ScreenTexts::Translate(itemCfg->name));
    if (itemImage) ScreenImages::Set(itemImage.get(), "Assets/Images/Items/item_" + std::to_string(itemCfg->id) + ".png");
    ShowNum();
}

void PageUseItem::OnShow() {
    BaseScriptPopup::OnShow();
    if (slider) slider->onValueChanged.AddListener(this, &PageUseItem::OnSliderChanged);
    if (btnMin) btnMin->onClick.AddListener(this, &PageUseItem::OnClickMin);
    if (btnMax) btnMax->onClick.AddListener(this, &PageUseItem::OnClickMax);
    if (btnConfirm) btnConfirm->onClick.AddListener(this, &PageUseItem::OnClickConfirm);
}

// Undoes OnShow control by control. A listener left attached would be added a second time at the
// next showing and run twice per event.
void PageUseItem::OnHide() {
    BaseScriptPopup::OnHide();
    if (slider) slider->onValueChanged.RemoveListener(this, &PageUseItem::OnSliderChanged);
    if (btnMin) btnMin->onClick.RemoveListener(this, &PageUseItem::OnClickMin);
    if (btnMax) btnMax->onClick.RemoveListener(this, &PageUseItem::OnClickMax);
    if (btnConfirm) btnConfirm->onClick.RemoveListener(this, &PageUseItem::OnClickConfirm);
}

void PageUseItem::ShowNum() {
    if (num) num->SetText(std::to_string(curNum));
    QuantitySlider::Show(slider.get(), curNum, maxNum);
}

// Writes the label directly instead of going through ShowNum, so the slider is not set again by
// QuantitySlider::Show from inside its own change event.
void PageUseItem::OnSliderChanged(float value) {
    if (maxNum <= 0) return;
    curNum = QuantitySlider::Snap(slider.get(), value, maxNum);
    if (num) num->SetText(std::to_string(curNum));
}

// The least amount is 1, not 0: with 7 held, Min gives 1 and Max gives 7.
void PageUseItem::OnClickMin() {
    if (maxNum <= 0) return;
    curNum = 1;
    ShowNum();
}

void PageUseItem::OnClickMax() {
    if (maxNum <= 0) return;
    curNum = maxNum;
    ShowNum();
}

void PageUseItem::OnClickConfirm() {
    if (!itemCfg || maxNum <= 0) return;
    // Local copies keep the row alive and the amount fixed while the calls below run, whatever
    // they do to this page.
    const auto item = itemCfg;
    const int used = curNum;
    Main::model()->backPackModel.UseItem(*item, used);
    // Sent after UseItem, so that listeners refresh from the backpack as it is after the use; the
    // popup closes last.
    Main::evtMgr()->Send(EventType::OnRefreshPageToolBox);
    Main::popMgr()->ClosePopup(Main::prefabPaths()->PageUseItem);
}

std::unique_ptr<engine::GameObject> PageUseItem::BuildTemplate() {
    using engine::TextAnchor;
    auto root = UiKit::PopupRoot("PageUseItem");
    auto* page = root->AddComponent<PageUseItem>();
    engine::Transform* panel = UiKit::Panel(root->transform(), "panel", {0, 0}, {600, 400}, "panel_paper")->transform();
    page->nameText = UiKit::Label(panel, "name", {0, 150}, {480, 44}, 30, TextAnchor::MiddleCenter);
    UiKit::Panel(panel, "slot", {0, 62}, {130, 110}, "panel_slot");
    page->itemImage = UiKit::Picture(panel, "icon", {0, 62}, {84, 84});
    page->num = UiKit::Label(panel, "num", {0, -14}, {200, 40}, 28, TextAnchor::MiddleCenter);
    page->btnMin = UiKit::KitButton(panel, "btnMin", {-220, -70}, {100, 50}, "blue", "");
    // MIN and MAX are fixed captions, while Confirm takes its caption from a text key.
    UiKit::ButtonLabel(page->btnMin.get())->SetText("MIN");
    page->slider = SliderKit::Slider(panel, "slider", {0, -70}, {300, 26});
    page->btnMax = UiKit::KitButton(panel, "btnMax", {220, -70}, {100, 50}, "blue", "");
    UiKit::ButtonLabel(page->btnMax.get())->SetText("MAX");
    page->btnConfirm = UiKit::KitButton(panel, "btnConfirm", {0, -150}, {220, 60}, "green", TextKey("L_990911"));
    UiKit::CloseButton(panel, {275, 175});
    return root;
}

}  // namespace game
