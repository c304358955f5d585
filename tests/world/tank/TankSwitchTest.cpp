// Tank switching, the names and the income label, the swimmers of the shown tank,
// fish moved in and out by the tank-fish page, and gifts paid once.
#include "tests/world/tank/TankTestKit.h"

using namespace game;
using namespace game::testing;

namespace {
// Tests fill the fish lists of the income tank (index 0) and the display tanks (index 1 upwards),
// open the popup, and then switch tanks or send the events of the tank-fish page. They compare the
// swimmers, labels and coins with the model. The events do not edit the lists, so a test changes a
// list itself, in the order the page would.
class TankSwitchTest : public TankTest {
protected:
    // The payload order, fish first and then tank index, is what the popup's handlers expect.
    static void Send(EventType type, const FishInfoPtr& fish, int tankIndex) {
        Main::evtMgr()->Send(type, ObjArray{fish, tankIndex});
    }
};
}  // namespace

TEST_F(TankSwitchTest, SwitchButtonsCycleThroughTheTanks) {
    struct Case {
        int displayTanks;
        int from;
        bool right;
        int to;
    };
    const Case cases[] = {
        {0, 0, false, 0}, {0, 0, true, 0}, {2, 0, false, 2}, {2, 2, true, 0},
        {2, 0, true, 1},  {2, 1, true, 2}, {2, 1, false, 0},
    };
    for (const Case& c : cases) {
        // The cases share one model, so display tanks left from the previous case would change
        // where the buttons wrap. With 2 display tanks there are 3 places: left from 0 gives 2,
        // and right from 2 gives 0.
        backPack().appreciateTanks.clear();
        for (int i = 0; i < c.displayTanks; ++i) AddDisplayTank();
        Tank* tank = OpenTank();
        tank->OnChangeTank(c.from);
        (c.right ? tank->switchR : tank->switchL)->Press();
        EXPECT_EQ(tank->selectedTankIndex(), c.to) << c.displayTanks << " tanks, from " << c.from;
        // The shared record pointer must move along with the index, since other code reads the
        // shown tank through it.
        EXPECT_EQ(Tank::fishTankInfo, Tank::GetFishTankInfoByIndex(c.to));
        CloseTank(tank);
    }
}

TEST_F(TankSwitchTest, NamesAndTheIncomeLabel) {
    for (int i = 0; i < 3; ++i) AddDisplayTank();
    Tank* tank = OpenTank();
    EXPECT_EQ(NameText(tank), "收益鱼缸");
    EXPECT_TRUE(IncomeLabel(tank)->activeSelf());
    EXPECT_EQ(IncomeText(tank), "0 / h") << "an empty income tank";

    // Five fish of one kind (a 10 % bonus) worth 2469 coins an hour each: 12345.
    for (int i = 0; i < 5; ++i) backPack().incomeTank->fishInfos.push_back(Record(19901, 0.8f, true));
    // The fish were pushed in without an event, so the label has to be recomputed by hand. 12345 *
    // 1.1 = 13579.5 shows as 13580.
    tank->ShowTankIncome();
    EXPECT_EQ(IncomeText(tank), "13580 / h");

    tank->OnChangeTank(3);
    EXPECT_EQ(NameText(tank), "观赏鱼缸3");
    EXPECT_FALSE(IncomeLabel(tank)->activeSelf());
    tank->OnChangeTank(0);
    EXPECT_TRUE(IncomeLabel(tank)->activeSelf());
}

TEST_F(TankSwitchTest, EachTankShowsItsOwnSwimmers) {
    FishTankInfoPtr display = AddDisplayTank();
    backPack().incomeTank->fishInfos = {Record(10001), Record(10002)};
    display->fishInfos = {Record(10002), Record(10002), Record(10004)};
    Tank* tank = OpenTank();
    ASSERT_EQ(Swimmers(tank).size(), 2u);
    EXPECT_EQ(Swimmers(tank)[0]->fishInfo, backPack().incomeTank->fishInfos[0]);

    tank->OnChangeTank(1);
    std::vector<Fish*> shown = Swimmers(tank);
    ASSERT_EQ(shown.size(), 3u);
    // Compares record pointers, because two of these fish have the same id and ids could not tell
    // them apart.
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i]->fishInfo, display->fishInfos[i]);
    // 2 from the income tank plus 3 from the display tank: switching does not take the earlier
    // swimmers out of this static list.
    EXPECT_EQ(Tank::fishs.size(), 5u) << "every swimmer placed since the popup was shown";
}

TEST_F(TankSwitchTest, TheSwimmersOfTheTankShownWhenTheirTemplateArrives) {
    FishTankInfoPtr display = AddDisplayTank();
    backPack().incomeTank->fishInfos = {Record(10001)};
    display->fishInfos = {Record(10002), Record(10002)};
    // The swimmers must be built from the tank shown on arrival. Using the tank shown at the
    // request would give one swimmer instead of two.
    Tank* tank = OpenTankWith([](Tank* t) { t->OnChangeTank(1); });
    ASSERT_EQ(Swimmers(tank).size(), 2u);
    EXPECT_EQ(Swimmers(tank)[0]->fishInfo, display->fishInfos[0]);
}

