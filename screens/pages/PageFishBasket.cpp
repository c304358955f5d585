/*
 * Shows the fish basket as a sortable list and lets the player sell, store or lock the chosen
 * fish. Sorting reorders the model's basket itself, SetUI copies it into listed for the rows, and
 * selected holds the player's choice. The sell, store, lock and select-all handlers first prune
 * the selection, since fish can leave the basket while the page is open. Selling and storing then
 * remove the fish and send OnFishCountChange, which this page also receives and answers by sorting
 * and rebuilding the list.
 */
#include "screens/pages/PageFishBasket.h"

#include <algorithm>
#include <tuple>

#include "engine/anim/Animator.h"
#include "engine/util/MathUtil.h"
#include "engine/util/Random.h"
#include "framework/config/Consts.h"
#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/dialogs/ItemTipsBtn.h"
#include "screens/pages/FishListRows.h"
#include "screens/widgets/ScreenTexts.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {

BackPackModel& BackPack() { return Main::model()->backPackModel; }

using Rows = FishListRows;

// Accepts null because no sort button is current before the first Sort, nor while
// OnRecvFishCountChange forces a new one.
void Tint(engine::Button* button, engine::Color colour) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->color = colour;
}

void SetInteractable(engine::Button* button, bool on) {
    if (button) button->SetInteractable(on);
}

// A fish without a config entry counts as rarity 0 instead of failing in the middle of a sort.
int Rare(const FishInfo& f) {
    auto cfg = f.fishCfg();
    return cfg ? cfg->rare : 0;
}

}  // namespace

// Shared by select-all and Sell. When the auto-selling rules apply to select-all, ShouldRetain
// alone decides; otherwise task fish and locked fish are kept.
bool PageFishBasket::IsSellable(const FishInfo& fish) {
    const auto& rules = BackPack().autoSellingSetting;
    if (rules && rules->applyingToSelectAll) return !rules->ShouldRetain(fish);
    return !fish.isTaskItem() && !fish.isLocked;
}

// Rarity, Price and Weight put the larger value first and go to the next tuple field on a tie: at
// equal weight the later getTime leads. The default order is the earliest getTime first. The
// comparisons must stay strict, because std::stable_sort requires that equal fish compare false
// both ways.
bool PageFishBasket::SortsBefore(int order, const FishInfo& a, const FishInfo& b) {
    switch (order) {
        case Rarity:
            return std::make_tuple(Rare(a), a.fishCfgId, a.price(), a.weight, a.getTime) >
                   std::make_tuple(Rare(b), b.fishCfgId, b.price(), b.weight, b.getTime);
        case Price:
            return std::make_tuple(a.price(), a.fishCfgId, a.weight) > std::make_tuple(b.price(), b.fishCfgId, b.weight);
        case Weight: return std::make_tuple(a.weight, a.getTime) > std::make_tuple(b.weight, b.getTime);
        default: return a.getTime < b.getTime;
    }
}

// Pads both parts to two digits and never carries minutes into hours: 65 gives 01:05, 599 gives
// 09:59, 600 gives 10:00 and 3600 gives 60:00. Expects seconds of 0 or more.
std::string PageFishBasket::CountdownText(int seconds) {
    const int m = seconds / 60, s = seconds % 60;
    return (seconds <= 599 ? "0" : "") + std::to_string(m) + ":" + (s <= 9 ? "0" : "") + std::to_string(s);
}

void PageFishBasket::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(svl);
    ctx.Remap(content);
    ctx.Remap(btnOrder);
    ctx.Remap(btnRare);
    ctx.Remap(btnPrice);
    ctx.Remap(btnWeight);
    ctx.Remap(btnAllSelect);
    ctx.Remap(btnSell);
    ctx.Remap(btnPutToInventory);
    ctx.Remap(m_btnLock);
    ctx.Remap(allSelectText);
    ctx.Remap(priceSumText);
    ctx.Remap(autoSellingOn);
    ctx.Remap(autoSellingOff);
    ctx.Remap(autoSellingCountDown);
    ctx.Remap(lockAudio);
}

