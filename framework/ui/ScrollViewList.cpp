/*
 * Keeps a window of item objects on a scroll view in step with a data list. SetData queues a
 * coroutine that waits for isRefreshOldData, measures the grid, sizes the content, then either
 * lays the window out afresh or glides surviving items to their new cells. itemDic maps a data
 * index to the object showing it, noUseItem holds the spares, and oldDatas is the list the objects
 * were last matched to. A refresh ends in RefreshDatas, which lets the next one start. Between
 * refreshes, OnValueChange recycles items as the content scrolls.
 */
#include "framework/ui/ScrollViewList.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/Debug.h"
#include "engine/ui/Layout.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {
// Both the glide's length and the wait before the gaps are filled, so the items have arrived when
// scrolling resumes.
constexpr float kMoveSeconds = 0.1f;
}  // namespace

// Takes over the template reference alone; indices, spares and refresh state start from their
// defaults, so a copy does not share items with its source.
ScrollViewList::ScrollViewList(const ScrollViewList& o) : engine::ComponentT<ScrollViewList>(o), Item(o.Item) {}

void ScrollViewList::OnCloned(engine::CloneContext& ctx) { ctx.Remap(Item); }

// ---- data ----

void ScrollViewList::SetData(CallBack cb, std::vector<std::any> data, Equal eq) {
    // A routine still waiting has not started its refresh: the newer data replaces it.
    if (delaySetDataIE.IsRunning()) StopRoutine(delaySetDataIE);
    delaySetDataIE = StartRoutine(DelaySetData(std::move(cb), std::move(data), std::move(eq)));
}

// Parameters are taken by value so that they live in the coroutine frame across the wait. That
// wait is the only suspension here; the glide runs in a routine of its own, so stopping a waiting
// call does not interrupt a refresh under way.
engine::Routine ScrollViewList::DelaySetData(CallBack cb, std::vector<std::any> data, Equal eq) {
    co_await engine::Until{[this] { return isRefreshOldData; }};
    isRefreshOldData = false;
    callback = std::move(cb);
    equal = std::move(eq);
    datas = std::move(data);
    InitParamter();
    if (oldDatas.empty()) TakeContentChildren();
    SetItem();
}

void ScrollViewList::TakeContentChildren() {
    engine::Transform* c = content.get();
    // Backwards, because moving the template out of the content shortens the child list during the
    // walk.
    for (int i = c->childCount() - 1; i >= 0; --i) {
        GameObject* child = c->GetChild(i)->gameObject();
        child->SetActive(false);
        // As a spare, the template itself would be shown and filled, and later instances would be
        // cloned from a used item.
        if (child == Item.get()) {
            child->transform()->SetParent(c->parent(), true);
            continue;
        }
        // After an empty list the children may already be spares; a second entry would hand one
        // object out for two cells.
        bool known = std::any_of(noUseItem.begin(), noUseItem.end(), [child](auto& r) { return r.raw() == child; });
        if (!known) noUseItem.emplace_back(child);
    }
}

// Gives the first match, or -1 when nothing matches or no equality is set.
int ScrollViewList::IndexOf(const std::any& entry) const {
    for (size_t i = 0; i < datas.size(); ++i)
        if (equal && equal(datas[i], entry)) return static_cast<int>(i);
    return -1;
}

// Has to be the last step of a refresh: matching needs the former list until then, and the flag
// releases a waiting SetData.
void ScrollViewList::RefreshDatas() {
    oldDatas = datas;
    isRefreshOldData = true;
}

// ---- layout ----

void ScrollViewList::InitParamter() {
    scrollRect.reset(GetComponent<engine::ScrollRect>());
    content = scrollRect ? scrollRect->content : nullptr;
    engine::GridLayoutGroup* grid = content ? content->gameObject()->GetComponent<engine::GridLayoutGroup>() : nullptr;
    if (grid) {
        rowDis = grid->spacing.y;
        colDis = grid->spacing.x;
        leftPadding = static_cast<float>(grid->padding.left);
        rightPadding = static_cast<float>(grid->padding.right);
        topPadding = static_cast<float>(grid->padding.top);
        bottomPadding = static_cast<float>(grid->padding.bottom);
        itemRect = {0, 0, grid->cellSize.x, grid->cellSize.y};
        grid->SetEnabled(false);  // the list places the items itself
    }
    // The zero point for GetStartRow and GetStartCol. It is not retaken while former data exists,
    // since the content may be scrolled by then.
    if (oldDatas.empty() && content) contentStartPos = content->localPosition();
    if (Item) Item->SetActive(false);
    if (auto* rt = GetComponent<engine::RectTransform>()) scrollViewRect = rt->rect();
    if (scrollRect) {
        if (scrollRect->vertical) model = ScrollViewModel::Vertical;
        else if (scrollRect->horizontal) model = ScrollViewModel::Horizontal;
    }
    SetRowAndColNum();
    SetContentWidthAndHeight();
}

