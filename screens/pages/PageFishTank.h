// The tank transfer page: two panes side by side, each showing the basket, the
// income tank or a display tank; a click on a fish in one pane moves it into the
// other pane's container, within the target tank's capacity. While a pane shows
// the income tank, the income panel shows its bonus and hourly earnings.
// A page at PrefabPaths::PagefishTank, opened by the tank popup's fish-tank button
// with [int tank index] (0 the income tank, i display tank i); the left pane opens
// on that tank and the right pane on the basket.
//
// The world keeps fishing and auto-selling behind the page, so a row may show a
// fish that has left its container since: a move checks that the fish is still
// there and otherwise only refreshes the panes.
#pragma once
#include <memory>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/ui/UI.h"
#include "framework/model/FishInfo.h"
#include "framework/ui/BaseScriptPopup.h"
#include "framework/ui/ScrollViewList.h"

namespace game {

class ItemTipsBtn;

class PageFishTank : public engine::ComponentT<PageFishTank, BaseScriptPopup> {
public:
    // Set on the template.
    engine::Ref<ScrollViewList> basketSvl, tankSvl;
    engine::Ref<engine::ScrollRect> rightScrollRect, leftScrollRect;
    engine::Ref<engine::Text> basketNum, tankNum, rightTankTitle, leftTankTitle;
    engine::Ref<engine::Button> btnPutInLeft, btnPubInRight, btnTakeUpLeft, btnTakeUpRight, btnPrice, btnRare;
    engine::Ref<engine::GameObject> incomeInfo;
    engine::Ref<engine::Text> fishAdd, earnings;
    engine::Ref<ItemTipsBtn> fishAddTips;

    engine::Color selectColor{0.2352941f, 0.4784314f, 0.3215686f, 1};
    engine::Color noSelectColor{0.7098039f, 0.4823529f, 0.1882353f, 1};
    static constexpr engine::Color kCountColor{0.6117647f, 0.3803922f, 0.2509804f, 1};
    static constexpr engine::Color kFullColor{0.8113208f, 0.07960126f, 0.1277984f, 1};

    // The containers: 0 the basket, 1 the income tank, i + 1 display tank i.
    std::vector<FishList*> tanks;
    int leftIndex = 1, rightIndex = 0;
    engine::Ref<engine::Button> curSelectBtn;

    void Init(ObjArray* data) override;
    void OnShow() override;
    void OnHide() override;
    void OnFirstFrame() override;
    void OnCloned(engine::CloneContext& ctx) override;

    void SetUI();
    void SetBasket();
    void SetTank();
    void SetTankInfo();
    void OnClickBasketItem(const FishInfoPtr& fish);
    void OnClickTankItem(const FishInfoPtr& fish);
    void OnClickBtnPutInLeft();
    void OnClickBtnPutInRight();
    void OnClickBtnTakeOutLeft();
    void OnClickBtnTakeOutRight();
    void OnClickBtnPrice();
    void OnClickBtnRare();

    // The capacity of container k.
    static int Capacity(int k);
    // The pane title of container k.
    static std::string Title(int k);
    // The fish a pane lists (no trash, task items or treasures), sorted.
    static FishList Listed(const FishList& container, bool byRarity);
    static bool PriceBefore(const FishInfoPtr& a, const FishInfoPtr& b);
    static bool RarityBefore(const FishInfoPtr& a, const FishInfoPtr& b);
    // The next container index stepping by `dir` (wrapping), skipping `other`.
    int Step(int index, int dir, int other) const;

    static std::unique_ptr<engine::GameObject> BuildTemplate();

private:
    void BuildTanks();
    void FillPane(ScrollViewList* list, const FishList& container, bool left);
    void Move(const FishInfoPtr& fish, int from, int to, engine::Text* targetCount);
    void SetCount(engine::Text* label, int k);
    void Sort(engine::Button* pressed);
};

}  // namespace game
