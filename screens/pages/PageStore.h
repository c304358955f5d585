// The diamond store: a purchase tab of the product table's rows (removing ads and
// diamond packs for money, a few diamonds a day for an ad, diamonds exchanged for
// gold), and items and decorations tabs that sell commodity rows for diamonds
// through the buy popup. Without the build's purchases only the ad and exchange
// rows are listed. A page at PrefabPaths::PageStore, opened by the HUD's store
// button with no data.
//
// Purchase and ad results arrive later, maybe after the page has closed: they touch
// the models and the popup layer, and reach the page only through a checked handle.
// The daily ad-diamond count lives in the engine's preference store and runs on the
// trusted clock (DateManager::SafeNow), so moving the device's date changes nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/UI.h"
#include "framework/config/ConfigRecords.h"
#include "framework/ui/BaseScriptPopup.h"
#include "screens/widgets/TabGroup.h"
#include "services/game/IAPProductstTable.h"

namespace game {

class PageStore : public engine::ComponentT<PageStore, BaseScriptPopup> {
public:
    using Row = std::shared_ptr<const Fg_commodity>;
    static constexpr float kTabSelectedX = 543, kTabRestX = 528;
    static constexpr int kDailyLimit = 5;
    static constexpr int64_t kDailySpacingSeconds = 300;
    // Keys of the engine's preference store.
    static constexpr const char* kBuyCountKey = "Item_BuyCount";
    static constexpr const char* kTodayZeroTimeKey = "Item_TodayZeroTime";
    static constexpr const char* kLastBuyTimeKey = "Item_LastBuyTime";
    static constexpr const char* kDoubleSuffix = "x2";
    static constexpr const char* kDoubleUsed = "IsDoublePay";
    static constexpr const char* kDiamondPicture = "Assets/Images/Items/Item_Diamond.png";
    // The daily test's refusals (fixed texts, not language keys).
    static constexpr const char* kDailyLimitText = "今日购买次数已达上限，请明天再来！";

    // Set on the template.
    engine::Ref<engine::Button> btnDiamond, btnItem, btnDec;
    engine::Ref<engine::GameObject> diamondObject, itemObject, decorObject;
    engine::Ref<engine::Transform> diamondContent, baitContent, propContent, catDecContent, tankDecContent;
    engine::Ref<engine::Text> textDiamond;
    engine::SpriteHandle selectBG, noSelectBg;

    std::vector<IAPProdcutItem> displayDiamondList;

    void OnShow() override;
    void OnHide() override;

    void OnClickBtnDiamond();
    void OnClickBtnItem();
    void OnClickBtnDecor();
    void SetDiamondShow();
    void SetShopShow();
    void SetDecorShow();
    void SetDiamond(engine::Transform* row, const IAPProdcutItem& item);
    void SetItem(engine::Transform* row, const Row& cfg);
    void OnClickDiamond(const IAPProdcutItem& item);
    void OnClickItem(const Row& cfg);

    // Whether the purchase tab lists the row (money rows only with the build's purchases).
    static bool ShouldDisplayDiamondPackage(const IAPProdcutItem& item, bool iapEnabled);
    // Whether the pack's first-purchase doubling is still available.
    static bool DoublingAvailable(const std::string& purchaseId);
    // The merchant shop's order, then diamond price ascending.
    static bool SortItem(const Fg_commodity& a, const Fg_commodity& b, int level);

    // The ad-for-diamonds limits on the trusted clock: empty when a reward may be
    // had now, else the refusal text. Starts a new day's count first.
    static std::optional<std::string> CanBuyDailyGoods();
    // Counts a granted reward.
    static void RecordGoodsBuySuccess();
    // Unix seconds of the local midnight of the day of `nowMs`.
    static int64_t TodayZeroTime(int64_t nowMs);
    // The spacing refusal with the seconds still to wait.
    static std::string CoolDownText(int64_t waitSeconds);

    static std::unique_ptr<engine::GameObject> BuildTemplate();
    void OnCloned(engine::CloneContext& ctx) override;

private:
    void SelectTab(engine::Button* tab);
    static void ShowMessage(const std::string& key);
    static void BuyWithMoney(const IAPProdcutItem& item, engine::Ref<PageStore> store);
    static void WatchAdForDiamonds(const IAPProdcutItem& item);
    static void ExchangeForGold(const IAPProdcutItem& item);
    TabGroup tabs_;
    int level_ = 0;
};

}  // namespace game
