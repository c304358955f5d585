// The tool box and the use-item popup in the booted game, driven by pointer clicks
// from the HUD's tool-box button.
#include <algorithm>
#include <cmath>

#include "engine/ui/UI.h"
#include "framework/config/Consts.h"
#include "screens/pages/PageToolBox.h"
#include "screens/pages/PageUseItem.h"
#include "screens/widgets/ScreenTexts.h"
#include "framework/model/ModelConfig.h"
#include "tests/screens/MainSceneFixture.h"
#include "world/camp/HUD.h"
#include "world/fishing/CatAnimatorCtrl.h"
#include "world/fishing/SpriteView.h"

namespace {

using engine::Transform;
// One key serves both event types: SetUp registers the listeners under it and TearDown takes them
// off by it, so the two must keep using the same value.
constexpr game::EventManager::Key kListenKey = 0x70015;

// Boots the main scene on a save stocked with known baits, props and one decoration, and logs the
// two events the tool box is expected to send. Each test opens the page through the HUD, clicks
// its rows, then compares the model, the HUD, the row marks and the event log.
class ToolBox : public MainSceneTest {
protected:
    // The save edit is set in the constructor because the test framework calls SetUp only
    // afterwards, and SetUp boots the scene.
    ToolBox() {
        EditSave = [](game::Model& m) {
            // The baits are stored out of order (3003, 3006, 3002), so the sorted list the gear
            // test expects can't simply be the order of insertion.
            m.backPackModel.baitHold.set(3003, 5);
            m.backPackModel.baitHold.set(3006, 2);  // not usable at 2001
            m.backPackModel.baitHold.set(3002, 4);
            m.backPackModel.propHold.set(6051, 2);  // chum of spot 2001
            m.backPackModel.propHold.set(6008, 1);  // a prop that is not used by clicking
            // Owning 7001 is what gives the basket group a second row beside its none entry.
            m.backPackModel.catDecHold.add(7001);
            m.playerModel.baitId = game::Consts::FREE_BAIT;
        };
    }
    void SetUp() override {
        MainSceneTest::SetUp();
        // The HUD can be looked up only after the base SetUp has booted the scene.
        hud = engine::GameObject::FindObjectOfType<game::HUD>();
        ASSERT_NE(hud, nullptr);
        // The lambdas capture this fixture, so they must come off again before it is destroyed.
        for (game::EventType t : {game::EventType::OnCatDecChange, game::EventType::OnBaitNumChange})
            game::Main::evtMgr()->On(t, [this, t](game::ObjArray*) { sent.push_back(t); }, kListenKey);
    }
    void TearDown() override {
        // Runs before the base TearDown, while the event table can still be there; the null check
        // covers a boot that never got as far as creating it.
        for (game::EventType t : {game::EventType::OnCatDecChange, game::EventType::OnBaitNumChange})
            if (game::Main::evtMgr()) game::Main::evtMgr()->Off(t, kListenKey);
        MainSceneTest::TearDown();
    }
    // Returns null when the page never showed: the failed EXPECT doesn't stop the test, so callers
    // must assert on the result before using it.
    game::PageToolBox* Open() {
        Click(*hud->btnToolbox);
        EXPECT_TRUE(RunUntil([this] { return OpenPage(paths().PageToolBox) != nullptr; }, 5.0)) << LogTail();
        RunSeconds(0.2);
        engine::GameObject* page = OpenPage(paths().PageToolBox);
        return page ? page->GetComponent<game::PageToolBox>() : nullptr;
    }
    // A row's "earnings" child is active only while that row's item is the one in use or worn.
    static bool Marked(Transform* row) { return row->Find("earnings")->gameObject()->activeSelf(); }
    static std::string Name(const std::string& key) { return game::ScreenTexts::Translate(key); }
    // Turns the mouse wheel over the list until the row's middle lies well inside it.
    void ScrollTo(Transform* row, Transform* mask) {
        const engine::Vector2 over = ScreenMiddle(*mask->gameObject()->GetComponent<engine::Image>());
        // Measures the vertical screen distance between the middles of row and mask, anew at each
        // call because the row moves with the list.
        auto gap = [&] { return std::fabs(ScreenMiddle(*row->gameObject()->GetComponent<engine::Image>()).y - over.y); };
        float wheel = -1;
        // At most 60 wheel steps, so a list that won't move ends in the failure below and not in
        // an endless loop.
        for (int i = 0; i < 60 && gap() > 200; ++i) {
            const float before = gap();
            engine::Input::Inject(engine::InputEvent::MouseMove(over));
            engine::Input::Inject(engine::InputEvent::Wheel({0, wheel}));
            engine::Engine::Step();
            // The starting direction is a guess: if a step takes the gap from, say, 500 to 520,
            // the wheel is reversed for the next one.
            if (gap() > before) wheel = -wheel;
        }
        EXPECT_LE(gap(), 200) << "the row could not be scrolled into view";
    }
    // Counts from SetUp on and is never reset, so later expectations in a test include the earlier
    // sends.
    int Sent(game::EventType t) const { return static_cast<int>(std::count(sent.begin(), sent.end(), t)); }

