/*
 * Draws the merchant's goods from the commodity table and keeps the refill countdown running.
 * OnShow takes the merchant level once, and filtering, sorting and locked previews all use that
 * value until the next opening. Choosing a tab or receiving the refresh event leads to SetUI,
 * which refills the rows of the selected tab only. Drawing also has side effects: the items tab
 * updates the ban list, and the decorations tab may open the ad refresh popup.
 */
#include "screens/pages/PageShop.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "framework/config/Consts.h"
#include "framework/core/DateManager.h"
#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/model/ModelConfig.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/pages/CommodityGrid.h"
#include "screens/widgets/CommodityStock.h"
#include "screens/widgets/RowFiller.h"
#include "screens/widgets/ScreenTexts.h"
#include "screens/widgets/WidgetColours.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {

constexpr int kFishInfoFunction = 3;
// As an info prop's first parameter, this value selects the id range below instead of a fishing
// spot.
constexpr int kMiracleInfo = 1;
constexpr int kFirstMiracle = 13001, kLastMiracle = 14000;

BackPackModel& BackPack() { return Main::model()->backPackModel; }

// Listed at the level: within reach, or a preview one level up unless it is a discount row.
bool Listed(const Fg_commodity& c, int level) {
    // At level 3, a row with condition 4 is listed when its discount is 0 and left out otherwise;
    // condition 5 is left out either way.
    if (c.condition > level + 1) return false;
    return !(c.condition == level + 1 && c.discount != 0);
}

std::string TwoDigits(int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

void PageShop::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(lv);
    ctx.Remap(refreshCountDown);
    ctx.Remap(btnItem);
    ctx.Remap(btnDec);
    ctx.Remap(autoPurchasingOn);
    ctx.Remap(autoPurchasingOff);
    ctx.Remap(itemObject);
    ctx.Remap(decorObject);
    ctx.Remap(baitContent);
    ctx.Remap(propContent);
    ctx.Remap(catDecContent);
    ctx.Remap(tankDecContent);
}

void PageShop::OnShow() {
    BaseScriptPopup::OnShow();
    // Must be read before OnClickBtnItem below, which draws the rows and filters them by this
    // level.
    level_ = BackPack().MerchantLevel();
    EventManager* events = Main::evtMgr();
    events->On(EventType::OnRefreshPageShop, [this](ObjArray*) { SetUI(); }, this);
    events->On(EventType::OnAutoPurchasingOn, [this](ObjArray*) { ShowSwitch(true); }, this);
    events->On(EventType::OnAutoPurchasingOff, [this](ObjArray*) { ShowSwitch(false); }, this);
    if (btnItem) btnItem->onClick.AddListener(this, &PageShop::OnClickBtnItem);
    if (btnDec) btnDec->onClick.AddListener(this, &PageShop::OnClickBtnDecor);
    auto open = [] { Main::popMgr()->OpenPopup(Main::prefabPaths()->AutoPurchasingSetting); };
    if (autoPurchasingOn) autoPurchasingOn->onClick.AddListener(open);
    if (autoPurchasingOff) autoPurchasingOff->onClick.AddListener(open);
    if (lv) lv->SetText(std::to_string(level_));
    // Built anew for each opening, and before the first tab is selected, since SelectTab works
    // through it.
    tabs_ = TabGroup(selectBG, noSelectBg, kTabSelectedX, kTabRestX);
    OnClickBtnItem();
    countFrom_ = BackPack().lastShopRefreshTime;
    countWait_ = 0;
    // Fills in the text at once; OnFrame would leave it unset for the first second.
    ShowCountDown();
    const bool held = BackPack().propHold.contains(kAutoPurchaseProp);
    if (held) {
        ShowSwitch(BackPack().autoPurchasingSetting && BackPack().autoPurchasingSetting->isOn);
    } else {
        if (autoPurchasingOn) autoPurchasingOn->gameObject()->SetActive(false);
        if (autoPurchasingOff) autoPurchasingOff->gameObject()->SetActive(false);
    }
}

void PageShop::OnHide() {
    BaseScriptPopup::OnHide();
    EventManager* events = Main::evtMgr();
    if (events) {
        events->Off(EventType::OnRefreshPageShop, this);
        events->Off(EventType::OnAutoPurchasingOn, this);
        events->Off(EventType::OnAutoPurchasingOff, this);
    }
    if (btnItem) btnItem->onClick.RemoveListener(this, &PageShop::OnClickBtnItem);
    if (btnDec) btnDec->onClick.RemoveListener(this, &PageShop::OnClickBtnDecor);
    // These two buttons were given lambdas, which cannot be named for removal as the member
    // functions above can, so their whole listener lists are emptied.
    if (autoPurchasingOn) autoPurchasingOn->onClick.RemoveAllListeners();
    if (autoPurchasingOff) autoPurchasingOff->onClick.RemoveAllListeners();
}

