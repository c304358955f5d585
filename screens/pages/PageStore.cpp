/*
 * Runs the diamond store page from show to hide. OnShow attaches the tab listeners and opens the
 * purchase tab; SelectTab then shows one tab body and refills it, so each switch rebuilds its rows
 * from the config tables and the player's model. A click on a product row branches by product type
 * into a money purchase, a rewarded ad or a gold exchange, while commodity rows go on to the buy
 * popup. Each of these finishes in a later callback, so the callbacks carry copied values instead
 * of reading the row again. The daily ad limit is kept in three preference keys that StartDay
 * resets together.
 */
#include "framework/config/TextKeys.h"
#include "screens/pages/PageStore.h"

#include <algorithm>
#include <charconv>

#include "engine/platform/Prefs.h"
#include "engine/ui/Layout.h"
#include "engine/util/DateTime.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/core/DateManager.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/dialogs/PopupAction.h"
#include "screens/pages/CommodityGrid.h"
#include "screens/widgets/CommodityStock.h"
#include "screens/widgets/RowFiller.h"
#include "screens/widgets/ScreenImages.h"
#include "screens/widgets/ScreenTexts.h"
#include "screens/widgets/WidgetColours.h"
#include "services/framework/TXCoreUtils.h"
#include "services/game/AdManager.h"
#include "services/game/GameAdManager.h"
#include "services/game/GameIAPManager.h"

