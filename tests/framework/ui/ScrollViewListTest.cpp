/*
 * Checks a scrolling list that shows many entries with a small set of item objects. Build makes
 * the view, grid and template, Show hands over the data and runs frames, and the fill callback
 * records each item, value and index in fills. Tests then compare that record with the list's own
 * tables, the child count of the content and the item positions. Refreshes and glides spread over
 * several frames, so a test sees their result after stepping the engine, and can stop part way to
 * look at a glide.
 */
#include "framework/ui/ScrollViewList.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <stdexcept>

#include "engine/ui/Layout.h"
#include "tests/engine/core/EngineFixture.h"

using namespace game;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

namespace {
using Entry = std::shared_ptr<int>;

// The defaults give a vertical list: cells repeat every 110 (100 plus 10 spacing), and 330 less
// the side paddings leaves 310, enough for two columns.
struct Grid {
    bool vertical = true;
    Vector2 view{330, 500};
    Vector2 cell{100, 100};
    Vector2 spacing{10, 10};
    int left = 10, right = 10, top = 10, bottom = 0;
};

// A scroll view with a grid content (pivot top-left) and an inactive item template.
class ScrollViewListTest : public EngineTest {
protected:
    void Build(const Grid& g) {
        auto* view = GameObject::CreateWith<RectTransform>("List");
        view->transform()->SetParent(nullptr);
        static_cast<RectTransform*>(view->transform())->SetSizeDelta(g.view);
        auto* content = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Content", view->transform())->transform());
        // Anchor and pivot at the top left make item x grow to the right and item y fall below
        // zero going down.
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        // The scrolling axis starts at 0, so the length a test reads later is one the list has
        // set.
        content->SetSizeDelta({g.vertical ? g.view.x : 0, g.vertical ? 0 : g.view.y});
        auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = g.cell;
        grid->spacing = g.spacing;
        grid->padding = {g.left, g.right, g.top, g.bottom};
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroll->vertical = g.vertical;
        scroll->horizontal = !g.vertical;
        // Unrestricted movement without inertia keeps the content exactly where a test puts it: no
        // pull back at the ends and no drift.
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
        // The template hangs under the view, not the content, so ItemObjects and ActiveItems do
        // not count it.
        auto* item = GameObject::CreateWith<RectTransform>("Item", view->transform());
        static_cast<RectTransform*>(item->transform())->SetSizeDelta(g.cell);
        item->SetActive(false);
        list = view->AddComponent<ScrollViewList>();
        list->Item = item;
        this->content = content;
    }
    static std::vector<Entry> Entries(int n) {
        std::vector<Entry> out;
        // Each value equals its index, which lets a test spot an item filled with the wrong entry.
        // Copies of the vector share the same pointers, so an edited copy still holds the same
        // entries, while another call makes new ones.
        for (int i = 0; i < n; ++i) out.push_back(std::make_shared<int>(i));
        return out;
    }
    // Sets the data and runs the frames of its refresh (its glide included).
    void Show(const std::vector<Entry>& data, bool settle = true) {
        list->SetData<Entry>([this](engine::Transform* t, const Entry& e, int index) { Filled(t, e, index); }, data);
        // With settle false no frame runs here, and the test steps the engine itself to catch the
        // list in mid-glide.
        if (settle) engine::Engine::RunFrames(12);
    }
    void Filled(engine::Transform* t, const Entry& e, int index) {
        // Throws before recording, so the broken row does not appear in fills.
        if (throwAt == index) throw std::runtime_error("broken row");
        fills.push_back({t->gameObject(), *e, index});
    }
    int ItemObjects() const { return content->childCount(); }
    int ActiveItems() const {
        int n = 0;
        for (int i = 0; i < content->childCount(); ++i) n += content->GetChild(i)->gameObject()->activeSelf();
        return n;
    }
    // Uses at, so an index without an item throws instead of adding an empty entry to the table.
    Vector3 At(int index) const { return list->itemDic.at(index)->transform()->localPosition(); }

    struct Fill {
        GameObject* item;
        int value, index;
    };
    std::vector<Fill> fills;
    // No index is -1, so by default no row throws.
    int throwAt = -1;
    engine::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    ScrollViewList* list = nullptr;
};
}  // namespace

