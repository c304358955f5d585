// The tank transfer page in the running main scene, opened by the tank popup's
// fish-tank button, worked by pointer clicks.
#include "framework/model/ModelConfig.h"
#include "screens/pages/PageFishTank.h"
#include "screens/widgets/FishRowBinder.h"
#include "tests/app/PictureChecks.h"
#include "tests/screens/pages/TankPagesKit.h"

namespace {
using game::EventType;
using game::FishInfoPtr;
using game::PageFishTank;

// The fish table entry is dereferenced unchecked, so the id must exist there. Each call makes a
// separate object, which lets the test follow one fish by its pointer even if another has the same
// id.
FishInfoPtr Fish(int id, float weight) {
    auto f = std::make_shared<game::FishInfo>(*game::ModelConfig::Fish(id), weight, game::FishVersion::Normal);
    f->isNew = false;
    return f;
}

class FishTankPageTest : public TankPagesTest {
protected:
    // Three fish in a tank of four places leave exactly one free, so the first move fills the tank
    // and the next is refused. The basket holds five entries, of which the trash and 17001 get no
    // row. The weights all differ because rows are found by their weight text.
    FishTankPageTest() {
        EditSave = [](game::Model& m) {
            m.playerModel.tankLevel = 40500;  // the tank bought: four places
            m.backPackModel.incomeTank->fishInfos = {Fish(10101, 1.11f), Fish(10201, 1.22f), Fish(10003, 1.33f)};
            auto trash = std::make_shared<game::FishInfo>(true, 19901);
            m.backPackModel.fishBasket = {Fish(10005, 2.11f), trash, Fish(17001, 0.5f), Fish(10002, 2.22f),
                                          Fish(10104, 2.33f)};
        };
    }