void PageFishBasket::OnShow() {
    BaseScriptPopup::OnShow();
    if (btnOrder) btnOrder->onClick.AddListener(this, &PageFishBasket::OnClickBtnOrder);
    if (btnRare) btnRare->onClick.AddListener(this, &PageFishBasket::OnClickBtnRare);
    if (btnPrice) btnPrice->onClick.AddListener(this, &PageFishBasket::OnClickBtnPrice);
    if (btnWeight) btnWeight->onClick.AddListener(this, &PageFishBasket::OnClickBtnWeight);
    if (btnAllSelect) btnAllSelect->onClick.AddListener(this, &PageFishBasket::OnClickBtnAllSelect);
    if (btnSell) btnSell->onClick.AddListener(this, &PageFishBasket::OnClickBtnSell);
    if (btnPutToInventory) btnPutToInventory->onClick.AddListener(this, &PageFishBasket::OnClickBtnPutToInventory);
    if (m_btnLock) m_btnLock->onClick.AddListener(this, &PageFishBasket::OnClickBtnLock);
    if (autoSellingOn) autoSellingOn->onClick.AddListener(this, &PageFishBasket::OpenAutoSellingSetting);
    if (autoSellingOff) autoSellingOff->onClick.AddListener(this, &PageFishBasket::OpenAutoSellingSetting);
    EventManager& events = *Main::evtMgr();
    // The last argument identifies this page as the subscriber. OnHide passes the same pointer to
    // Off, and must do so, because the lambdas capture this.
    events.On(EventType::OnFishCountChange, [this](ObjArray* d) { OnRecvFishCountChange(d); }, this);
    events.On(EventType::OnAutoSellingOn, [this](ObjArray* d) { OnRecvAutoSellingOn(d); }, this);
    events.On(EventType::OnAutoSellingOff, [this](ObjArray* d) { OnRecvAutoSellingOff(d); }, this);
}

void PageFishBasket::OnHide() {
    BaseScriptPopup::OnHide();
    for (engine::Button* b : {btnOrder.get(), btnRare.get(), btnPrice.get(), btnWeight.get(), btnAllSelect.get(),
                              btnSell.get(), btnPutToInventory.get(), m_btnLock.get(), autoSellingOn.get(),
                              autoSellingOff.get()})
        if (b) b->onClick.RemoveAllListeners();
    EventManager& events = *Main::evtMgr();
    events.Off(EventType::OnFishCountChange, this);
    events.Off(EventType::OnAutoSellingOn, this);
    events.Off(EventType::OnAutoSellingOff, this);
    // The countdown loops without an end of its own, so it has to be stopped here.
    StopCountdown();
}

// Applies the stored sort order through the matching click handler, which also tints the button
// and fills the list. Then it sets the sort buttons' tips and chooses which auto-selling button to
// show.
void PageFishBasket::OnFirstFrame() {
    BaseScriptPopup::OnFirstFrame();
    switch (curSelectedOrder) {
        case Rarity: OnClickBtnRare(); break;
        case Price: OnClickBtnPrice(); break;
        case Weight: OnClickBtnWeight(); break;
        default: OnClickBtnOrder(); break;
    }
    const std::pair<engine::Button*, const char*> tips[] = {
        {btnWeight.get(), TextKey("L_990205")}, {btnPrice.get(), TextKey("L_990203")}, {btnRare.get(), TextKey("L_990204")}, {btnOrder.get(), TextKey("L_990202")}};
    for (auto [button, key] : tips)
        if (auto* tip = button ? button->GetComponent<ItemTipsBtn>() : nullptr) tip->SetData(ScreenTexts::Translate(key), {});
    const auto& rules = BackPack().autoSellingSetting;
    // Without the auto-sell item or its settings neither button is shown; otherwise exactly one
    // is, according to isOn.
    if (!BackPack().propHold.contains(Consts::ITEM_AUTO_SELL) || !rules) {
        if (autoSellingOn) autoSellingOn->gameObject()->SetActive(false);
        if (autoSellingOff) autoSellingOff->gameObject()->SetActive(false);
    } else if (rules->isOn) {
        // The handler ignores its argument, so null will do. Calling it directly also starts the
        // countdown for a mode that was switched on before the page opened.
        OnRecvAutoSellingOn(nullptr);
    } else {
        OnRecvAutoSellingOff(nullptr);
    }
    // Nothing needs storing or locking yet; HandleOnSelectedIndexChanged enables these buttons
    // once the selection allows it.
    SetInteractable(btnPutToInventory.get(), false);
    SetInteractable(m_btnLock.get(), false);
}