TEST_F(ScrollViewListTest, AVerticalWindowHoldsTheVisibleRowsPlusTwo) {
    Build({});
    Show(Entries(100));
    EXPECT_EQ(list->rowCount, 5) << "ceil(390 / 110) + 1";
    EXPECT_EQ(list->colCount, 2) << "floor(310 / 110)";
    // 390 / 110 is 3.5, rounded up to 4, plus 1 gives 5 rows; two more make a window of 7 rows,
    // and 7 rows of 2 are 14 items for 100 entries.
    EXPECT_EQ(ItemObjects(), 14);
    // 100 entries in two columns make 50 rows; the last row has no spacing after it, hence the 10
    // taken off, which leaves 5500.
    EXPECT_FLOAT_EQ(content->size().y, 10 + 50 * 110 - 10 + 0);
    // The two columns share the free width; rows follow cell size plus spacing.
    EXPECT_EQ(At(0), Vector3(10 + 77.5f, -60, 0));
    // Index 13 is row 6, column 1. Each column is 310 / 2 = 155 wide with the item at its middle,
    // 77.5, so x is 242.5; y starts at top padding 10 plus half a cell, 60, and six rows further
    // is -720.
    EXPECT_EQ(At(13), Vector3(10 + 155 + 77.5f, -(60 + 6 * 110), 0));
    EXPECT_TRUE(list->isRefreshOldData);
}

TEST_F(ScrollViewListTest, AHorizontalListOfTwoRowsIsAsLongAsItsColumns) {
    Grid g;
    g.vertical = false;
    g.view = {500, 230};
    g.left = 10;
    g.right = 5;
    g.top = 0;
    Build(g);
    Show(Entries(7));
    EXPECT_EQ(list->rowCount, 2);
    EXPECT_EQ(list->colCount, 5) << "ceil(390 / 110) + 1";
    // Seven entries fill two rows column by column, so the fourth column holds one: 10 + 440 - 10
    // + 5 = 445.
    EXPECT_FLOAT_EQ(content->size().x, 10 + 4 * 110 - 10 + 5) << "four columns, the last half full";
    EXPECT_EQ(At(1).x, At(0).x) << "column-major";
    EXPECT_EQ(At(2).x, At(0).x + 110);
}

TEST_F(ScrollViewListTest, AnEmptyListAfterAFilledOneLeavesOnlySpares) {
    Build({});
    Show(Entries(20));
    Show({});
    EXPECT_EQ(ActiveItems(), 0);
    EXPECT_EQ(list->noUseItem.size(), 14u);
    // With no rows the length formula leaves the top padding less one spacing, here 0.
    EXPECT_FLOAT_EQ(content->size().y, 10 - 10 + 0);
    fills.clear();
    Show(Entries(3));
    EXPECT_EQ(ItemObjects(), 14) << "spares are reused, nothing new is made";
    // A reused spare must come back at full scale.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list->itemDic.at(i)->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(fills.size(), 3u);
}

TEST_F(ScrollViewListTest, RemovingAnEntryGlidesTheLaterItemsBackAndFillsTheLastCell) {
    Build({});
    auto data = Entries(30);
    Show(data);
    // Both objects are noted before the change, as afterwards the same indices belong to other
    // items.
    GameObject* fifth = list->itemDic.at(4).get();
    GameObject* removed = list->itemDic.at(3).get();
    Vector3 from = At(4), to = At(3);
    // Erasing from the same vector keeps the other pointers, so entry 4 is still the same object,
    // now at index 3.
    data.erase(data.begin() + 3);
    fills.clear();
    Show(data, false);
    engine::Engine::RunFrames(4);  // the routine starts, the glide is under way
    Vector3 mid = fifth->transform()->localPosition();
    EXPECT_NE(mid, from);
    EXPECT_NE(mid, to);
    EXPECT_FALSE(list->isRefreshOldData);
    engine::Engine::RunFrames(10);
    EXPECT_EQ(fifth->transform()->localPosition(), to);
    EXPECT_EQ(list->itemDic.at(3).get(), fifth);
    EXPECT_EQ(list->itemDic.at(13).get(), removed) << "the spare fills the window's last cell afterwards";
    EXPECT_EQ(ItemObjects(), 14);
    std::vector<int> indices;
    for (auto& f : fills) indices.push_back(f.index);
    std::sort(indices.begin(), indices.end());
    std::vector<int> all(14);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(indices, all) << "every remaining item is filled with its new index";
    EXPECT_TRUE(list->isRefreshOldData);
}

