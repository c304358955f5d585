// The upgrades page in the running main scene, opened by the HUD's upgrade button
// and the camp's bench, worked by pointer clicks.
#include "framework/config/Consts.h"
#include "screens/pages/PageUpgrade.h"
#include "screens/widgets/WidgetColours.h"
#include "tests/app/PictureChecks.h"
#include "tests/screens/pages/TankPagesKit.h"

namespace {
using game::PageUpgrade;

// Rows are addressed by child order: 0 distance, 1 strength, 2 size, 3 tank, the same order as the
// level pointers in the table test.
engine::Transform* RowNode(PageUpgrade& page, int i) { return page.levelUpContent->GetChild(i); }
template <class T>
T* In(engine::Transform* row, const char* path) {
    // A missing path gives null here, but Text and Active dereference what they find, so those
    // need a path that exists.
    engine::Transform* t = row->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
std::string Text(engine::Transform* row, const char* path) { return In<engine::Text>(row, path)->GetText(); }
bool Active(engine::Transform* row, const char* path) { return row->Find(path)->gameObject()->activeSelf(); }
std::string PictureOf(engine::Transform* row) {
    auto* image = In<engine::Image>(row, "Image");
    return image && image->sprite ? image->sprite->address : std::string();
}
// Colours are compared for exact equality, so pass the very colour the page paints with.
int FilledPips(engine::Transform* row, engine::Color filled) {
    engine::Transform* pips = row->Find("SecondaryLv");
    int n = 0;
    for (int i = 0; i < pips->childCount(); ++i) n += pips->GetChild(i)->gameObject()->GetComponent<engine::Image>()->color == filled;
    return n;
}

// Starting is left to the tests because one of them has to set its save edit before the game
// loads.
class UpgradePageTest : public TankPagesTest {
protected:
    // Each test sets its save, then starts.
    UpgradePageTest() { autoStart = false; }
    PageUpgrade* OpenByHud() {
        Click(*Hud().btnUpgrade);
        RunUntil([&] { return OpenPage(paths().PageUpgrade) != nullptr; }, 5.0);
        RunSeconds(0.5);  // the pictures arrive
        return PageOf<PageUpgrade>(OpenPage(paths().PageUpgrade));
    }
    // Waiting until the page is gone matters in the table loop: otherwise the next opening could
    // find the old page and its old rows.
    void Close() {
        EXPECT_TRUE(ClickInPage(paths().PageUpgrade, "BtnClose"));
        RunUntil([&] { return OpenPage(paths().PageUpgrade) == nullptr; }, 3.0);
    }
};

TEST_F(UpgradePageTest, RowsShowLevelsPipsExtrasPicturesAndMaxOverTheSteps) {
    StartGame();
    struct Case {
        int child, id;
        std::string level;
        int filled;           // pips in the filled colour (-1: the pip row is hidden)
        std::string extra;    // empty: hidden
        std::string picture;  // number of the picture
        bool max;
    };
    // In the first three rows five steps make a level: 40104 is level 1 with 4 pips, 40105 is
    // level 2 with none. From 40225 on the level stays 5 and the extra counts up, so 40426 gives
    // +2 and 40429 gives +5, the maximum. The tank goes up one level per id from 40500, and its
    // picture changes every second level: level 18 uses 40509, levels 19 and 20 use 40510.
    const Case cases[] = {
        {0, 40104, "1", 4, "", "40101", false},  {0, 40105, "2", 0, "", "40102", false},
        {1, 40224, "5", 4, "", "40205", false},  {1, 40225, "5", -1, "+1", "40205", false},
        {2, 40426, "5", -1, "+2", "40405", false}, {2, 40429, "5", -1, "+5", "40405", true},
        {3, 40599, "0", 0, "", "40500", false},  {3, 40500, "1", 0, "", "40501", false},
        {3, 40517, "18", 0, "", "40509", false}, {3, 40518, "19", 0, "", "40510", false},
        {3, 40519, "20", 0, "", "40510", true},
    };
    game::PlayerModel& player = model().playerModel;
    // Ample gold means that a click at the maximum is refused because of the level and not for
    // lack of money.
    model().backPackModel.AddCoin(100000, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The index must match the row order on the page. Levels set by earlier cases stay in
        // place, which does no harm because each case reads just its own row.
        int* level[] = {&player.distanceLevel, &player.strengthLevel, &player.sizeLevel, &player.tankLevel};
        *level[c.child] = c.id;
        // The page is opened anew for each case, after the level is written, so its rows are built
        // from the changed model.
        PageUpgrade* page = OpenByHud();
        ASSERT_NE(page, nullptr) << LogTail();
        engine::Transform* row = RowNode(*page, c.child);
        EXPECT_EQ(Text(row, "level"), c.level);
        EXPECT_EQ(Active(row, "SecondaryLv"), c.filled >= 0);
        if (c.filled >= 0) EXPECT_EQ(FilledPips(row, page->secLvColor), c.filled);
        // Before the tank is bought its pip row stays active but the five pips are fully
        // transparent, so it takes the space and shows nothing.
        if (c.id == 40599)
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(row->Find("SecondaryLv")->GetChild(i)->gameObject()->GetComponent<engine::Image>()->color.a, 0.f);
        EXPECT_EQ(Active(row, "extra"), !c.extra.empty());
        if (!c.extra.empty()) EXPECT_EQ(Text(row, "extra"), c.extra);
        EXPECT_EQ(PictureOf(row), "Assets/Images/UI/Pages/Upgrade_" + c.picture + ".png");
        EXPECT_EQ(Active(row, "price/icon"), !c.max);
        EXPECT_EQ(Text(row, "price/price") == "MAX", c.max);
        if (c.max) {
            // A click at the maximum takes nothing and changes nothing.
            const int gold = model().backPackModel.goldCoin();
            Click(*row->gameObject()->GetComponent<engine::Button>());
            EXPECT_EQ(model().backPackModel.goldCoin(), gold);
            EXPECT_EQ(*level[c.child], c.id);
            EXPECT_TRUE(Logged("已经达到满级了！！！"));
        }
        Close();
    }
}

TEST_F(UpgradePageTest, BuyingTheTankAtTheBenchTakesTheGoldThenUnlocksTheTankOnce) {
    // The gold equals the price exactly, which tests the boundary of what can be paid and leaves 0
    // afterwards. Level 40599 is the state before the tank is bought.
    EditSave = [](game::Model& m) {
        m.backPackModel.AddCoin(1500, false);
        m.playerModel.tankLevel = 40599;
    };
    StartGame();
    // Checked before the purchase, so that the button's appearance at the end can be put down to
    // the unlock.
    EXPECT_FALSE(Hud().btnFishTank->gameObject()->activeInHierarchy());
    EnterCamp();
    auto* page = PageOf<PageUpgrade>(OpenFromCamp("upgrade", paths().PageUpgrade));
    ASSERT_NE(page, nullptr) << LogTail();
    RunSeconds(0.5);
    engine::Transform* tank = RowNode(*page, 3);
    EXPECT_EQ(Text(tank, "price/price"), "1500");
    EXPECT_EQ(In<engine::Text>(tank, "price/price")->color, page->priceColor) << "gold equal to the cost can pay";
    const engine::Capture shot = Screenshot("upgrade_page");
    // The wooden page with its four paper cards over the camp.
    double share = 0;
    const shots::Rgb paper = shots::Dominant(shot, {100, 150, 1180, 600}, &share);
    EXPECT_GT(paper.r, 150) << shots::ToString(paper);
    EXPECT_GT(shots::Colours(shot), 40);

    Record({game::EventType::OnMoneyChange, game::EventType::OnUnlockTank});
    Click(*tank->gameObject()->GetComponent<engine::Button>());
    EXPECT_EQ(model().backPackModel.goldCoin(), 0);
    EXPECT_EQ(model().playerModel.tankLevel, 40500);
    // Both events must have been sent within the click, as no wait comes between. The count is
    // asserted because two entries are indexed next.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].type, game::EventType::OnMoneyChange) << "the gold goes first";
    EXPECT_EQ(heard[1].type, game::EventType::OnUnlockTank);
    EXPECT_EQ(Text(tank, "level"), "1");
    // Level 40500 has no filled pips, so all five must have gone from transparent to white.
    EXPECT_EQ(FilledPips(tank, engine::Color::white()), 5) << "the pips show again, white";
    // Level and pips change with the click, but the picture is swapped during the clip and needs
    // this second.
    RunSeconds(1.0);
    EXPECT_EQ(PictureOf(tank), "Assets/Images/UI/Pages/Upgrade_40501.png") << "swapped by the level-up clip";
    EXPECT_TRUE(Hud().btnFishTank->gameObject()->activeInHierarchy());
    // Row 0 was not clicked, so its red price shows that a purchase refreshes the other rows too.
    EXPECT_EQ(In<engine::Text>(RowNode(*page, 0), "price/price")->color,
              game::WidgetColours::Of(game::Consts::Instance()->RED_TEXT_COLOR))
        << "with no gold left every price is red";

    // Without gold a further click does nothing.
    Click(*tank->gameObject()->GetComponent<engine::Button>());
    EXPECT_EQ(model().playerModel.tankLevel, 40500);
    // The record has run since before the purchase, so a count of 1 covers both clicks.
    EXPECT_EQ(Heard(game::EventType::OnUnlockTank), 1);
}

}  // namespace