void PageShop::ShowSwitch(bool on) {
    if (autoPurchasingOn) autoPurchasingOn->gameObject()->SetActive(on);
    if (autoPurchasingOff) autoPurchasingOff->gameObject()->SetActive(!on);
}

// ---- the refill countdown, a step a second of game time ----

std::string PageShop::CountDownText(int64_t lastRefreshMs, int64_t nowMs) {
    // Both times are cut to whole seconds before subtracting. With a refill at 1,000,000 ms and
    // now at 1,600,000 ms this gives 1000 - 1600 + 3600 = 3000, shown as "50:00". Exactly one hour
    // after the refill it shows "00:00", and a second later the value turns negative and becomes
    // 3599.
    int64_t s = lastRefreshMs / 1000 - nowMs / 1000 + 3600;
    if (s < 0) s = 3599;
    return TwoDigits(s / 60) + ":" + TwoDigits(s % 60);
}

void PageShop::ShowCountDown() {
    const int64_t now = Main::dateMgr()->SafeNow();
    // The page counts from its own copy of the refill time and fetches the model's value again
    // only when the hour has run out. While the model still holds the old time, the text stays at
    // 59:59 and the fetch repeats at each step.
    if (countFrom_ / 1000 - now / 1000 + 3600 < 0) countFrom_ = BackPack().lastShopRefreshTime;
    if (refreshCountDown) refreshCountDown->SetText(CountDownText(countFrom_, now));
}

void PageShop::OnFrame() {
    countWait_ += engine::Time::deltaTime();
    if (countWait_ < 1.0f) return;
    // Subtracting keeps the overshoot, so a wait of 1.3 leaves 0.3 towards the next step. The text
    // is computed from the clock, so a long frame delays it but cannot make it drift.
    countWait_ -= 1.0f;
    ShowCountDown();
}

// ---- tabs ----

void PageShop::SelectTab(engine::Button* tab) {
    // The selection has to change before SetUI, which asks tabs_ which list to draw.
    tabs_.Select(tab);
    const bool items = tab == btnItem.get();
    if (itemObject) itemObject->SetActive(items);
    if (decorObject) decorObject->SetActive(!items);
    SetUI();
}

void PageShop::OnClickBtnItem() { SelectTab(btnItem.get()); }
void PageShop::OnClickBtnDecor() { SelectTab(btnDec.get()); }

void PageShop::SetUI() {
    if (tabs_.current() == btnDec.get())
        SetDecorShow();
    else
        SetShopShow();
}

// A nonzero MerchantOrder decides, negative putting a first; on a tie the cheaper row comes first.
// Equal prices return false both ways, as std::sort requires.
bool PageShop::SortItem(const Fg_commodity& a, const Fg_commodity& b, int level) {
    if (const int order = CommodityGrid::MerchantOrder(a, b, level)) return order < 0;
    return a.price < b.price;
}

void PageShop::SetShopShow() {
    std::vector<Row> baits, props;
    for (const Row& c : Main::config()->Fg_commodity()->list()) {
        if (!Listed(*c, level_) || !CommodityGrid::PrerequisitesMet(*c)) continue;
        if (c->type == 2) props.push_back(c);
        if (c->type == 1) baits.push_back(c);
        // Done before sorting and filling, because the order places banned rows last and this call
        // can change the ban list. Baits are not sorted and keep their table order.
        CheckInfoItemRefresh(*c);
    }
    const int level = level_;
    std::sort(props.begin(), props.end(), [level](const Row& a, const Row& b) { return SortItem(*a, *b, level); });
    RowFiller::Fill(baitContent.get(), static_cast<int>(baits.size()), [&](engine::Transform* row, int i) { SetItem(row, baits[i]); });
    RowFiller::Fill(propContent.get(), static_cast<int>(props.size()), [&](engine::Transform* row, int i) { SetItem(row, props[i]); });
}

void PageShop::SetDecorShow() {
    randomDecorList = BackPack().GetCurrentRandomDecor();
    // Tank decorations start from the hour's random picks, which skip the level filter. From the
    // table only type 4 rows without a positive stock are added, so a row with limited stock
    // appears only when it was picked.
    std::vector<Row> tanks = randomDecorList, cats;
    for (const Row& c : Main::config()->Fg_commodity()->list()) {
        if (!Listed(*c, level_)) continue;
        if (c->type == 4 && c->stock <= 0) tanks.push_back(c);
        if (c->type == 3) cats.push_back(c);
    }
    const int level = level_;
    auto order = [level](const Row& a, const Row& b) { return SortItem(*a, *b, level); };
    std::sort(cats.begin(), cats.end(), order);
    std::sort(tanks.begin(), tanks.end(), order);
    RowFiller::Fill(catDecContent.get(), static_cast<int>(cats.size()), [&](engine::Transform* row, int i) { SetItem(row, cats[i]); });
    RowFiller::Fill(tankDecContent.get(), static_cast<int>(tanks.size()), [&](engine::Transform* row, int i) { SetItem(row, tanks[i]); });
    CheckAdRefresh(cats, tanks);
}

