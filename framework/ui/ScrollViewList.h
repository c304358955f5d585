// A recycling grid list on a scroll view: however long the data, only the rows (or
// columns) that can be visible plus two more exist as item objects; items leaving
// the window at one end are moved to the other end and refilled through the fill
// callback. On a data change, items whose entry survives glide to their new cells
// in 0.1 s, the others become spare, and the gaps are filled afterwards.
//
// Scene set-up: a ScrollRect on this object scrolling one way, its content (pivot
// at the top-left) carrying a GridLayoutGroup whose cell size, spacing and padding
// the list reads (the list places the items itself and switches the grid off), and
// an inactive item template outside the content.
#pragma once
#include <any>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

enum class ScrollViewModel { Vertical = 0, Horizontal = 1 };

class ScrollViewList : public engine::ComponentT<ScrollViewList> {
public:
    // (the item's transform, its data entry, the entry's index in the data).
    using CallBack = std::function<void(engine::Transform* transform, const std::any& itemData, int index)>;
    // Entries are matched between refreshes by this equality (identity for shared objects).
    using Equal = std::function<bool(const std::any& a, const std::any& b)>;

    ScrollViewList() = default;
    ScrollViewList(const ScrollViewList& o);  // the scene data; a copy starts without items

    engine::Ref<engine::GameObject> Item;  // the item template

    // The only entry point. Of several calls before a refresh starts, the last counts;
    // a call during a refresh waits for it to finish.
    void SetData(CallBack callback, std::vector<std::any> data, Equal equal);
    template <class T>
    void SetData(std::function<void(engine::Transform*, const T&, int)> callback, const std::vector<T>& data) {
        SetData(
            [callback](engine::Transform* t, const std::any& a, int i) { callback(t, std::any_cast<const T&>(a), i); },
            std::vector<std::any>(data.begin(), data.end()),
            [](const std::any& a, const std::any& b) {
                const T* x = std::any_cast<T>(&a);
                const T* y = std::any_cast<T>(&b);
                return x && y && *x == *y;
            });
    }

    // State, readable for the pages and tests.
    CallBack callback;
    Equal equal;
    std::vector<std::any> datas;
    std::vector<std::any> oldDatas;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> content;
    float rowDis = 0, colDis = 0;
    float leftPadding = 0, rightPadding = 0, topPadding = 0, bottomPadding = 0;
    engine::Vector3 contentStartPos;
    engine::Rect itemRect;
    engine::Rect scrollViewRect;
    ScrollViewModel model = ScrollViewModel::Vertical;
    int rowCount = 0, colCount = 0;
    float allLength = 0;
    std::map<int, engine::Ref<engine::GameObject>> itemDic;
    std::vector<engine::Ref<engine::GameObject>> noUseItem;  // spares, first in, first out
    bool isRefreshOldData = true;
    engine::RoutineHandle delaySetDataIE;

    // The window of indices [start, end] at the current scroll position.
    void GetShowRange(int& start, int& end) const;
    int GetStartRow() const;
    int GetStartCol() const;
    // The cell centre of an index, local to the content.
    engine::Vector3 CellPosition(int index) const;

    void OnCloned(engine::CloneContext& ctx) override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine DelaySetData(CallBack cb, std::vector<std::any> data, Equal eq);
    engine::Routine WaitItemMoveFinish(bool moved);
    void InitParamter();
    void SetRowAndColNum();
    void SetContentWidthAndHeight();
    void TakeContentChildren();
    void SetItem();
    bool RecordItemPos(std::map<int, engine::Ref<engine::GameObject>>& unchanged,
                       std::map<int, std::pair<int, engine::Ref<engine::GameObject>>>& moving);
    void DirectDisplay();
    bool SetItemToNewPos(const std::map<int, engine::Ref<engine::GameObject>>& unchanged,
                         const std::map<int, std::pair<int, engine::Ref<engine::GameObject>>>& moving);
    void SetNewDataShow();
    engine::GameObject* AddItem();
    void MakeSpare(engine::GameObject* item);
    void ShowAt(engine::GameObject* item, int index);
    void Fill(engine::GameObject* item, int index);
    void RefreshDatas();
    void OnValueChange(engine::Vector2);
    int IndexOf(const std::any& entry) const;
    int WindowRows() const { return rowCount + 2; }
    int WindowCols() const { return colCount + 2; }
    int WindowSize() const;
    float Pitch() const;
};

}  // namespace game