    game::HUD* hud = nullptr;
    std::vector<game::EventType> sent;
};

TEST_F(ToolBox, GearTabListsUsableBaitsFirstAndPicksTheBaitTheCatFishesWith) {
    game::PageToolBox* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->curSelectBtn.get(), page->btnBait.get()) << "opens on the gear tab";
    EXPECT_FALSE(page->btnBait->interactable());
    EXPECT_TRUE(page->gearContent->activeSelf());
    std::vector<Transform*> baits = Rows(page->gearContent->transform()->Find("mask/Content/Layout1"));
    struct Row {
        std::string name, count;
        bool usable, marked;
    };
    // The free bait comes first, marked and without a count, since the save has it in use; 3006
    // comes last as the only unusable one.
    const std::vector<Row> want = {{Name("L_3001"), "<hidden>", true, true},
                                   {Name("L_3002"), "4", true, false},
                                   {Name("L_3003"), "5", true, false},
                                   {Name("L_3006"), "2", false, false}};
    ASSERT_EQ(baits.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(TextOf(baits[i], "name"), want[i].name);
        EXPECT_EQ(TextOf(baits[i], "count"), want[i].count);
        EXPECT_EQ(baits[i]->gameObject()->GetComponent<engine::Button>()->interactable(), want[i].usable);
        EXPECT_EQ(Marked(baits[i]), want[i].marked);
    }
    // The bait that cannot be used at this spot takes no click.
    Click(*baits[3]->gameObject()->GetComponent<engine::Button>());
    // Checked before any valid pick, while an unchanged bait and a count of zero still prove that
    // the click did nothing.
    EXPECT_EQ(model().playerModel.baitId, game::Consts::FREE_BAIT);
    EXPECT_EQ(Sent(game::EventType::OnBaitNumChange), 0);

    Click(*baits[2]->gameObject()->GetComponent<engine::Button>());
    EXPECT_EQ(model().playerModel.baitId, 3003);
    EXPECT_GE(Sent(game::EventType::OnBaitNumChange), 1);
    EXPECT_EQ(hud->baitText->GetText(), "5") << "the HUD shows the bait now in use";
    // The rows are fetched again so that the marks are read from the list as it stands after the
    // pick.
    baits = Rows(page->gearContent->transform()->Find("mask/Content/Layout1"));
    EXPECT_TRUE(Marked(baits[2]));
    EXPECT_FALSE(Marked(baits[0]));
    Screenshot("toolbox_gear");
}

TEST_F(ToolBox, ChumIsUsedThroughTheUseItemPopupAndPropsWithoutUseDoNothing) {
    game::PageToolBox* page = Open();
    ASSERT_NE(page, nullptr);
    Transform* chumGroup = page->gearContent->transform()->Find("mask/Content/Layout2");
    std::vector<Transform*> chum = Rows(chumGroup);
    ASSERT_EQ(chum.size(), 1u);
    EXPECT_EQ(TextOf(chum[0], "count"), "2");
    const std::string before = hud->remainSpinkle->GetText();

    Click(*chum[0]->gameObject()->GetComponent<engine::Button>());
    ASSERT_TRUE(RunUntil([this] { return OpenPage(paths().PageUseItem) != nullptr; }, 5.0));
    auto* use = OpenPage(paths().PageUseItem)->GetComponent<game::PageUseItem>();
    // The maximum is the held amount, 2, while the popup starts at 1; btnMax therefore selects the
    // whole stack, and confirming must empty it.
    EXPECT_EQ(use->maxNum, 2);
    EXPECT_EQ(use->num->GetText(), "1");
    ASSERT_TRUE(ClickInPage(paths().PageUseItem, "btnMax"));
    EXPECT_EQ(use->num->GetText(), "2");
    ASSERT_TRUE(ClickInPage(paths().PageUseItem, "btnConfirm"));
    RunSeconds(0.5);
    EXPECT_EQ(OpenPage(paths().PageUseItem), nullptr) << "confirm closes the popup";
    // A used-up prop loses its entry altogether; it isn't kept with a count of 0.
    EXPECT_EQ(model().backPackModel.propHold.find(6051), nullptr);
    EXPECT_TRUE(Rows(chumGroup).empty()) << "the used-up chum's row drops";
    // Compared as numbers, because as text "10" would sort below "9".
    EXPECT_GT(std::stoi(hud->remainSpinkle->GetText()), std::stoi(before)) << "the HUD's chum charges rose";

    // The props tab: 6008 is listed but a click opens nothing.
    Click(*page->btnProp);
    RunSeconds(0.3);
    EXPECT_FALSE(page->gearContent->activeSelf());
    ASSERT_EQ(page->propSvl->datas.size(), 1u);
    // The data list and the row objects are separate, so a row must exist before begin() is
    // dereferenced.
    ASSERT_FALSE(page->propSvl->itemDic.empty());
    Transform* prop = page->propSvl->itemDic.begin()->second->transform();
    EXPECT_EQ(TextOf(prop, "name"), Name("L_6008"));
    EXPECT_EQ(TextOf(prop, "count"), "<hidden>") << "not stackable";
    Click(*prop->gameObject()->GetComponent<engine::Button>());
    // Gives a wrongly opened popup time to appear before its absence is checked.
    RunSeconds(0.3);
    EXPECT_EQ(OpenPage(paths().PageUseItem), nullptr);
}