// Lines along the scroll round up, cells across round down. Vertical example: view 350 x 500,
// cells 100 x 100, gaps and paddings 10. Rows: ceil(390 / 110) + 1 = 5; columns: floor(330 / 110)
// = 3.
void ScrollViewList::SetRowAndColNum() {
    const float w = itemRect.width, h = itemRect.height;
    const float W = scrollViewRect.width, H = scrollViewRect.height;
    if (model == ScrollViewModel::Vertical) {
        rowCount = static_cast<int>(std::ceil((H - topPadding - h) / (h + rowDis))) + 1;
        colCount = static_cast<int>(std::floor((W - leftPadding - rightPadding) / (w + colDis)));
        if (colCount < 1) {
            engine::Debug::LogError("ScrollViewList: the view is narrower than one cell; laid out one per row");
            colCount = 1;
        }
    } else {
        colCount = static_cast<int>(std::ceil((W - leftPadding - w) / (w + colDis))) + 1;
        rowCount = static_cast<int>(std::floor((H - topPadding - bottomPadding) / (h + rowDis)));
        if (rowCount < 1) {
            engine::Debug::LogError("ScrollViewList: the view is lower than one cell; laid out one per column");
            rowCount = 1;
        }
    }
    rowCount = std::max(rowCount, 1);  // the rows (columns) along the scroll: at least the one shown
    colCount = std::max(colCount, 1);
}

// The last line has no gap after it, so one is subtracted. Seven entries in 3 columns make ceil(7
// / 3) = 3 rows: 10 + 3 * 110 - 10 + 10 = 340. The count is a double to keep the division from
// truncating before ceil.
void ScrollViewList::SetContentWidthAndHeight() {
    if (!content) return;
    const double count = static_cast<double>(datas.size());
    const float w = itemRect.width, h = itemRect.height;
    if (model == ScrollViewModel::Vertical) {
        allLength = topPadding + static_cast<float>(std::ceil(count / colCount)) * (h + rowDis) - rowDis + bottomPadding;
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, allLength);
    } else {
        allLength = leftPadding + static_cast<float>(std::ceil(count / rowCount)) * (w + colDis) - colDis + rightPadding;
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, allLength);
    }
}

int ScrollViewList::WindowSize() const {
    return model == ScrollViewModel::Vertical ? colCount * WindowRows() : rowCount * WindowCols();
}

// Distance between cell centres across the scroll: the content's inner size shared evenly, so
// leftover space widens the gaps. A content 350 wide with paddings of 10 and 3 columns gives 110.
float ScrollViewList::Pitch() const {
    engine::Vector2 size = content ? content->size() : engine::Vector2{};
    if (model == ScrollViewModel::Vertical) return (size.x - leftPadding - rightPadding) / colCount;
    return (size.y - topPadding - bottomPadding) / rowCount;
}

// y is negative because it runs down from the content's top. Index 4 in 3 columns is column 1, row
// 1: with pitch 110, x = 10 + 55 + 110 = 175 and y = -(10 + 50 + 110) = -170.
Vector3 ScrollViewList::CellPosition(int i) const {
    const float w = itemRect.width, h = itemRect.height, p = Pitch();
    if (model == ScrollViewModel::Vertical) {
        return {leftPadding + p / 2 + p * static_cast<float>(i % colCount),
                -(topPadding + h / 2 + (h + rowDis) * static_cast<float>(i / colCount)), 0};
    }
    return {leftPadding + w / 2 + (w + colDis) * static_cast<float>(i / rowCount),
            -(topPadding + p / 2 + p * static_cast<float>(i % rowCount)), 0};
}

// Scrolling down raises the content's y. Rounded up, so a partly passed row already counts: 130
// scrolled gives ceil(120 / 110) = 2. GetShowRange steps one row back to keep that row covered.
int ScrollViewList::GetStartRow() const {
    float y = content ? content->localPosition().y : 0;
    return static_cast<int>(std::ceil(std::max(y - contentStartPos.y - topPadding, 0.f) / (itemRect.height + rowDis)));
}

