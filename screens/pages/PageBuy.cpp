/*
 * Lets the player pick a quantity of one commodity and buys it. Init takes the row and the opening
 * popup, which decides between diamonds and gold, and sets the limit through MaxNum. The slider
 * and the MIN and MAX buttons change curNum and redraw through ShowNum. Confirming computes the
 * limit again, then grants the goods, updates stock or the ban list, takes the payment and closes.
 * Init must run before the controls are used, since they rely on maxNum.
 */
#include "screens/pages/PageBuy.h"

#include <algorithm>

#include "framework/core/EventManager.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/model/ModelConfig.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/widgets/CommodityStock.h"
#include "screens/widgets/QuantitySlider.h"
#include "screens/widgets/ScreenImages.h"
#include "screens/widgets/ScreenTexts.h"
#include "screens/widgets/SliderKit.h"
#include "screens/widgets/UiKit.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {

BackPackModel& BackPack() { return Main::model()->backPackModel; }

// Goods owned at most once, whatever the quantity granted.
bool SingleUnit(const Fg_commodity& row) {
    // Type 3 is always single. Type 2 is single only if its item enters the backpack and does not
    // stack; an item without config counts as not single.
    if (row.type == 3) return true;
    if (row.type != 2) return false;
    const auto item = ModelConfig::Item(row.item_id);
    return item && item->enter_backpack != 0 && item->stackable == 0;
}

}  // namespace

// Points a copy's fields at its own widgets instead of the template's. Every widget field set in
// BuildTemplate needs a line here.
void PageBuy::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(nameText);
    ctx.Remap(num);
    ctx.Remap(costText);
    ctx.Remap(slider);
    ctx.Remap(btnMin);
    ctx.Remap(btnMax);
    ctx.Remap(btnConfirm);
    ctx.Remap(itemImage);
    ctx.Remap(priceImage);
}

int PageBuy::UnitPrice() const {
    if (!commodityCfg) return 0;
    return fromStore ? commodityCfg->diamondprice : commodityCfg->price;
}

int PageBuy::Funds() const { return fromStore ? BackPack().diamond() : BackPack().goldCoin(); }

// Each rule can only lower the result, so the tightest wins. With 100 gold and a price of 30 the
// funds allow 3; an hourly stock of 2 lowers that to 2, and a single-unit item to 1. The last line
// turns a negative result, as from negative funds, into 0.
int PageBuy::MaxNum() const {
    if (!commodityCfg) return 0;
    const Fg_commodity& row = *commodityCfg;
    const int u = UnitPrice();
    const int funds = Funds();
    // An unpriced row is sold one at a time rather than divided by.
    int most = u > 0 ? funds / u : (funds >= 0 ? 1 : 0);
    if (CommodityStock::IsHourly(row)) most = std::min(most, CommodityStock::Remaining(BackPack(), row));
    // A one-time row already on the ban list gives 0 however much money there is.
    if (CommodityStock::IsOneTime(row)) most = CommodityStock::IsBanned(BackPack(), row.id) ? 0 : std::min(most, 1);
    if (SingleUnit(row)) most = std::min(most, 1);
    return std::max(most, 0);
}

void PageBuy::Init(ObjArray* data) {
    commodityCfg = ArgOr<std::shared_ptr<const Fg_commodity>>(data, 0);
    fromPopup = ArgOr<engine::Ref<BaseScriptPopup>>(data, 1);
    // Must be known before MaxNum runs, because UnitPrice and Funds both choose their currency by
    // it. Without an opening popup it is false, which means gold.
    fromStore = fromPopup && fromPopup->gameObject()->name() == Main::prefabPaths()->PageStore;
    if (!commodityCfg) {
        Log::Error("PageBuy opened without a commodity row");
        // A limit of 0 makes the slider, MIN and MAX handlers return at once, and confirming stops
        // at the missing row.
        maxNum = 0;
        return;
    }
    maxNum = MaxNum();
    // Starts at 1 even when nothing can be bought; confirming then finds 1 above the limit of 0
    // and closes the popup.
    curNum = 1;
    if (nameText) nameText->SetText(ScreenTexts::Translate(commodityCfg->name));
    // The template already carries the gold icon, so only the store swaps it.
    if (fromStore && priceImage) ScreenImages::Set(priceImage.get(), "Assets/Images/Items/Item_Diamond.png");
    if (itemImage)
        ScreenImages::Set(itemImage.get(), (commodityCfg->type == 4 ? "Assets/Images/Fishs/fish_" : "Assets/Images/Items/item_") +
                                               std::to_string(commodityCfg->item_id) + ".png");
    ShowNum();
}

void PageBuy::OnShow() {
    BaseScriptPopup::OnShow();
    if (slider) slider->onValueChanged.AddListener(this, &PageBuy::OnListenerSlider);
    if (btnMin) btnMin->onClick.AddListener(this, &PageBuy::OnClickBtnMin);
    if (btnMax) btnMax->onClick.AddListener(this, &PageBuy::OnClickBtnMax);
    if (btnConfirm) btnConfirm->onClick.AddListener(this, &PageBuy::OnClickBtnConfirm);
}

// Removes exactly what OnShow added. A listener left behind would run twice per click after the
// next show.
void PageBuy::OnHide() {
    BaseScriptPopup::OnHide();
    if (slider) slider->onValueChanged.RemoveListener(this, &PageBuy::OnListenerSlider);
    if (btnMin) btnMin->onClick.RemoveListener(this, &PageBuy::OnClickBtnMin);
    if (btnMax) btnMax->onClick.RemoveListener(this, &PageBuy::OnClickBtnMax);
    if (btnConfirm) btnConfirm->onClick.RemoveListener(this, &PageBuy::OnClickBtnConfirm);
}

