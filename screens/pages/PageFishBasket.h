// The basket page: everything the cat caught and has not sold or moved, sorted by
// one of four orders (kept while the program runs), with selection, Sell, Lock,
// moving treasures into the tank decoration storage and the auto-sell countdown.
// A page at PrefabPaths::PageFishBasket, opened without data by the HUD's basket
// button and the basket's click area.
//
// The selection holds the basket entries themselves, not list positions: the world
// keeps fishing (and auto-selling) behind the page, so the list changes under the
// player's marks. Entries that leave the basket leave the selection, and Sell, Lock
// and storing act only on selected entries still in the basket.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "engine/ui/UI.h"
#include "framework/model/FishInfo.h"
#include "framework/ui/BaseScriptPopup.h"
#include "framework/ui/ScrollViewList.h"

namespace game {

class PageFishBasket : public engine::ComponentT<PageFishBasket, BaseScriptPopup> {
public:
    enum Order { CatchOrder = 1, Rarity = 2, Price = 3, Weight = 4 };
    // The sort order of every opening while the program runs.
    static inline int curSelectedOrder = CatchOrder;

    // Set on the template.
    engine::Ref<ScrollViewList> svl;
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Button> btnOrder, btnRare, btnPrice, btnWeight;
    engine::Ref<engine::Button> btnAllSelect, btnSell, btnPutToInventory, m_btnLock;
    engine::Ref<engine::Text> allSelectText, priceSumText;
    engine::Ref<engine::Button> autoSellingOn, autoSellingOff;
    engine::Ref<engine::Text> autoSellingCountDown;
    engine::Ref<engine::AudioSource> lockAudio;

    engine::Color m_selectColor{0.2352941f, 0.4784314f, 0.3215686f, 1};
    engine::Color m_noSelectColor{0.7098039f, 0.4823529f, 0.1882353f, 1};
    engine::Color m_selectTextColor{0.7690131f, 0.9433962f, 0.3159488f, 1};
    engine::Color m_noSelectTextColor{0.9764706f, 0.9490197f, 0.7764707f, 1};

    // The entries as last handed to the list, in list order.
    FishList listed;
    // The selected entries, in the order they were selected.
    FishList selected;
    engine::Ref<engine::Button> curSelectBtn;
    engine::RoutineHandle autoSellCountDownIE;

    void OnShow() override;
    void OnHide() override;
    void OnFirstFrame() override;
    void OnCloned(engine::CloneContext& ctx) override;

    void OnClickBtnOrder();
    void OnClickBtnRare();
    void OnClickBtnPrice();
    void OnClickBtnWeight();
    void OnClickBtnAllSelect();
    void OnClickBtnSell();
    void OnClickBtnPutToInventory();
    void OnClickBtnLock();
    void OpenAutoSellingSetting();
    void OnClickItem(const FishInfoPtr& fish);

    void OnRecvFishCountChange(ObjArray* data);
    void OnRecvAutoSellingOn(ObjArray* data);
    void OnRecvAutoSellingOff(ObjArray* data);

    // Whether Sell (and select-all) may take the entry: by the auto-sell filter when
    // it governs the basket, else anything but task items and locked fish.
    static bool IsSellable(const FishInfo& fish);
    // The sorting comparison of an order: true when `a` goes above `b`.
    static bool SortsBefore(int order, const FishInfo& a, const FishInfo& b);
    // The countdown as shown: minutes (two digits at least) ":" seconds.
    static std::string CountdownText(int seconds);

    bool IsSelected(const FishInfo* fish) const;
    // The shown sum: selected fish that are neither task items nor locked.
    int CalPriceSum();
    void HandleOnSelectedIndexChanged();
    void SetUI();
    void SetOneItem(engine::Transform* row, const FishInfoPtr& fish, int position);

    static std::unique_ptr<engine::GameObject> BuildTemplate();

private:
    void Sort(int order, engine::Button* button);
    // Drops selected entries that are no longer in the basket.
    void PruneSelection();
    void RemoveFromBasket(const FishList& gone);
    // Binds the rows the list shows again (marks after a lock or select-all).
    void RefreshShownRows();
    engine::Routine AutoSellCountDownIE();
    void StopCountdown();
};

}  // namespace game