int ScrollViewList::GetStartCol() const {
    float x = content ? content->localPosition().x : 0;
    return static_cast<int>(std::ceil(std::max(contentStartPos.x - x - leftPadding, 0.f) / (itemRect.width + colDis)));
}

// With 3 columns, 5 + 2 window rows and start row 2, the window begins at row 1: indices 3 to 23.
// The end is not limited to the data size; callers have to do that.
void ScrollViewList::GetShowRange(int& start, int& end) const {
    const bool vertical = model == ScrollViewModel::Vertical;
    int s = vertical ? GetStartRow() : GetStartCol();
    int b = s == 0 ? 0 : s - 1;
    int across = vertical ? colCount : rowCount;
    int window = vertical ? WindowRows() : WindowCols();
    start = b * across;
    end = across * (b + window) - 1;
}

// ---- items ----

GameObject* ScrollViewList::AddItem() {
    GameObject* item = nullptr;
    // Spares whose reference yields null are discarded on the way. The result is null only when no
    // spare is left and the template or content is missing.
    while (!noUseItem.empty() && !item) {
        item = noUseItem.front().get();
        noUseItem.erase(noUseItem.begin());
    }
    if (!item) {
        if (!Item || !content) return nullptr;
        item = GameObject::Instantiate(*Item, content.get(), false);
    }
    item->SetActive(true);
    item->transform()->SetLocalScale({1, 1, 1});
    return item;
}

void ScrollViewList::MakeSpare(GameObject* item) {
    if (!item) return;
    item->SetActive(false);
    noUseItem.emplace_back(item);
}

// The index must lie within datas; it is not checked here.
void ScrollViewList::Fill(GameObject* item, int index) {
    if (!item || !callback) return;
    // A failing page must not leave the list refreshing for ever.
    try {
        callback(item->transform(), datas[static_cast<size_t>(index)], index);
    } catch (const std::exception& e) {
        engine::Debug::LogException(std::string("ScrollViewList fill callback (index ") + std::to_string(index) +
                                    "): " + e.what());
    } catch (...) {
        engine::Debug::LogException("ScrollViewList fill callback (index " + std::to_string(index) + ")");
    }
}

void ScrollViewList::ShowAt(GameObject* item, int index) {
    if (!item) return;
    item->transform()->SetLocalPosition(CellPosition(index));
    itemDic[index] = item;
    Fill(item, index);
}

void ScrollViewList::SetItem() {
    if (scrollRect) {
        // Scroll events must not reach OnValueChange while itemDic is rebuilt. Clearing the
        // listeners also keeps the one added below from piling up with each refresh, but drops
        // listeners added by others too.
        scrollRect->SetEnabled(false);
        scrollRect->onValueChanged.RemoveAllListeners();
    }
    bool animated = false;
    if (!oldDatas.empty()) {
        std::map<int, engine::Ref<GameObject>> unchanged;
        std::map<int, std::pair<int, engine::Ref<GameObject>>> moving;
        if (RecordItemPos(unchanged, moving)) {
            bool moved = SetItemToNewPos(unchanged, moving);
            StartRoutine(WaitItemMoveFinish(moved));
            animated = true;
        }
    }
    if (!animated) {
        DirectDisplay();
        if (scrollRect) scrollRect->SetEnabled(true);
        RefreshDatas();
    }
    if (scrollRect) scrollRect->onValueChanged.AddListener([this](engine::Vector2 v) { OnValueChange(v); });
}

void ScrollViewList::DirectDisplay() {
    itemDic.clear();
    const int count = static_cast<int>(datas.size());
    const int window = WindowSize();
    // Row by row in a vertical list, column by column in a horizontal one: either way
    // the window's indices in order.
    for (int index = 0; index < window && index < count; ++index) ShowAt(AddItem(), index);
}