void PageBuy::ShowNum() {
    if (num) num->SetText(std::to_string(curNum));
    if (costText) costText->SetText(std::to_string(static_cast<int64_t>(UnitPrice()) * curNum));
    QuantitySlider::Show(slider.get(), curNum, maxNum);
}

// Snap turns the slider's value into a quantity within the limit, and ShowNum then writes that
// quantity back to the slider and the texts.
void PageBuy::OnListenerSlider(float value) {
    if (maxNum <= 0) return;
    curNum = QuantitySlider::Snap(slider.get(), value, maxNum);
    ShowNum();
}

void PageBuy::OnClickBtnMin() {
    if (maxNum <= 0) return;
    curNum = 1;
    ShowNum();
}

void PageBuy::OnClickBtnMax() {
    if (maxNum <= 0) return;
    curNum = maxNum;
    ShowNum();
}

void PageBuy::OnClickBtnConfirm() {
    if (!commodityCfg) return;
    // Funds and stock may have moved since the popup opened (an hourly refill with
    // its auto-purchase): buy only what can still be bought.
    const int now = MaxNum();
    if (curNum < 1 || curNum > now) {
        Log::Warning("PageBuy: " + std::to_string(curNum) + " of commodity " + std::to_string(commodityCfg->id) +
                     " can no longer be bought (now at most " + std::to_string(now) + ")");
        // With 5 chosen and only 2 still possible, the choice drops to 2 and the popup stays open,
        // so the player confirms the new amount. Nothing has been granted or charged at this
        // point.
        maxNum = now;
        if (maxNum <= 0) {
            Main::popMgr()->ClosePopup(Main::prefabPaths()->PageBuy);
            return;
        }
        curNum = std::clamp(curNum, 1, maxNum);
        ShowNum();
        return;
    }
    // Keeps the row alive and the amount fixed while the grants and events below run other code.
    const auto row = commodityCfg;
    const int n = curNum;
    BackPackModel& backPack = BackPack();
    EventManager* events = Main::evtMgr();
    switch (row->type) {
        case 1:
            backPack.AddBait(row->item_id, n);
            // Sent before stock and payment change, so listeners see the new bait count but the
            // old balance.
            events->Send(EventType::OnBaitNumChange);
            break;
        case 2: backPack.AddItem(row->item_id, n); break;
        // Takes no quantity; MaxNum has already limited type 3 to one.
        case 3: backPack.AddCatDec(row->item_id); break;
        case 4: backPack.ChangeTankDecorHold(row->item_id, n); break;
        default: break;
    }
    // Hourly goods lose the bought amount, 5 left less 2 giving 3, while one-time goods go on the
    // ban list, which makes MaxNum return 0 for them from then on.
    if (CommodityStock::IsHourly(*row))
        backPack.propShopStock.set(row->id, CommodityStock::Remaining(backPack, *row) - n);
    else if (CommodityStock::IsOneTime(*row))
        CommodityStock::Ban(backPack, row->id);
    if (row->id == kAutoPurchaseCommodity) events->Send(EventType::OnAutoPurchasingOff);
    // For a priced row `n` is at most funds / price, so the product stays within the funds counted
    // above: 3 * 30 = 90 of 100.
    if (fromStore)
        backPack.AddDiamond(-n * row->diamondprice, true);
    else
        backPack.AddCoin(-n * row->price, true);
    // Comes after stock and balance are both settled, so the shop redraws from final values.
    events->Send(EventType::OnRefreshPageShop);
    OnClickClose();
}

std::unique_ptr<engine::GameObject> PageBuy::BuildTemplate() {
    using engine::TextAnchor;
    auto root = UiKit::ModalRoot("PageBuy");
    auto* page = root->AddComponent<PageBuy>();
    engine::Transform* panel = UiKit::Panel(root->transform(), "panel", {0, 0}, {600, 440}, "panel_paper")->transform();
    page->nameText = UiKit::Label(panel, "name", {0, 168}, {480, 50}, 30, TextAnchor::MiddleCenter);
    UiKit::Panel(panel, "slot", {0, 80}, {130, 110}, "panel_slot");
    page->itemImage = UiKit::Picture(panel, "icon", {0, 80}, {84, 84});
    page->num = UiKit::Label(panel, "num", {0, 2}, {200, 44}, 28, TextAnchor::MiddleCenter);
    // The key is left empty and the text set directly, because MIN and MAX are fixed words, not
    // translated ones.
    page->btnMin = UiKit::KitButton(panel, "btnMin", {-220, -52}, {100, 50}, "blue", "");
    UiKit::ButtonLabel(page->btnMin.get())->SetText("MIN");
    page->slider = SliderKit::Slider(panel, "slider", {0, -52}, {300, 26});
    page->btnMax = UiKit::KitButton(panel, "btnMax", {220, -52}, {100, 50}, "blue", "");
    UiKit::ButtonLabel(page->btnMax.get())->SetText("MAX");
    page->priceImage = UiKit::Picture(panel, "priceIcon", {-50, -110}, {34, 34}, "Assets/Images/UI/Icons/icon_gold.png");
    page->costText = UiKit::Label(panel, "cost", {30, -110}, {140, 44}, 26, TextAnchor::MiddleLeft);
    page->btnConfirm = UiKit::KitButton(panel, "btnConfirm", {0, -172}, {220, 60}, "green", TextKey("L_990910"));
    UiKit::CloseButton(panel, {275, 195});
    return root;
}

}  // namespace game