    // Returns null when the tank does not open or its button cannot be clicked. The result of the
    // wait is not looked at, so the caller has to check the pointer before using the page.
    PageFishTank* OpenFromTank() {
        game::Tank* tank = OpenTankByHud();
        if (!tank) return nullptr;
        if (!ClickInPage(paths().Tank, "BtnFishTank")) return nullptr;
        RunUntil([&] { return OpenPage(paths().PagefishTank) != nullptr; }, 5.0);
        RunSeconds(0.5);  // the lists bind their rows
        return PageOf<PageFishTank>(OpenPage(paths().PagefishTank));
    }
    // The shown row of a fish in a pane's list (found by its weight).
    static engine::Button* RowOf(game::ScrollViewList& list, const game::FishInfo& fish) {
        engine::Transform* content = list.content.get();
        for (int i = 0; i < content->childCount(); ++i) {
            engine::Transform* row = content->GetChild(i);
            // Hidden children are passed over, so weight text left on one of them cannot match.
            if (!row->gameObject()->activeSelf()) continue;
            auto* weight = row->Find("weight")->gameObject()->GetComponent<engine::Text>();
            if (weight->GetText() == game::FishRowBinder::WeightText(fish.weight)) return row->gameObject()->GetComponent<engine::Button>();
        }
        return nullptr;
    }
    static int ShownRows(game::ScrollViewList& list) {
        int n = 0;
        // The active flag is added as 0 or 1, so hidden rows do not count.
        for (int i = 0; i < list.content->childCount(); ++i) n += list.content->GetChild(i)->gameObject()->activeSelf();
        return n;
    }
    // These are references to the live model lists: after each move the same index can mean
    // another fish. The test therefore copies the pointer of a fish before clicking its row.
    game::FishList& income() { return model().backPackModel.incomeTank->fishInfos; }
    game::FishList& basket() { return model().backPackModel.fishBasket; }
};

// The steps share one session and build on each other: the first move fills the tank, the refusal
// needs it full, and the stale row needs the place freed again.
TEST_F(FishTankPageTest, MovesSendTheirEventsInOrderAFullTankRefusesAndASoldFishStaysSold) {
    PageFishTank* page = OpenFromTank();
    ASSERT_NE(page, nullptr) << LogTail();
    EXPECT_EQ(page->leftIndex, 1);
    EXPECT_EQ(page->rightIndex, 0);
    EXPECT_EQ(page->leftTankTitle->GetText(), "Income Tank");
    EXPECT_EQ(page->rightTankTitle->GetText(), "Basket");
    EXPECT_TRUE(page->incomeInfo->activeSelf());
    EXPECT_EQ(page->tankNum->GetText(), "3/4");
    EXPECT_EQ(page->basketNum->GetText(), std::to_string(basket().size()) + "/10") << "trash and treasures count";
    EXPECT_EQ(ShownRows(*page->basketSvl), static_cast<int>(basket().size()) - 2) << "but are not listed";
    // Just the last four characters are compared, which leaves the amount itself open.
    EXPECT_EQ(page->earnings->GetText().substr(page->earnings->GetText().size() - 4), " / h");

    const engine::Capture shot = Screenshot("tank_transfer_page");
    double share = 0;
    const shots::Rgb paper = shots::Dominant(shot, {80, 170, 1200, 620}, &share);
    EXPECT_GT(paper.r, 150) << shots::ToString(paper);
    EXPECT_GT(shots::Colours(shot), 40);

    // Basket -> income tank.
    const size_t swimmers = game::Tank::fishs.size();
    const FishInfoPtr moved = basket()[0];
    Record({EventType::OnRemoveFishInTank, EventType::OnFishCountChange, EventType::OnPutFishIntoTank,
            EventType::OnHourlyEarningsChange});
    engine::Button* row = RowOf(*page->basketSvl, *moved);
    ASSERT_NE(row, nullptr);
    Click(*row);
    // This has to stop the test on a wrong count, because the loop below indexes four entries
    // without checking.
    ASSERT_EQ(heard.size(), 4u);
    const EventType order[] = {EventType::OnRemoveFishInTank, EventType::OnFishCountChange, EventType::OnPutFishIntoTank,
                               EventType::OnHourlyEarningsChange};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(heard[i].type, order[i]) << i;
    EXPECT_EQ(game::ArgOr<FishInfoPtr>(&heard[0].data, 0), moved);
    EXPECT_EQ(game::ArgOr<int>(&heard[0].data, 1), -1) << "from the basket";
    EXPECT_EQ(game::ArgOr<int>(&heard[2].data, 1), 0) << "into the income tank";
    EXPECT_EQ(income().back(), moved);
    EXPECT_EQ(std::count(basket().begin(), basket().end(), moved), 0);
    EXPECT_EQ(page->tankNum->GetText(), "4/4");
    EXPECT_EQ(page->tankNum->color, PageFishTank::kFullColor);
    // The swimmer may appear some frames after the model has changed, hence a wait and not a
    // direct comparison.
    EXPECT_TRUE(RunUntil([&] { return game::Tank::fishs.size() == swimmers + 1; }, 3.0)) << "the tank gains a swimmer";

    // A full tank refuses, with no event.
    heard.clear();
    // The record was emptied before this wait, so a late event from the first move would also fail
    // the check below.
    RunSeconds(0.3);
    // With its first fish gone the basket reads trash, 17001, 10002, 10104, so index 2 is the 2.22
    // fish, the first one that has a row.
    const FishInfoPtr refused = basket()[2];
    ASSERT_NE(RowOf(*page->basketSvl, *refused), nullptr);
    Click(*RowOf(*page->basketSvl, *refused));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(income().size(), 4u);
    EXPECT_EQ(std::count(basket().begin(), basket().end(), refused), 1);

    // Tank -> basket frees a place; then a fish sold from the basket behind the page
    // cannot be moved (its row is still shown: the page hears no event).
    Click(*RowOf(*page->tankSvl, *income()[0]));
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_EQ(income().size(), 3u);
    RunSeconds(0.3);
    // Emptied after the wait this time, so that nothing from the move back into the basket is
    // counted against the click on the stale row.
    heard.clear();
    const FishInfoPtr sold = basket()[2];
    // The row must be looked up while the fish is still in the basket; the click below then uses
    // this kept pointer.
    engine::Button* stale = RowOf(*page->basketSvl, *sold);
    ASSERT_NE(stale, nullptr);
    // Erasing straight from the list raises no event, which is what leaves the row on screen. The
    // fish was just read from this list, so the search finds it and the iterator is valid to
    // erase.
    basket().erase(std::find(basket().begin(), basket().end(), sold));
    Click(*stale);
    EXPECT_TRUE(heard.empty()) << "no move of a fish that is gone";
    EXPECT_EQ(std::count(income().begin(), income().end(), sold), 0) << "a sold fish does not come back";
    EXPECT_EQ(income().size(), 3u);
}

}  // namespace