TEST_F(ScrollViewListTest, OnlyTheLastDataOfAFrameIsShownAndADataChangeWaitsForTheGlide) {
    Build({});
    // No frame runs between this call and the one in Show, so both sets of data arrive in the same
    // frame.
    list->SetData<Entry>([this](engine::Transform* t, const Entry& e, int i) { Filled(t, e, i); }, Entries(5));
    auto second = Entries(8);
    Show(second);
    EXPECT_EQ(list->datas.size(), 8u);
    for (auto& f : fills) EXPECT_EQ(f.value, f.index);
    EXPECT_EQ(fills.size(), 8u) << "the first data never showed";

    auto shorter = second;
    shorter.erase(shorter.begin());
    Show(shorter, false);
    engine::Engine::RunFrames(3);
    ASSERT_FALSE(list->isRefreshOldData) << "gliding";
    auto third = Entries(2);
    // Handed over during the glide; the 12 frames of Show cover the rest of it and the refresh
    // that follows.
    Show(third);
    EXPECT_EQ(list->oldDatas.size(), 2u) << "shown after the glide finished";
    EXPECT_EQ(ActiveItems(), 2);
}

TEST_F(ScrollViewListTest, AThrowingFillCallbackIsLoggedAndTheListGoesOn) {
    Build({});
    throwAt = 2;
    Show(Entries(6));
    EXPECT_TRUE(list->isRefreshOldData) << "the refresh finished";
    bool logged = false;
    for (auto& e : log) logged |= e.kind == engine::LogKind::Exception && e.text.find("broken row") != std::string::npos;
    EXPECT_TRUE(logged);
    throwAt = -1;
    fills.clear();
    Show(Entries(4));
    EXPECT_EQ(fills.size(), 4u) << "later data still shows";
}

// 80 less the paddings of 20 leaves 60, less than one 110 step, so plain division would give no
// column at all; the list must still use one.
TEST_F(ScrollViewListTest, AViewNarrowerThanACellLaysOutOnePerRow) {
    Grid g;
    g.view = {80, 500};
    Build(g);
    Show(Entries(4));
    EXPECT_EQ(list->colCount, 1);
    EXPECT_EQ(ActiveItems(), 4);
    EXPECT_TRUE(list->isRefreshOldData);
}

TEST_F(ScrollViewListTest, ScrollingMovesItemsThatLeaveTheWindowToItsOtherEnd) {
    Build({});
    Show(Entries(100));
    GameObject* first = list->itemDic.at(0).get();
    fills.clear();
    // Three rows down: rows 0 and 1 leave the window and go one window (7 rows) down.
    content->SetLocalPosition(list->contentStartPos + Vector3(0, 3 * 110 + 10, 0));
    engine::Engine::Step();  // the scroll view reports the move
    // Index 0 moves on by one window, 7 rows of 2, to index 14 with the same object.
    ASSERT_EQ(list->itemDic.count(14), 1u);
    EXPECT_EQ(list->itemDic.at(14).get(), first);
    EXPECT_EQ(first->transform()->localPosition().y, -(60 + 7 * 110));
    EXPECT_EQ(ItemObjects(), 14);
    std::vector<int> shown;
    for (auto& [index, item] : list->itemDic) shown.push_back(index);
    std::vector<int> window(14);
    // Indices 0 to 3 have become 14 to 17, so the window now runs from 4 to 17.
    std::iota(window.begin(), window.end(), 4);
    EXPECT_EQ(shown, window);
    EXPECT_FALSE(fills.empty());
    for (auto& f : fills) EXPECT_EQ(f.value, f.index);
}

TEST_F(ScrollViewListTest, AtTheEndOfAHorizontalListEveryItemWithATargetMoves) {
    Grid g;
    g.vertical = false;
    g.view = {500, 230};
    g.top = 0;
    Build(g);
    Show(Entries(27));  // 14 columns; a window of 7 columns, 14 items
    // Scrolling right moves the content left, hence the minus: ten columns plus the left padding.
    content->SetLocalPosition(list->contentStartPos - Vector3(10 * 110 + 10, 0, 0));
    engine::Engine::Step();
    // Every item moves one window (14 indices) on where an entry exists; 13 has none at 27.
    std::vector<int> shown;
    for (auto& [index, item] : list->itemDic) shown.push_back(index);
    // Items 0 to 12 land on 14 to 26, while item 13 would need entry 27, one past the last, and
    // keeps its place.
    std::vector<int> expected{13};
    for (int i = 14; i <= 26; ++i) expected.push_back(i);
    EXPECT_EQ(shown, expected);
}