namespace game {
namespace {

constexpr const char* kThanksKey = TextKey("L_991112");
// Also shown when a gold exchange is refused, for a bad price as well as for too few diamonds.
constexpr const char* kPurchaseFailedKey = TextKey("L_991114");

// Fetched anew on each call, so a callback that runs long after the click reads the model's
// current balance, not one captured earlier.
BackPackModel& BackPack() { return Main::model()->backPackModel; }

// A whole decimal number, or nothing.
std::optional<int64_t> ParseLong(const std::string& text) {
    // from_chars takes no leading space or plus sign, stops at the first character that is not a
    // digit, and reports overflow as an error.
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // Reaching the end is required, so "12.5" gives nothing instead of 12. A leading minus is
    // accepted, which is why callers that need a positive number test for it themselves.
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

// A 64-bit value kept as text in the preference store; 0 when missing or unreadable.
int64_t ReadLong(const char* key) { return ParseLong(engine::Prefs::GetString(key, "0")).value_or(0); }

// Division rounding towards negative infinity, where plain C++ division rounds towards zero.
// FloorDiv(-1, 1000) is -1, not 0, so times before 1970 still fall in the right second and day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// A new local day starts a new count.
void StartDay(int64_t nowMs) {
    // The day is identified by its local midnight in seconds. A missing key reads as 0, which
    // differs from today's midnight, so the first run also starts a day.
    const int64_t zero = PageStore::TodayZeroTime(nowMs);
    if (zero == ReadLong(PageStore::kTodayZeroTimeKey)) return;
    // The three keys change together. Setting the last buy time to 0 also drops the spacing wait,
    // so a reward taken just before midnight does not delay the first one of the new day.
    engine::Prefs::SetInt(PageStore::kBuyCountKey, 0);
    engine::Prefs::SetString(PageStore::kTodayZeroTimeKey, std::to_string(zero));
    engine::Prefs::SetString(PageStore::kLastBuyTimeKey, "0");
    engine::Prefs::Save();
}

// Takes text that is ready to show, not a language key. The popup's address is passed twice: once
// to open it and once as the first item of its data.
void ShowText(const std::string& text) {
    const std::string& address = Main::prefabPaths()->PageAdError;
    Main::popMgr()->OpenPopup(address, ObjArray{address, text});
}

}  // namespace

// Points each reference at the clone's own object instead of the template's. A new reference field
// set in BuildTemplate needs its line here too; the two tab sprites are assets, not objects in the
// tree, and need none.
void PageStore::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(btnDiamond);
    ctx.Remap(btnItem);
    ctx.Remap(btnDec);
    ctx.Remap(diamondObject);
    ctx.Remap(itemObject);
    ctx.Remap(decorObject);
    ctx.Remap(diamondContent);
    ctx.Remap(baitContent);
    ctx.Remap(propContent);
    ctx.Remap(catDecContent);
    ctx.Remap(tankDecContent);
    ctx.Remap(textDiamond);
}

void PageStore::OnShow() {
    BaseScriptPopup::OnShow();
    // The ad facade's first creation starts the purchase side (with the build's purchases on).
    AdManager::Instance();
    // Read once per showing. Both commodity tabs sort by this value, so their order stays the same
    // while the page is open.
    level_ = BackPack().MerchantLevel();
    if (btnDiamond) btnDiamond->onClick.AddListener(this, &PageStore::OnClickBtnDiamond);
    if (btnItem) btnItem->onClick.AddListener(this, &PageStore::OnClickBtnItem);
    if (btnDec) btnDec->onClick.AddListener(this, &PageStore::OnClickBtnDecor);
    // Must exist before the first tab is chosen below, because SelectTab goes through it at once.
    tabs_ = TabGroup(selectBG, noSelectBg, kTabSelectedX, kTabRestX);
    OnClickBtnDiamond();
    if (textDiamond) textDiamond->SetText(ScreenTexts::Translate(TextKey("L_991122")));
}

// Mirrors the three AddListener calls in OnShow. Without this, showing the same page again would
// register the handlers twice and fill a tab twice per click.
void PageStore::OnHide() {
    BaseScriptPopup::OnHide();
    if (btnDiamond) btnDiamond->onClick.RemoveListener(this, &PageStore::OnClickBtnDiamond);
    if (btnItem) btnItem->onClick.RemoveListener(this, &PageStore::OnClickBtnItem);
    if (btnDec) btnDec->onClick.RemoveListener(this, &PageStore::OnClickBtnDecor);
}

// ---- tabs ----

void PageStore::SelectTab(engine::Button* tab) {
    // The tab is known by its button pointer alone: the same comparison picks the body to show and
    // the list to fill. The body is made active before it is filled, so the layout rebuild at the
    // end of the commodity tabs works on an active object.
    tabs_.Select(tab);
    if (diamondObject) diamondObject->SetActive(tab == btnDiamond.get());
    if (itemObject) itemObject->SetActive(tab == btnItem.get());
    if (decorObject) decorObject->SetActive(tab == btnDec.get());
    if (tab == btnItem.get())
        SetShopShow();
    else if (tab == btnDec.get())
        SetDecorShow();
    else
        SetDiamondShow();
}

void PageStore::OnClickBtnDiamond() { SelectTab(btnDiamond.get()); }
void PageStore::OnClickBtnItem() { SelectTab(btnItem.get()); }
void PageStore::OnClickBtnDecor() { SelectTab(btnDec.get()); }

// ---- the purchase tab ----

bool PageStore::ShouldDisplayDiamondPackage(const IAPProdcutItem& item, bool iapEnabled) {
    return iapEnabled || item.GameIAPType == E_ITEMIAPType::item3 || item.GameIAPType == E_ITEMIAPType::item4;
}

// Any non-empty value under the product id plus the suffix means the doubling is spent. For a
// product id "pack" the key is "packx2".
bool PageStore::DoublingAvailable(const std::string& purchaseId) {
    return engine::Prefs::GetString(purchaseId + kDoubleSuffix, "").empty();
}

// Refills the purchase tab in table order. An empty table is logged and leaves the rows as they
// were.
void PageStore::SetDiamondShow() {
    const std::vector<IAPProdcutItem>& table = IAPProductstTable::Data();
    if (table.empty()) {
        Log::Error("钻石档位配置为空");
        return;
    }
    const bool iap = TXCoreUtils::GetGameConf().EnableIap;
    // Kept as a member because the fill callback finds its product by index in this list, so the
    // list has to be complete before Fill runs.
    displayDiamondList.clear();
    for (const IAPProdcutItem& item : table)
        if (ShouldDisplayDiamondPackage(item, iap)) displayDiamondList.push_back(item);
    RowFiller::Fill(diamondContent.get(), static_cast<int>(displayDiamondList.size()),
                    [this](engine::Transform* row, int i) { SetDiamond(row, displayDiamondList[i]); });
}

// Writes one product row by child name. The names are those set in ProductRow, and a missing child
// is skipped, so renaming one there silently leaves its part blank.
void PageStore::SetDiamond(engine::Transform* row, const IAPProdcutItem& item) {
    if (auto* name = CommodityGrid::Child<engine::Text>(row, "name"))
        name->SetText(ScreenTexts::Translate(item.ItemName) + "x" + std::to_string(item.ItemCount));
    // Shown until the pack's doubling is used. In this file only a diamond pack bought with money
    // sets that mark, so ad and exchange rows keep their description visible.
    if (engine::Transform* info = row->Find("textinfo")) {
        info->gameObject()->SetActive(DoublingAvailable(item.PurchaseID));
        if (auto* text = info->gameObject()->GetComponent<engine::Text>())
            text->SetText(item.ItemDesc.empty() ? std::string() : ScreenTexts::Translate(item.ItemDesc));
    }
    // An ad row shows a fixed translated text, an exchange row the bare number beside a diamond
    // icon, and a money row the currency tag followed by the price.
    if (auto* price = CommodityGrid::Child<engine::Text>(row, "price")) {
        if (item.GameIAPType == E_ITEMIAPType::item3)
            price->SetText(ScreenTexts::Translate(TextKey("L_991123")));
        else if (item.GameIAPType == E_ITEMIAPType::item4)
            price->SetText(item.Price);
        else
            price->SetText(IAPProductstTable::GetCurrencyTag(item.CurrencyType) + item.Price);
    }
    const bool diamondPrice = item.GameIAPType == E_ITEMIAPType::item4;
    // Set for each row, not only when true, so a row that showed the icon before loses it when it
    // is filled with another product.
    CommodityGrid::Show(row, "price/icon", diamondPrice);
    if (diamondPrice)
        if (auto* icon = CommodityGrid::Child<engine::Image>(row, "price/icon")) ScreenImages::Set(icon, kDiamondPicture);
    if (auto* image = CommodityGrid::Child<engine::Image>(row, "fish")) ScreenImages::Set(image, item.IconPath);
    // The product is captured by value because displayDiamondList is cleared on the next refill,
    // which would leave a reference dangling.
    RowFiller::SetClick(row, [this, item] { OnClickDiamond(item); });
}

// item1 and item2 are both paid with money; BuyWithMoney tells them apart once the payment has
// succeeded.
void PageStore::OnClickDiamond(const IAPProdcutItem& item) {
    switch (item.GameIAPType) {
        case E_ITEMIAPType::item1:
        case E_ITEMIAPType::item2: BuyWithMoney(item, engine::Ref<PageStore>(this)); break;
        case E_ITEMIAPType::item3: WatchAdForDiamonds(item); break;
        case E_ITEMIAPType::item4: ExchangeForGold(item); break;
    }
}

// Translates first, unlike the daily refusals, which are finished texts and go straight to
// ShowText.
void PageStore::ShowMessage(const std::string& key) { ShowText(ScreenTexts::Translate(key)); }

// The answer may come after the store has closed: it holds a copy of the row and a
// checked handle of the page.
void PageStore::BuyWithMoney(const IAPProdcutItem& item, engine::Ref<PageStore> store) {
    auto onSuccess = [item, store](const std::string&) {
        // Removing ads grants no diamonds and leaves the doubling mark alone, so it returns before
        // the pack code.
        if (item.GameIAPType == E_ITEMIAPType::item1) {
            GameAdManager::Instance()->SetAdRemove(true);
            GameAdManager::Instance()->RemoveBanner();
            ShowMessage(kThanksKey);
            return;
        }
        int amount = item.ItemCount;
        // The first purchase of a pack pays twice: with an ItemCount of 60 it gives 120, and later
        // ones 60. The mark is saved before the page is redrawn, since the redraw reads it to hide
        // the row's note.
        if (DoublingAvailable(item.PurchaseID)) {
            amount = 2 * item.ItemCount;
            engine::Prefs::SetString(item.PurchaseID + kDoubleSuffix, kDoubleUsed);
            engine::Prefs::Save();
        }
        BackPack().AddDiamond(amount, true);
        // Redraws only if the page still exists and is visible. It goes through the tab handler,
        // so a player who has moved to another tab is brought back to the purchase tab.
        if (PageStore* page = store.get(); page && page->gameObject()->activeInHierarchy()) page->OnClickBtnDiamond();
        Log::Info("购买成功，增加" + std::to_string(amount) + "钻石");
        ShowMessage(kThanksKey);
    };
    GameIAPManager::BuyItem(item.PurchaseID, onSuccess, [](const std::string&) { ShowMessage(kPurchaseFailedKey); });
}

void PageStore::WatchAdForDiamonds(const IAPProdcutItem& item) {
    // Checked before the offer opens, so a player at the limit or still waiting sees the reason
    // instead of a confirmation.
    if (std::optional<std::string> refusal = CanBuyDailyGoods()) {
        ShowText(*refusal);
        Log::Warning("广告钻石购买失败: " + *refusal);
        return;
    }
    // Only the number is captured, so the reward depends on neither the row nor the page.
    const int amount = item.ItemCount;
    // Runs after the offer has closed; the ad's result may come after the store has too.
    PopupAction reward = [amount] {
        AdManager* ads = AdManager::Instance();
        if (!ads) return;
        ads->PlayRewardAd(
            [amount] {
                // The diamonds and the count both belong to the ad's success callback. An ad that
                // fails is just logged and uses up none of the day's rewards.
                BackPack().AddDiamond(amount, true);
                Log::Info("观看广告成功" + std::to_string(amount) + "钻石");
                RecordGoodsBuySuccess();
            },
            [](const std::string& message) { Log::Error(message); });
    };
    const std::string& address = Main::prefabPaths()->PageConfirmAdAddDiamond;
    // The count is today's, because CanBuyDailyGoods above has already reset it if the day
    // changed.
    Main::popMgr()->OpenPopup(address, ObjArray{address, reward, engine::Prefs::GetInt(kBuyCountKey, 0), kDailyLimit});
}

void PageStore::ExchangeForGold(const IAPProdcutItem& item) {
    // The price is text in the table, so it is parsed here. Zero and negative values are refused
    // as well: a price of -5 would make AddDiamond(-price) add 5 diamonds on top of the gold.
    const std::optional<int64_t> parsed = ParseLong(item.Price);
    if (!parsed || *parsed <= 0 || *parsed > BackPack().diamond()) {
        // Only a bad table value is logged. Too few diamonds is an ordinary refusal and gives the
        // player the same message.
        if (!parsed || *parsed <= 0) Log::Error("钻石兑换价格无效: " + item.Price);
        ShowMessage(kPurchaseFailedKey);
        return;
    }
    const int price = static_cast<int>(*parsed), gold = item.ItemCount;
    // Confirmed later: the diamonds are counted again then.
    PopupAction exchange = [price, gold] {
        // The balance may have dropped since the popup opened. An exact match is enough: 50
        // diamonds pay a price of 50 and leave 0.
        if (BackPack().diamond() < price) {
            ShowMessage(kPurchaseFailedKey);
            return;
        }
        BackPack().AddDiamond(-price, true);
        BackPack().AddCoin(gold, true);
    };
    Main::popMgr()->OpenPopup(Main::prefabPaths()->PageConfirmExchangeGold, ObjArray{exchange});
}

// ---- the daily ad-for-diamonds limit ----

int64_t PageStore::TodayZeroTime(int64_t nowMs) {
    // Works in whole seconds, as the offset lookup does. With an offset of 28800, a time of 100000
    // s is 128800 local.
    const int64_t now = FloorDiv(nowMs, 1000);
    const int64_t local = now + engine::DateTime::LocalUtcOffsetSeconds(now);
    // Cuts the local time down to a whole day: 128800 becomes 86400.
    const int64_t midnight = FloorDiv(local, 86400) * 86400;
    // Turns local midnight back to UTC with the present offset, then looks up the offset again at
    // that moment, because the clocks may have changed between midnight and now. In the example
    // both are 28800, so the result is 57600.
    const int64_t guess = midnight - engine::DateTime::LocalUtcOffsetSeconds(now);
    return midnight - engine::DateTime::LocalUtcOffsetSeconds(guess);
}

std::string PageStore::CoolDownText(int64_t waitSeconds) {
    return "购买冷却中，还需等待" + std::to_string(waitSeconds / 60) + "分" + std::to_string(waitSeconds % 60) +
           "秒才能再次购买";
}

// The order matters: the day is rolled over first so yesterday's count cannot refuse today, then
// the limit is tested before the spacing, since waiting would not help once the limit is reached.
std::optional<std::string> PageStore::CanBuyDailyGoods() {
    const int64_t now = Main::dateMgr()->SafeNow();
    StartDay(now);
    if (engine::Prefs::GetInt(kBuyCountKey, 0) >= kDailyLimit) return std::string(kDailyLimitText);
    // Both sides are in seconds. 100 s after the last reward, 200 s remain and the text says 3
    // minutes 20 seconds; at exactly 300 s the reward is allowed.
    const int64_t elapsed = FloorDiv(now, 1000) - ReadLong(kLastBuyTimeKey);
    if (elapsed >= kDailySpacingSeconds) return std::nullopt;
    return CoolDownText(kDailySpacingSeconds - elapsed);
}

// Rolls the day over again because midnight may pass while the offer or the ad is open. The reward
// then counts as the first of the new day.
void PageStore::RecordGoodsBuySuccess() {
    const int64_t now = Main::dateMgr()->SafeNow();
    StartDay(now);
    engine::Prefs::SetInt(kBuyCountKey, engine::Prefs::GetInt(kBuyCountKey, 0) + 1);
    engine::Prefs::SetString(kLastBuyTimeKey, std::to_string(FloorDiv(now, 1000)));
    engine::Prefs::Save();
}

// ---- the items and decorations tabs ----

bool PageStore::SortItem(const Fg_commodity& a, const Fg_commodity& b, int level) {
    // A negative order puts a first and a positive one puts b first. Only a tie, 0, falls through
    // to the price, and equal prices keep table order under the stable sorts.
    if (const int order = CommodityGrid::MerchantOrder(a, b, level)) return order < 0;
    return a.diamondprice < b.diamondprice;
}

// Lists type 1 and type 2 goods sold for diamonds whose prerequisites are met. Only the props are
// sorted; baits stay in table order.
void PageStore::SetShopShow() {
    std::vector<Row> baits, props;
    for (const Row& c : Main::config()->Fg_commodity()->list()) {
        if (c->isdiamodshop != 1 || !CommodityGrid::PrerequisitesMet(*c)) continue;
        if (c->type == 2) props.push_back(c);
        if (c->type == 1) baits.push_back(c);
    }
    const int level = level_;
    std::stable_sort(props.begin(), props.end(), [level](const Row& a, const Row& b) { return SortItem(*a, *b, level); });
    RowFiller::Fill(baitContent.get(), static_cast<int>(baits.size()), [&](engine::Transform* row, int i) { SetItem(row, baits[i]); });
    RowFiller::Fill(propContent.get(), static_cast<int>(props.size()), [&](engine::Transform* row, int i) { SetItem(row, props[i]); });
    // Done after both grids are filled, so the tab is laid out for the new row counts at once.
    if (itemObject) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<engine::RectTransform*>(itemObject->transform()));
}