// Sorts the shown items by where their old entry sits in the new data. From A, B, C to B, C, D: A
// becomes spare, B moves 1 to 0, C moves 2 to 1, and D is left to SetNewDataShow. False means no
// item survived and the window is laid out directly.
bool ScrollViewList::RecordItemPos(std::map<int, engine::Ref<GameObject>>& unchanged,
                                   std::map<int, std::pair<int, engine::Ref<GameObject>>>& moving) {
    int start = 0, end = 0;
    GetShowRange(start, end);
    auto old = itemDic;
    itemDic.clear();
    for (auto it = old.begin(); it != old.end(); ++it) {
        auto& [k, item] = *it;
        if (k < 0 || static_cast<size_t>(k) >= oldDatas.size()) {
            engine::Debug::Log("aaaaaa");
            // The rest cannot be matched: they become spare.
            for (auto rest = it; rest != old.end(); ++rest) MakeSpare(rest->second.get());
            break;
        }
        int n = IndexOf(oldDatas[static_cast<size_t>(k)]);
        if (n < 0 || n < start || n > end) MakeSpare(item.get());
        else if (n == k) unchanged[k] = item;
        else moving[k] = {n, item};
    }
    return !unchanged.empty() || !moving.empty();
}

bool ScrollViewList::SetItemToNewPos(const std::map<int, engine::Ref<GameObject>>& unchanged,
                                     const std::map<int, std::pair<int, engine::Ref<GameObject>>>& moving) {
    std::map<int, engine::Ref<GameObject>> next;
    for (auto& [k, item] : unchanged) {
        next[k] = item;
        // Refilled even in place, since the callback may have been replaced along with the data.
        Fill(item.get(), k);
    }
    for (auto& [k, move] : moving) {
        auto& [n, item] = move;
        if (!item) continue;
        Vector3 cell = CellPosition(n);
        // CellPosition returns z = 0; the item's own depth is kept.
        cell.z = item->transform()->localPosition().z;
        engine::Tween::LocalMove(item->transform(), cell, kMoveSeconds, engine::Ease::InOutSine);
        next[n] = item;
        Fill(item.get(), n);
    }
    itemDic = std::move(next);
    return !moving.empty();
}

// The gaps are filled even when nothing moved, as unchanged items alone may not cover the window.
engine::Routine ScrollViewList::WaitItemMoveFinish(bool moved) {
    if (moved) co_await engine::Seconds{kMoveSeconds};
    SetNewDataShow();
    if (scrollRect) scrollRect->SetEnabled(true);
    RefreshDatas();
}

void ScrollViewList::SetNewDataShow() {
    const int count = static_cast<int>(datas.size());
    int start = 0, end = 0;
    GetShowRange(start, end);
    // Near the end of the data the window is pulled back to stay full: 30 entries, window 21 and
    // range 15 to 35 become 9 to 29.
    if (end >= count) {
        start = std::max(count - WindowSize(), 0);
        end = count - 1;
    }
    for (int i = start; i <= end; ++i)
        if (!itemDic.count(i)) ShowAt(AddItem(), i);
}

// ---- scrolling ----

void ScrollViewList::OnValueChange(engine::Vector2) {
    const bool vertical = model == ScrollViewModel::Vertical;
    const int across = vertical ? colCount : rowCount;
    const int window = vertical ? WindowRows() : WindowCols();
    // Moving an item by a whole window keeps its column. With 3 columns and 7 window rows the jump
    // is 21, so index 4 (row 1) becomes 25 (row 8).
    const int jump = across * window;
    const int count = static_cast<int>(datas.size());
    const float lineStep = vertical ? -(itemRect.height + rowDis) : (itemRect.width + colDis);
    const int s = std::max(vertical ? GetStartRow() : GetStartCol(), 1);

    // One pass for the lines before the window (moved forward), one for those after it.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::pair<int, engine::Ref<GameObject>>> out;
        for (auto& [k, item] : itemDic) {
            int line = k / across;
            // Lines s - 1 to s + window - 2 stay, exactly one window: for s = 3 and 7 rows, rows 2
            // to 8.
            if (pass == 0 ? line <= s - 2 : line > s + window - 2) out.emplace_back(k, item);
        }
        // All leavers are erased before any is reinserted, so a new key is not removed again by a
        // later erase.
        for (auto& [k, item] : out) itemDic.erase(k);
        for (auto& [k, item] : out) {
            int target = pass == 0 ? k + jump : k - jump;
            if (!item || target < 0 || target >= count) {
                itemDic[k] = item;  // no entry there: it stays
                continue;
            }
            Fill(item.get(), target);
            Vector3 p = item->transform()->localPosition();
            float shift = lineStep * static_cast<float>(window) * (pass == 0 ? 1.f : -1.f);
            if (vertical) p.y += shift;
            else p.x += shift;
            item->transform()->SetLocalPosition(p);
            itemDic[target] = item;
        }
    }
}

}  // namespace game