void PageFishBasket::OnClickBtnOrder() { Sort(CatchOrder, btnOrder.get()); }
void PageFishBasket::OnClickBtnRare() { Sort(Rarity, btnRare.get()); }
void PageFishBasket::OnClickBtnPrice() { Sort(Price, btnPrice.get()); }
void PageFishBasket::OnClickBtnWeight() { Sort(Weight, btnWeight.get()); }

// Sorts the basket and makes the button the current one. Clicking the current button again does
// nothing, so a caller that needs a new sort in the same order must clear curSelectBtn first.
void PageFishBasket::Sort(int order, engine::Button* button) {
    if (button && curSelectBtn.get() == button) return;
    Tint(curSelectBtn.get(), m_noSelectColor);
    curSelectBtn = button;
    Tint(button, m_selectColor);
    curSelectedOrder = order;
    FishList& basket = BackPack().fishBasket;
    // Works in place on the model, so the order outlasts this page and also shapes the list that
    // PageCommit builds from the basket. Null entries go last, and two nulls compare equal.
    std::stable_sort(basket.begin(), basket.end(), [order](const FishInfoPtr& a, const FishInfoPtr& b) {
        if (!a || !b) return static_cast<bool>(a) && !b;
        return SortsBefore(order, *a, *b);
    });
    SetUI();
    // Position 1 is the top, so a new order is read from its first fish.
    if (svl && svl->scrollRect) svl->scrollRect->SetVerticalNormalizedPosition(1.f);
}

// Rebuilds listed from the basket without its null entries. Being a copy, it can still name fish
// that have since left the basket, which is why OnClickItem and select-all check InBasket.
void PageFishBasket::SetUI() {
    listed.clear();
    for (const FishInfoPtr& f : BackPack().fishBasket)
        if (f) listed.push_back(f);
    if (!svl) return;
    svl->SetData<FishInfoPtr>([this](engine::Transform* row, const FishInfoPtr& fish, int i) { SetOneItem(row, fish, i); },
                              listed);
}

// Binds one row to a fish. Since rows are bound repeatedly, each mark is set to shown or hidden
// explicitly rather than only switched on.
void PageFishBasket::SetOneItem(engine::Transform* row, const FishInfoPtr& fish, int position) {
    (void)position;
    if (!row || !fish) return;
    FishRowBinder::Bind(row, *fish);
    Rows::Show(row, "select", IsSelected(fish.get()));
    Rows::SetClick(row, fish, [this](const FishInfoPtr& f) { OnClickItem(f); });
    Rows::Show(row, "Unlock", fish->isLocked);
    auto* animator = row->gameObject()->GetComponent<engine::Animator>();
    Rows::Show(row, "New", fish->isNew);
    if (fish->isNew) {
        if (animator) {
            // A random offset keeps several new fish from animating in step.
            animator->SetFloat("Cycle Offset", engine::Random::Range(0.f, 1.f));
            animator->SetTrigger("Newly");
        }
    } else if (animator) {
        // Takes the row out of the animation that an earlier binding to a new fish may have
        // started.
        animator->SetTrigger("Normal");
    }
    Rows::Show(row, "task", fish->isTaskItem());
    Rows::Show(row, "put", false);
}

bool PageFishBasket::IsSelected(const FishInfo* fish) const { return Rows::Contains(selected, fish); }

