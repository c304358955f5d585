// The buy popup: how many of one commodity row to buy, with a quantity slider, Min,
// Max and the total cost, and Confirm (which grants, takes the stock and the price,
// and tells the shop to rebuild). Paid in diamonds at the row's diamond price when
// opened by the diamond store, else in gold at its price. A page at
// PrefabPaths::PageBuy, opened with [the commodity row, the opener's handle].
#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/UI.h"
#include "framework/config/ConfigRecords.h"
#include "framework/ui/BaseScriptPopup.h"

namespace game {

class PageBuy : public engine::ComponentT<PageBuy, BaseScriptPopup> {
public:
    static constexpr int kAutoPurchaseCommodity = 5033;

    // Set on the template.
    engine::Ref<engine::Text> nameText, num, costText;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Button> btnMin, btnMax, btnConfirm;
    engine::Ref<engine::Image> itemImage, priceImage;

    std::shared_ptr<const Fg_commodity> commodityCfg;
    engine::Ref<BaseScriptPopup> fromPopup;
    bool fromStore = false;
    int curNum = 1;
    int maxNum = 0;

    void Init(ObjArray* data) override;
    void OnShow() override;
    void OnHide() override;
    void OnListenerSlider(float value);
    void OnClickBtnMin();
    void OnClickBtnMax();
    void OnClickBtnConfirm();

    // The unit price and the funds of this purchase.
    int UnitPrice() const;
    int Funds() const;
    // The most that can be bought now: what the funds pay for, within the stock left;
    // one of a cat decoration, of a non-stackable prop and of an unpriced row.
    int MaxNum() const;

    static std::unique_ptr<engine::GameObject> BuildTemplate();
    void OnCloned(engine::CloneContext& ctx) override;

private:
    void ShowNum();
};

}  // namespace game
