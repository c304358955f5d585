// The merchant's shop: spends gold on baits and props (items tab) and on cat and
// tank decorations (decorations tab, with the hour's random decorations). Shows
// the merchant's level, the time to the next hourly refill and, once prop 6030 is
// held, the auto-purchase switch. A row click opens the buy popup; the page itself
// buys nothing. A page at PrefabPaths::PageShop, opened by the camp's stall.
#pragma once
#include <memory>
#include <vector>

#include "engine/ui/UI.h"
#include "framework/config/ConfigRecords.h"
#include "framework/ui/BaseScriptPopup.h"
#include "screens/widgets/TabGroup.h"

namespace game {

class PageShop : public engine::ComponentT<PageShop, BaseScriptPopup> {
public:
    using Row = std::shared_ptr<const Fg_commodity>;
    static constexpr float kTabSelectedX = 543, kTabRestX = 528;
    static constexpr int kAutoPurchaseProp = 6030;

    // Set on the template.
    engine::Ref<engine::Text> lv, refreshCountDown;
    engine::Ref<engine::Button> btnItem, btnDec, autoPurchasingOn, autoPurchasingOff;
    engine::Ref<engine::GameObject> itemObject, decorObject;
    engine::Ref<engine::Transform> baitContent, propContent, catDecContent, tankDecContent;
    engine::SpriteHandle selectBG, noSelectBg;

    std::vector<Row> randomDecorList;

    void OnShow() override;
    void OnHide() override;
    void OnFrame() override;

    void OnClickBtnItem();
    void OnClickBtnDecor();
    void SetUI();
    void SetShopShow();
    void SetDecorShow();
    void SetItem(engine::Transform* row, const Row& cfg);
    void OnClickItem(const Row& cfg);
    // Keeps a fish-info prop on the ban list while nothing is left for it to reveal.
    static void CheckInfoItemRefresh(const Fg_commodity& cfg);
    // Not banned first, then affordable by level, then by function, then by price.
    static bool SortItem(const Fg_commodity& a, const Fg_commodity& b, int level);
    // "mm:ss" of the seconds left to the next refill (59:59 while it is overdue).
    static std::string CountDownText(int64_t lastRefreshMs, int64_t nowMs);

    static std::unique_ptr<engine::GameObject> BuildTemplate();
    void OnCloned(engine::CloneContext& ctx) override;

private:
    void SelectTab(engine::Button* tab);
    void ShowSwitch(bool on);
    void ShowCountDown();
    void CheckAdRefresh(const std::vector<Row>& cats, const std::vector<Row>& tanks);
    TabGroup tabs_;
    int level_ = 0;
    int64_t countFrom_ = 0;
    float countWait_ = 0;
};

}  // namespace game