// Works like SetShopShow but without the prerequisite test, and sorts both lists. Type 4 goods are
// listed only when their configured stock is 0 or less; type 3 goods have no such condition.
void PageStore::SetDecorShow() {
    std::vector<Row> cats, tanks;
    for (const Row& c : Main::config()->Fg_commodity()->list()) {
        if (c->isdiamodshop != 1) continue;
        if (c->type == 4 && c->stock <= 0) tanks.push_back(c);
        if (c->type == 3) cats.push_back(c);
    }
    const int level = level_;
    auto order = [level](const Row& a, const Row& b) { return SortItem(*a, *b, level); };
    std::stable_sort(cats.begin(), cats.end(), order);
    std::stable_sort(tanks.begin(), tanks.end(), order);
    RowFiller::Fill(catDecContent.get(), static_cast<int>(cats.size()), [&](engine::Transform* row, int i) { SetItem(row, cats[i]); });
    RowFiller::Fill(tankDecContent.get(), static_cast<int>(tanks.size()), [&](engine::Transform* row, int i) { SetItem(row, tanks[i]); });
    if (decorObject) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<engine::RectTransform*>(decorObject->transform()));
}

void PageStore::SetItem(engine::Transform* row, const Row& cfg) {
    // FillRow writes the shared parts first, then the price is set to the diamond price. The click
    // holds its own shared pointer to the record, since the local lists end with the fill.
    CommodityGrid::FillRow(row, *cfg, [this, cfg] { OnClickItem(cfg); });
    if (auto* price = CommodityGrid::Child<engine::Text>(row, "price")) {
        price->SetText(std::to_string(cfg->diamondprice));
        WidgetColours::ColourPrice(price, BackPack().diamond(), cfg->diamondprice);
    }
    CommodityGrid::Show(row, "price/icon", true);
    if (auto* icon = CommodityGrid::Child<engine::Image>(row, "price/icon")) ScreenImages::Set(icon, kDiamondPicture);
}

// With too few diamonds the click does nothing; the price colour set in SetItem reflects the same
// comparison. Otherwise the popup gets the record and a handle to this page.
void PageStore::OnClickItem(const Row& cfg) {
    if (BackPack().diamond() < cfg->diamondprice) return;
    Main::popMgr()->OpenPopup(Main::prefabPaths()->PageBuy, ObjArray{cfg, engine::Ref<BaseScriptPopup>(this)});
}

}  // namespace game
