/*
 * Exercises an indexed group of child rows: which rows are shown, how components are looked up by
 * index, and how rows are duplicated and cloned. Each test starts from the same five rows, built
 * in SetUp, and changes the group step by step, so the order of statements within a test matters.
 * Destroyed rows keep their slot in the group until they are removed or the group is cleared, and
 * several checks depend on how each call treats such a slot.
 */
#include "screens/widgets/UIIndexGroupElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screens/widgets/WidgetSceneFixture.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

class IndexGroupTest : public WidgetSceneTest {
protected:
    // A column of five rows; rows 0, 1, 2 and 4 carry a picture.
    void SetUp() override {
        WidgetSceneTest::SetUp();
        group = Rect("Rows", {0, 0}, {300, 500})->gameObject()->AddComponent<game::UIIndexGroupElement>();
        for (int i = 0; i < 5; ++i) {
            RectTransform* row = Rect("row" + std::to_string(i), {0, 200.f - 100.f * i}, {300, 90}, group->transform());
            // Row 3 gets no picture, so the indexes shift after it: pictures[3] belongs to row 4.
            if (i != 3) pictures.push_back(row->gameObject()->AddComponent<engine::Image>());
            group->Add(row);
        }
    }
    // One character per row in group order, 1 for active and 0 for hidden. It dereferences every
    // row, so call it only while all of them are alive.
    std::string Shown() const {
        std::string s;
        for (const auto& row : group->GroupChildren()) s += row->gameObject()->activeInHierarchy() ? '1' : '0';
        return s;
    }

    game::UIIndexGroupElement* group = nullptr;
    std::vector<engine::Image*> pictures;
};

TEST_F(IndexGroupTest, ShowsOneChildOrARange) {
    struct Case {
        const char* what;
        std::function<RectTransform*()> call;
        std::string shown;
        int returned;  // index of the child returned, -1 for none
    } cases[] = {
        {"solo the third", [&] { return group->SoloChild(2); }, "00100", 2},
        {"solo past the end", [&] { return group->SoloChild(7); }, "00000", -1},
        {"show all", [&] { group->SetChildrenActive(true); return nullptr; }, "11111", -1},
        {"hide from the fourth, ten asked", [&] { group->SetChildrenActive(3, 10, false); return nullptr; }, "11100", -1},
        {"a range of two", [&] { group->SoloChildren(1, 2); return nullptr; }, "01100", -1},
        {"one more", [&] { group->SetChildActive(true, 4); return nullptr; }, "01101", -1},
        {"one that is not there", [&] { group->SetChildActive(false, 9); return nullptr; }, "01101", -1},
        {"from before the start, three asked", [&] { group->SetChildrenActive(-1, 3, false); return nullptr; }, "00101", -1},
    };
    // The cases share one group and each starts from the state the last one left. For example, the
    // final call covers indexes -1, 0 and 1, so it turns 01101 into 00101. Reordering the cases
    // changes the expected strings.
    for (const Case& c : cases) {
        RectTransform* got = c.call();
        EXPECT_EQ(Shown(), c.shown) << c.what;
        EXPECT_EQ(got, c.returned < 0 ? nullptr : group->GetChild(c.returned)) << c.what;
    }
}

TEST_F(IndexGroupTest, ComponentsComeFromTheCacheUntilTheListChanges) {
    EXPECT_EQ(group->GetChild<engine::Image>(1), pictures[1]);
    // This lookup caches the absence of a picture on row 3, which the check after the late
    // AddComponent relies on.
    EXPECT_EQ(group->GetChild<engine::Image>(3), nullptr);
    EXPECT_EQ(group->GetChild<engine::Image>(5), nullptr);
    auto* late = group->GetChild(3)->gameObject()->AddComponent<engine::Image>();
    EXPECT_EQ(group->GetChild<engine::Image>(3), nullptr) << "the child's missing picture stays cached";
    EXPECT_EQ(group->GetLastChild<engine::Image>(), pictures[3]);

    // Removing row 0 moves the others down by one: index 1 is now row 2, and index 2 is row 3 with
    // its late picture. The cached lookups are dropped too, so that picture is found at last.
    group->Remove(group->GetChild(0));
    EXPECT_EQ(group->Count(), 4);
    EXPECT_EQ(group->GetChild<engine::Image>(1), pictures[2]) << "looked up again after Remove";
    EXPECT_EQ(group->GetChild<engine::Image>(2), late);

    std::vector<engine::Image*> each;
    group->ForEach<engine::Image>([&](engine::Image* img) { each.push_back(img); });
    EXPECT_EQ(each, (std::vector<engine::Image*>{pictures[1], pictures[2], late, pictures[3]}));
    std::vector<std::string> names;
    // The callback dereferences its button, so this also shows that Select does not call it for
    // rows lacking the component.
    for (const std::string& n : group->Select<engine::Button>([](engine::Button* b) { return b->name(); })) names.push_back(n);
    EXPECT_TRUE(names.empty()) << "no row has a button";
    group->Clear();
    EXPECT_EQ(group->Count(), 0);
    EXPECT_EQ(group->GetChild<engine::Image>(0), nullptr);
}