// Toggles one fish. Task fish cannot be chosen, but locked ones can, since the lock button needs
// them selected to unlock them.
void PageFishBasket::OnClickItem(const FishInfoPtr& fish) {
    if (!fish || fish->isTaskItem() || !Rows::InBasket(fish.get())) return;
    if (IsSelected(fish.get())) {
        std::erase(selected, fish);
    } else {
        selected.push_back(fish);
    }
    RefreshShownRows();
    HandleOnSelectedIndexChanged();
}

// Derives the lock, store and sell buttons and the price display from the selection. Storing needs
// at least one decor item among the chosen fish; selling needs a price sum above 0, so a choice of
// locked fish alone leaves it off.
void PageFishBasket::HandleOnSelectedIndexChanged() {
    SetInteractable(m_btnLock.get(), !selected.empty());
    SetInteractable(btnPutToInventory.get(),
                    std::any_of(selected.begin(), selected.end(), [](const FishInfoPtr& f) { return f->isDecorItem(); }));
    const int sum = CalPriceSum();
    // Hides the label's parent, so whatever surrounds the number disappears with it.
    if (priceSumText && priceSumText->transform()->parent())
        priceSumText->transform()->parent()->gameObject()->SetActive(sum > 0);
    SetInteractable(btnSell.get(), sum > 0);
}

// Returns the sum and also writes it to the label. Task and locked fish add nothing: with prices
// 120, 80 (locked) and 50 the result is 170.
int PageFishBasket::CalPriceSum() {
    int sum = 0;
    for (const FishInfoPtr& f : selected)
        if (!f->isTaskItem() && !f->isLocked) sum = engine::WrapAdd(sum, f->price());
    if (priceSumText) priceSumText->SetText(std::to_string(sum));
    return sum;
}

// Drops chosen fish that are no longer in the basket. Erasing can only shrink the list, so
// comparing sizes is enough to notice a change.
void PageFishBasket::PruneSelection() {
    const auto before = selected.size();
    std::erase_if(selected, [](const FishInfoPtr& f) { return !Rows::InBasket(f.get()); });
    if (selected.size() != before) HandleOnSelectedIndexChanged();
}

// Switches between the full sellable set and no selection. With 5 sellable fish and 3 of them
// chosen, the first click selects 5 and the next one clears them. Any other selection, such as one
// that includes a locked fish, is replaced by the sellable set.
void PageFishBasket::OnClickBtnAllSelect() {
    PruneSelection();
    FishList sellable;
    for (const FishInfoPtr& f : listed)
        if (Rows::InBasket(f.get()) && IsSellable(*f)) sellable.push_back(f);
    // Equal size plus containment means equal sets, because OnClickItem never adds a fish twice.
    const bool allChosen = selected.size() == sellable.size() &&
                           std::all_of(sellable.begin(), sellable.end(), [this](const FishInfoPtr& f) { return IsSelected(f.get()); });
    selected.clear();
    if (allChosen) {
        if (allSelectText) allSelectText->color = m_noSelectTextColor;
    } else {
        selected = sellable;
        if (allSelectText) allSelectText->color = m_selectTextColor;
    }
    RefreshShownRows();
    HandleOnSelectedIndexChanged();
}

// Takes the fish out of the basket, the selection and the list together. Pass a separate list, as
// both callers do: passing selected or listed itself would erase from the container being
// iterated. It sends no event, so that is left to the caller.
void PageFishBasket::RemoveFromBasket(const FishList& gone) {
    FishList& basket = BackPack().fishBasket;
    for (const FishInfoPtr& f : gone) {
        std::erase(basket, f);
        std::erase(selected, f);
        std::erase(listed, f);
    }
}

void PageFishBasket::OnClickBtnSell() {
    PruneSelection();
    int sum = 0;
    FishList sold;
    for (const FishInfoPtr& f : selected) {
        if (!IsSellable(*f)) continue;
        sum = engine::WrapAdd(sum, f->price());
        sold.push_back(f);
    }
    // The price was summed before this point. The basket shrinks and the coins are added before
    // the event goes out, so its listeners see both changes.
    RemoveFromBasket(sold);
    BackPack().AddCoin(sum, true);
    Main::evtMgr()->Send(EventType::OnFishCountChange);
}