TEST_F(TankSwitchTest, FishMovedInAndOutOfTheShownTank) {
    FishTankInfoPtr display1 = AddDisplayTank();
    FishTankInfoPtr display2 = AddDisplayTank();
    Tank* tank = OpenTank();
    tank->OnChangeTank(1);

    FishInfoPtr moved = Record(10001);
    display2->fishInfos.push_back(moved);
    // The index in the event decides, not the fish: 2 differs from the shown 1, so no swimmer is
    // added.
    Send(EventType::OnPutFishIntoTank, moved, 2);
    EXPECT_TRUE(Swimmers(tank).empty()) << "display tank 2 is not shown";

    tank->OnChangeTank(0);
    FishInfoPtr income = Record(19901, 0.8f, true);
    backPack().incomeTank->fishInfos.push_back(income);
    Send(EventType::OnPutFishIntoTank, income, 0);
    ASSERT_EQ(Swimmers(tank).size(), 1u);
    // A single fish earns its plain 2469, without the bonus that five of a kind get.
    EXPECT_EQ(IncomeText(tank), "2469 / h");

    // The page sends the removal first and takes the record out of the list right after.
    Send(EventType::OnRemoveFishInTank, income, 0);
    backPack().incomeTank->fishInfos.clear();
    Frames(1);
    EXPECT_TRUE(Swimmers(tank).empty());
    EXPECT_EQ(IncomeText(tank), "0 / h") << "the label follows the list once the record is gone";
}

TEST_F(TankSwitchTest, RemovingFindsTheSwimmerOfTheRecordEvenAfterAFrontSwimmerMoved) {
    FishInfoPtr front = Record(10003), swimmerA = Record(10001), swimmerB = Record(10002);
    backPack().incomeTank->fishInfos = {front, swimmerA, swimmerB};
    Tank* tank = OpenTank();
    Frames(3);  // the type-2 swimmer has moved itself to the last place
    ASSERT_EQ(Swimmers(tank).back()->fishInfo, front);

    // The records are in the order front, A, B but the swimmers are now A, B, front. Removing by
    // list position would take place 2, the front fish, so the swimmer has to be found by its
    // record.
    Send(EventType::OnRemoveFishInTank, swimmerB, 0);
    std::vector<Fish*> left = Swimmers(tank);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0]->fishInfo, swimmerA);
    EXPECT_EQ(left[1]->fishInfo, front);

    // Has the same id as swimmerA but is a different object, so a match by id would wrongly remove
    // swimmerA.
    Send(EventType::OnRemoveFishInTank, Record(10001), 0);  // a record that is not in the tank
    Send(EventType::OnRemoveFishInTank, swimmerB, 0);      // one already taken out
    EXPECT_EQ(Swimmers(tank).size(), 2u);
}

TEST_F(TankSwitchTest, ARemovalBeforeTheSwimmersArrivedTakesNoOtherFish) {
    FishInfoPtr early = Record(10001), other = Record(10002);
    backPack().incomeTank->fishInfos = {other};
    // Capturing by reference is sound here, because the hook runs before OpenTankWith returns.
    Tank* tank = OpenTankWith([&](Tank*) {
        backPack().incomeTank->fishInfos.push_back(early);
        Send(EventType::OnPutFishIntoTank, early, 0);  // no swimmer pool yet: no swimmer
        Send(EventType::OnRemoveFishInTank, early, 0);
        backPack().incomeTank->fishInfos.pop_back();
    });
    // The early removal had no swimmer to match. It must neither fall on the first one built later
    // nor leave the early fish behind.
    ASSERT_EQ(Swimmers(tank).size(), 1u);
    EXPECT_EQ(Swimmers(tank)[0]->fishInfo, other);
}

TEST_F(TankSwitchTest, GiftsArePaidOnceOnTouchSwitchOrClose) {
    AddDisplayTank();
    Tank* tank = OpenTank();
    FishGift* touched = DropGift(tank, 7, {-400, 0});
    DropGift(tank, 3, {200, 0});
    DropGift(tank, 15, {400, 0});
    ASSERT_NE(touched, nullptr);
    Frames(1);

    MoveTo(ScreenOf(tank, {-400, 0}));  // touching a gift collects it
    EXPECT_EQ(backPack().goldCoin(), 7);
    EXPECT_TRUE(touched->recycling);

    // Pays 3 + 15 on top of the 7 already paid. The touched gift is still recycling at this point
    // and must be skipped, or the total would be 32.
    tank->OnChangeTank(1);
    EXPECT_EQ(backPack().goldCoin(), 25) << "the two untouched gifts";
    Frames(60);
    EXPECT_EQ(backPack().goldCoin(), 25) << "the touched gift pays nothing more";
    EXPECT_EQ(Gifts(tank), 0);

    // Dropped in the middle, away from the pointer resting at x -400, so that closing is what pays
    // it.
    DropGift(tank, 4);
    CloseTank(tank);
    EXPECT_EQ(backPack().goldCoin(), 29) << "closing pays what is left";
}

TEST_F(TankSwitchTest, TheTankGuideOpensUntilItIsDone) {
    // The base set-up marks guide 9804 as done, so the list is emptied to let it open.
    Main::model()->guideModel.completedGuides.clear();
    Tank* tank = OpenTank();
    ASSERT_EQ(RecordingPage::lastData.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(RecordingPage::lastData[0]), 9804);
    CloseTank(tank);

    RecordingPage::lastData.clear();
    // The recording page only keeps its data, so the test ends the guide itself by dropping the
    // flag and listing 9804 as done.
    Main::popMgr()->isInGuide = false;
    Main::model()->guideModel.completedGuides = {9804};
    OpenTank();
    EXPECT_TRUE(RecordingPage::lastData.empty());
}

TEST_F(TankSwitchTest, MaximizingHidesTheControlsUntilShrunk) {
    Tank* tank = OpenTank();
    engine::GameObject* controls = tank->transform()->Find("Controls")->gameObject();
    tank->btnMaximize->Press();
    Frames(1);
    // activeSelf reads an object's own flag, so the controls and the shrink button are checked
    // separately in both states.
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_TRUE(tank->btnShrink->gameObject()->activeSelf());
    tank->btnShrink->Press();
    Frames(1);
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_FALSE(tank->btnShrink->gameObject()->activeSelf());
}