TEST_F(ToolBox, UseItemSliderSnapsToWholeCounts) {
    ASSERT_NE(Open(), nullptr);
    // Stocked straight in the model after the page is open; the popup is then opened directly with
    // the item's config row, not through a chum row.
    model().backPackModel.propHold.set(6052, 5);
    auto row = game::ModelConfig::Item(6052);
    game::Main::popMgr()->OpenPopup(paths().PageUseItem, game::ObjArray{row});
    ASSERT_TRUE(RunUntil([this] { return OpenPage(paths().PageUseItem) != nullptr; }, 5.0));
    auto* use = OpenPage(paths().PageUseItem)->GetComponent<game::PageUseItem>();
    struct Case {
        float value;
        int count;
        float snapped;
    };
    // Five items leave four steps of 0.25 between counts 1 and 5. A value of 0.3 is 1.2 steps,
    // which rounds to one step: count 2, with the slider pulled back to 0.25.
    for (const Case& c : {Case{0.f, 1, 0.f}, Case{0.25f, 2, 0.25f}, Case{0.3f, 2, 0.25f}, Case{0.5f, 3, 0.5f},
                          Case{0.75f, 4, 0.75f}, Case{1.f, 5, 1.f}}) {
        SCOPED_TRACE(c.value);
        use->slider->SetValue(c.value);
        EXPECT_EQ(use->curNum, c.count);
        EXPECT_EQ(use->num->GetText(), std::to_string(c.count));
        EXPECT_FLOAT_EQ(use->slider->value(), c.snapped);
    }
    // The last case left the count at 5, so reaching 1 shows that the button works.
    ASSERT_TRUE(ClickInPage(paths().PageUseItem, "btnMin"));
    EXPECT_EQ(use->curNum, 1);
}

TEST_F(ToolBox, DecorationsDressTheCatOnceAndTheWornOneSendsNothing) {
    game::PageToolBox* page = Open();
    ASSERT_NE(page, nullptr);
    Click(*page->btnDec);
    RunSeconds(0.2);
    ASSERT_TRUE(page->decContent->activeSelf());
    Transform* content = page->decContent->transform()->Find("mask/Content");
    EXPECT_EQ(content->Find("title5")->gameObject()->GetComponent<engine::Text>()->GetText(), Name("L_990606"));
    std::vector<Transform*> hats = Rows(content->Find("Layout5"), true);
    ASSERT_EQ(hats.size(), 10u) << "all ten hats are offered";
    EXPECT_TRUE(Marked(hats[0])) << "7150 is worn when none was chosen";

    Transform* mask = page->decContent->transform()->Find("mask");
    // The click lands at a screen position, so the row has to be brought into the visible part of
    // the list first.
    ScrollTo(hats[2], mask);
    Click(*hats[2]->gameObject()->GetComponent<engine::Button>());
    // The hats run on from 7150 at index 0, which makes index 2 hat 7152.
    EXPECT_EQ(model().backPackModel.curCatDec->catDecHat(), 7152);
    EXPECT_EQ(Sent(game::EventType::OnCatDecChange), 1);
    hats = Rows(content->Find("Layout5"), true);
    EXPECT_TRUE(Marked(hats[2]));
    EXPECT_FALSE(Marked(hats[0]));
    Click(*hats[2]->gameObject()->GetComponent<engine::Button>());
    EXPECT_EQ(Sent(game::EventType::OnCatDecChange), 1) << "the worn hat again sends nothing";

    // A basket decoration: the none entry is worn, then 7001 goes on the cat's basket.
    std::vector<Transform*> baskets = Rows(content->Find("Layout4"), true);
    ASSERT_EQ(baskets.size(), 2u);
    EXPECT_TRUE(Marked(baskets[0]));
    ScrollTo(baskets[1], mask);
    Click(*baskets[1]->gameObject()->GetComponent<engine::Button>());
    EXPECT_EQ(model().backPackModel.curCatDec->catDecBasket, 7001);
    // One send from the hat plus one from the basket; the repeated click on the worn hat added
    // none.
    EXPECT_EQ(Sent(game::EventType::OnCatDecChange), 2);
    ASSERT_NE(game::CatAnimatorCtrl::Instance, nullptr);
    // The decoration's id is part of its sprite name, so finding "7001" there shows that the
    // change reached the cat and not just the model.
    EXPECT_NE(game::CatAnimatorCtrl::Instance->decBasket->sprite().find("7001"), std::string::npos)
        << "the cat wears it: " << game::CatAnimatorCtrl::Instance->decBasket->sprite();
    Screenshot("toolbox_decorations");
}

}  // namespace