// Opens the ad refresh popup once no hourly row shown has stock left and adShopRefreshCount is not
// above 0. A list without hourly rows counts as sold out too. It runs each time the decorations
// tab is drawn, not only after a purchase.
void PageShop::CheckAdRefresh(const std::vector<Row>& cats, const std::vector<Row>& tanks) {
    for (const auto* list : {&cats, &tanks})
        for (const Row& c : *list)
            if (CommodityStock::IsHourly(*c) && CommodityStock::Remaining(BackPack(), *c) > 0) return;
    if (BackPack().adShopRefreshCount > 0) return;
    const std::string& address = Main::prefabPaths()->PageConfirmAdShopRefresh;
    Main::popMgr()->OpenPopup(address, ObjArray{address});
}

void PageShop::CheckInfoItemRefresh(const Fg_commodity& cfg) {
    if (cfg.type != 2) return;
    const auto item = ModelConfig::Item(cfg.item_id);
    if (!item || item->function != kFishInfoFunction) return;
    const int spot = item->ParameterAt(0);
    const auto& caught = Main::model()->playerModel.collection;
    bool open = false;
    for (const auto& fish : Main::config()->Fg_fish()->list()) {
        // This early exit relies on the fish table being ordered by spot, with the 13001 range
        // after the ordinary fish. For spot 5, rows of spot 4 are passed over and the first row of
        // spot 6 ends the search. The miracle case scans the whole table.
        if (spot != kMiracleInfo && (fish->spot > spot || fish->id > kFirstMiracle - 1)) break;
        if (fish->hidden == 1) continue;
        const bool candidate = spot == kMiracleInfo ? fish->id >= kFirstMiracle && fish->id <= kLastMiracle
                                                    : fish->spot == spot && fish->rare >= 3;
        if (candidate && !caught.contains(fish->id)) {
            open = true;
            break;
        }
    }
    auto& ban = BackPack().banRefreshItem;
    const bool banned = CommodityStock::IsBanned(BackPack(), cfg.id);
    // The list changes only when it disagrees with the result, so repeated redraws do not add the
    // same id twice.
    if (banned && open) ban.erase(std::remove(ban.begin(), ban.end(), cfg.id), ban.end());
    if (!banned && !open) ban.push_back(cfg.id);
}

// ---- rows ----

void PageShop::SetItem(engine::Transform* row, const Row& cfg) {
    const Consts& consts = *Main::consts();
    // The click handler copies the shared pointer, because the vectors the rows come from are
    // local to the caller and are gone by the time of a click. The shared filling comes first, as
    // the price and preview changes below adjust its result.
    CommodityGrid::FillRow(row, *cfg, [this, cfg] { OnClickItem(cfg); });
    auto* price = CommodityGrid::Child<engine::Text>(row, "price");
    if (price) {
        price->SetText(std::to_string(cfg->price));
        WidgetColours::ColourPrice(price, BackPack().goldCoin(), cfg->price);
    }
    // A row one level up is a locked preview: no price, no stock, not pressable.
    const bool preview = cfg->condition == level_ + 1;
    CommodityGrid::Show(row, "price/icon", !preview);
    if (!preview) return;
    if (price) {
        price->SetText(ScreenTexts::Translate(TextKey("L_990508")));
        price->color = WidgetColours::Of(consts.WHITE_TEXT_COLOR);
    }
    if (auto* image = CommodityGrid::Child<engine::Image>(row, "fish")) {
        image->material = engine::Material::Locked();
        image->color = WidgetColours::Of(consts.RARE_COLOR_TEXT_DARK_1);
    }
    if (auto* count = CommodityGrid::Child<engine::Text>(row, "count")) count->SetText("");
    if (auto* button = row->gameObject()->GetComponent<engine::Button>()) button->SetInteractable(false);
}

void PageShop::OnClickItem(const Row& cfg) {
    // A click without enough gold is ignored silently; having exactly the price is enough.
    if (BackPack().goldCoin() < cfg->price) return;
    Main::popMgr()->OpenPopup(Main::prefabPaths()->PageBuy, ObjArray{cfg, engine::Ref<BaseScriptPopup>(this)});
}

}  // namespace game