TEST_F(IndexGroupTest, ADestroyedChildEndsTheWalkWithOneError) {
    GameObject::Destroy(group->GetChild(2)->gameObject());
    // Destroy takes effect only when the engine steps; before that the row would still be found.
    engine::Engine::Step();
    std::vector<engine::Image*> walked;
    for (engine::Image* img : group->GetChildren<engine::Image>()) walked.push_back(img);
    // The walk stops at the destroyed row 2, so row 4 is not reached although it has a picture.
    EXPECT_EQ(walked, (std::vector<engine::Image*>{pictures[0], pictures[1]}));
    EXPECT_EQ(Logs("2 节点为空."), 1u);

    std::vector<std::string> names;
    for (const std::string& n : group->Select<engine::Image>([](engine::Image* img) { return img->gameObject()->name(); }))
        names.push_back(n);
    // Row 2 is missing because it was destroyed, row 3 because it has no picture.
    EXPECT_EQ(names, (std::vector<std::string>{"row0", "row1", "row4"})) << "Select passes over the missing child";
}

TEST_F(IndexGroupTest, DuplicatesTheLastChildAsANewRow) {
    RectTransform* copy = group->DuplicateLastChild();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(group->Count(), 6);
    EXPECT_EQ(group->GetLastChild(), copy);
    EXPECT_EQ(copy->parent(), group->transform());
    // The copy carries a picture of its own and does not share the one on row 4.
    EXPECT_NE(copy->gameObject()->GetComponent<engine::Image>(), pictures[3]);

    GameObject::Destroy(copy->gameObject());
    engine::Engine::Step();
    // The destroyed copy still holds the last slot, so there is nothing to duplicate, even though
    // five live rows come before it.
    EXPECT_EQ(group->DuplicateLastChild(), nullptr);
    group->Clear();
    EXPECT_EQ(group->DuplicateLastChild(), nullptr);
    // One message for each of the two failed calls, the dead last child and the empty group; the
    // successful duplication logged none.
    EXPECT_EQ(Logs("Cannot duplicate last child of UI Index Group, because of nll."), 2u);

    // A cloned group addresses its own rows.
    game::UIIndexGroupElement* fresh = Rect("Fresh", {0, 0}, {300, 500})->gameObject()->AddComponent<game::UIIndexGroupElement>();
    // The row is parented under the group as well as added to its list, so instantiating the group
    // copies the row with it.
    fresh->Add(Rect("only", {0, 0}, {300, 90}, fresh->transform()));
    GameObject* clone = GameObject::Instantiate(*fresh->gameObject(), panel->transform());
    auto* cloned = clone->GetComponent<game::UIIndexGroupElement>();
    ASSERT_EQ(cloned->Count(), 1);
    // The clone's list must point at the copied row. Had the reference been carried over
    // unchanged, the parent here would be the source group.
    EXPECT_EQ(cloned->GetChild(0)->parent(), clone->transform());
    EXPECT_TRUE(cloned->enabled());

    // A group switched off is cloned switched off.
    fresh->SetEnabled(false);
    GameObject* offClone = GameObject::Instantiate(*fresh->gameObject(), panel->transform());
    EXPECT_FALSE(offClone->GetComponent<game::UIIndexGroupElement>()->enabled());
}

}  // namespace
