// The tank popup's decoration editor in the running main scene: decoration mode
// entered by the popup's button, left by Exit or Escape, worked by pointer clicks.
#include "engine/input/Input.h"
#include "screens/pages/PageTankDecoration.h"
#include "tests/app/PictureChecks.h"
#include "tests/screens/pages/TankPagesKit.h"

namespace {
using game::PageTankDecoration;
using Tab = PageTankDecoration::Tab;

class DecorationEditorTest : public TankPagesTest {
protected:
    // The ids are added out of order on purpose of the order checks: items go in as 17005, 7503,
    // 17002, 7501 and must be listed as 17002, 17005, 7501, 7503. Frame 7401 is in use from the
    // start, so clicking 7402 is a real change.
    DecorationEditorTest() {
        EditSave = [](game::Model& m) {
            m.playerModel.tankLevel = 40500;
            auto hold = std::make_shared<game::TankDecorationStorage>();
            for (auto [id, count] : {std::pair{17005, 1}, {7503, 1}, {17002, 2}, {7501, 3}}) hold->itemHold.set(id, count);
            for (int id : {1, 7302, 7303, 7301, 7311}) hold->lightHold.add(id);
            for (int id : {7402, 7401}) hold->frameHold.add(id);
            m.backPackModel.tankDecHold = hold;
            m.backPackModel.incomeTank->currentFrame = 7401;
        };
    }

    // Null when the tank has no editor object. EditorShown reads that object unchecked, so the
    // test makes sure of this result first.
    PageTankDecoration* Editor(game::Tank& tank) {
        return tank.pageTankDecoration ? tank.pageTankDecoration->GetComponent<PageTankDecoration>() : nullptr;
    }
    bool ControlsShown(game::Tank& tank) { return tank.btnDecor->gameObject()->activeInHierarchy(); }
    bool EditorShown(game::Tank& tank) { return tank.pageTankDecoration->activeInHierarchy(); }
    // The outcome of the wait is not returned, so the caller asserts EditorShown itself. The extra
    // half second lets the rows fill.
    void EnterMode(game::Tank& tank) {
        Click(*tank.btnDecor);
        RunUntil([&] { return EditorShown(tank); }, 3.0);
        RunSeconds(0.5);
    }
    // The shown row whose name reads `name`.
    static engine::Button* RowNamed(PageTankDecoration& page, const std::string& name) {
        engine::Transform* content = page.svl->content.get();
        for (int i = 0; i < content->childCount(); ++i) {
            engine::Transform* row = content->GetChild(i);
            if (row->gameObject()->activeSelf() &&
                row->Find("name")->gameObject()->GetComponent<engine::Text>()->GetText() == name)
                return row->gameObject()->GetComponent<engine::Button>();
        }
        return nullptr;
    }
    // A null row counts as unmarked, so assert the row first where its absence would matter.
    static bool Marked(engine::Button* row) { return row && row->transform()->Find("earnings")->gameObject()->activeSelf(); }
};

TEST_F(DecorationEditorTest, ModeShowsTheEditorInItsOrdersAFrameClickChangesTheFrameAndExitOrEscapeLeave) {
    game::Tank* tank = OpenTankByHud();
    ASSERT_NE(tank, nullptr) << LogTail();
    PageTankDecoration* page = Editor(*tank);
    ASSERT_NE(page, nullptr) << "the tank popup carries the editor";
    EXPECT_FALSE(EditorShown(*tank));

    EnterMode(*tank);
    ASSERT_TRUE(EditorShown(*tank));
    EXPECT_TRUE(game::Tank::DecorModeEnabled);
    EXPECT_FALSE(ControlsShown(*tank));
    EXPECT_EQ(page->curSelectTab, Tab::Items);
    // The data list is ready as soon as the mode is entered, while names and marks are read from
    // the rows, which need the waits.
    EXPECT_EQ(page->showDatas, (std::vector<int>{17002, 17005, 7501, 7503}));
    EXPECT_FALSE(page->btnItems->interactable()) << "the selected tab";
    EXPECT_EQ(RowNamed(*page, "Warm Lamp"), nullptr);

    Click(*page->btnLight);
    // The order is not plain id order: 7303 comes before 7302. Sorting this tab by id would break
    // the check.
    EXPECT_EQ(page->showDatas, (std::vector<int>{1, 7301, 7303, 7302, 7311}));
    EXPECT_TRUE(page->btnItems->interactable());
    // The click has already changed the list data, but the rows need some frames before they can
    // be found by name.
    RunSeconds(0.5);
    engine::Button* plain = RowNamed(*page, "");
    ASSERT_NE(plain, nullptr) << "the default light has no name";
    EXPECT_TRUE(Marked(plain)) << "and is the light in use";
    auto* picture = plain->transform()->Find("fish")->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(picture->sprite, nullptr) << "the default light has its picture";
    EXPECT_EQ(picture->sprite->address, "Assets/Images/Fishs/fish_1.png");

    Click(*page->btnFrame);
    RunSeconds(0.5);
    engine::Button* wooden = RowNamed(*page, "Wooden Frame");
    engine::Button* stone = RowNamed(*page, "Stone Frame");
    ASSERT_NE(wooden, nullptr);
    ASSERT_NE(stone, nullptr);
    EXPECT_TRUE(Marked(wooden));
    EXPECT_FALSE(Marked(stone));
    const engine::Capture shot = Screenshot("tank_decoration_editor");
    EXPECT_GT(shots::Colours(shot), 40);
    const shots::Rgb panel = shots::Mean(shot, {40, 580, 1240, 700});
    EXPECT_GT(panel.r, panel.b) << "the wooden panel along the bottom: " << shots::ToString(panel);

    Click(*stone);
    // The model changes within the click itself; just the mark on the row needs the wait that
    // follows.
    EXPECT_EQ(model().backPackModel.incomeTank->currentFrame, 7402);
    RunSeconds(0.5);
    // Both rows are looked up again, since a row object may show another frame after the list is
    // refreshed.
    EXPECT_TRUE(Marked(RowNamed(*page, "Stone Frame"))) << "the mark follows";
    EXPECT_FALSE(Marked(RowNamed(*page, "Wooden Frame")));

    Click(*page->exit);
    // Both halves are needed: the popup's controls must be back and the editor must be gone.
    EXPECT_TRUE(RunUntil([&] { return ControlsShown(*tank) && !EditorShown(*tank); }, 3.0));
    EXPECT_FALSE(game::Tank::DecorModeEnabled);

    // In again, out with Escape; the items tab is chosen anew.
    EnterMode(*tank);
    ASSERT_TRUE(EditorShown(*tank));
    // The frame tab was the last one used before leaving, so finding the items tab here proves a
    // reset and not a remembered choice.
    EXPECT_EQ(page->curSelectTab, Tab::Items);
    engine::Input::Inject(engine::InputEvent::KeyDown(engine::KeyCode::Escape));
    // The injected key is handled when a frame runs, so one step is made before the wait starts.
    engine::Engine::Step();
    EXPECT_TRUE(RunUntil([&] { return ControlsShown(*tank) && !EditorShown(*tank); }, 3.0));
    EXPECT_FALSE(game::Tank::DecorModeEnabled);
    EXPECT_NE(OpenPage(paths().Tank), nullptr) << "Escape leaves the mode, not the tank";
}

}  // namespace