void PageFishBasket::OnClickBtnPutToInventory() {
    PruneSelection();
    FishList stored;
    for (const FishInfoPtr& f : selected) {
        if (!f->isDecorItem()) continue;
        // Each decor fish becomes one unit held under its config id; chosen fish of other kinds
        // stay in the basket and stay selected.
        BackPack().ChangeTankDecorHold(f->fishCfgId, 1);
        stored.push_back(f);
    }
    if (stored.empty()) return;
    RemoveFromBasket(stored);
    Main::evtMgr()->Send(EventType::OnFishCountChange);
}

void PageFishBasket::OnClickBtnLock() {
    PruneSelection();
    if (selected.empty()) return;
    // Decided before the loop, which changes the flags it reads. A mixed selection is locked as a
    // whole: with 2 of 3 locked, the first click locks the third and the next one unlocks all
    // three.
    const bool allLocked = std::all_of(selected.begin(), selected.end(), [](const FishInfoPtr& f) { return f->isLocked; });
    for (const FishInfoPtr& f : selected) {
        if (lockAudio) lockAudio->Play();
        f->isLocked = !allLocked;
    }
    RefreshShownRows();
    // Locking changes which fish count towards the price, so the sum and the buttons are worked
    // out again.
    HandleOnSelectedIndexChanged();
}

void PageFishBasket::RefreshShownRows() {
    Rows::RebindShown(svl.get(), listed, [this](engine::Transform* row, const FishInfoPtr& f, int i) { SetOneItem(row, f, i); });
}

// Sorts again in the current order, so fish added since then fall into place and the list is
// rebuilt.
void PageFishBasket::OnRecvFishCountChange(ObjArray*) {
    PruneSelection();
    engine::Button* current = curSelectBtn.get();
    // Sort returns early for the current button, so it is cleared first. The same button is then
    // tinted again, which leaves no stale highlight.
    curSelectBtn = nullptr;
    if (current && current == btnWeight.get()) {
        OnClickBtnWeight();
    } else if (current && current == btnPrice.get()) {
        OnClickBtnPrice();
    } else if (current && current == btnRare.get()) {
        OnClickBtnRare();
    } else {
        OnClickBtnOrder();
    }
}

void PageFishBasket::OnRecvAutoSellingOn(ObjArray*) {
    if (autoSellingOn) autoSellingOn->gameObject()->SetActive(true);
    if (autoSellingOff) autoSellingOff->gameObject()->SetActive(false);
    // Ends a countdown that is already running, so a repeated event does not leave two of them
    // writing the same label.
    StopCountdown();
    autoSellCountDownIE = StartRoutine(AutoSellCountDownIE());
}

void PageFishBasket::OnRecvAutoSellingOff(ObjArray*) {
    if (autoSellingOn) autoSellingOn->gameObject()->SetActive(false);
    if (autoSellingOff) autoSellingOff->gameObject()->SetActive(true);
    StopCountdown();
}

void PageFishBasket::OpenAutoSellingSetting() { Main::popMgr()->OpenPopup(Main::prefabPaths()->AutoSellingSetting); }

void PageFishBasket::StopCountdown() {
    if (autoSellCountDownIE.IsRunning()) StopRoutine(autoSellCountDownIE);
    // Resets the handle as well, so a second call finds nothing to stop.
    autoSellCountDownIE = {};
}

// Counts down locally once a second and asks the settings again when the count reaches 0. A
// remaining time of 3 shows 3, 2, 1 and then the newly read value. A change made in between shows
// at that next read, or at once when OnAutoSellingOn restarts the routine.
engine::Routine PageFishBasket::AutoSellCountDownIE() {
    // A reference to the model's member, not a copy, so settings replaced during a wait are seen
    // at the next read.
    const auto& rules = BackPack().autoSellingSetting;
    int r = rules ? rules->remainSeconds() : 0;
    while (true) {
        if (r <= 0 && rules) r = rules->remainSeconds();
        if (autoSellingCountDown) autoSellingCountDown->SetText(CountdownText(r));
        co_await engine::Seconds{1.0f};
        --r;
    }
}

}  // namespace game
