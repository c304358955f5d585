/*
 * Drives the travelling merchant model through its levels, dialogs and rewards against small fish
 * tables and a hand-filled catalogue. A rise needs both favour and completion percentages, so most
 * tests first write catches into the player's collection, then set favour and read the level.
 * Rewards take a second path: a check stores a pending reward, and the next manual dialog hands it
 * over and clears it. A pending special dialog blocks both paths until it is shown or cleared.
 * Tests that jump with SetLevel skip the steps of a real rise, so they set the dialog fields
 * themselves.
 */
#include "framework/model/BusinessmanInfo.h"

#include <set>

#include <gtest/gtest.h>

#include "tests/framework/model/ModelTestSupport.h"

namespace game {
namespace {

using testing::ModelTest;

class BusinessmanInfoTest : public ModelTest {
protected:
    void SetUp() override {
        // The base runs first because it loads the default tables; the fish table built below must
        // replace that default, not be replaced by it.
        ModelTest::SetUp();
        std::string fish = "[";
        // Twelve ordinary fish, 1001 to 1012, on spot 2001 give the percentages in the tests their
        // fixed base; the comma is left out only before the first.
        for (int i = 0; i < 12; ++i) {
            fish += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(1001 + i) + R"(, "spot": 2001})";
        }
        fish += R"(, {"id": 2001, "spot": 2002}, {"id": 13001, "spot": 2001}, {"id": 17001}, {"id": 17002},
                   {"id": 17003, "hidden": 1}])";
        SetTable("Fg_fish", fish);
        // Built after the table swap. Row 80100 splits into id 801 and level 0, the last two
        // digits being the level.
        merchant = std::make_shared<BusinessmanInfo>(80100);
    }
    // `count` fish of spot 2001 caught with `goals` goals each.
    void Catch(int count, int goals) {
        // Setting a key again replaces its entry, so a later call with more fish or goals upgrades
        // the earlier catches.
        for (int i = 0; i < count; ++i) player().collection.set(1001 + i, Entry(goals));
    }

    BusinessmanInfoPtr merchant;
};

TEST_F(BusinessmanInfoTest, ANewMerchantStartsAtLevelZeroWithItsDialogsAlreadyUsed) {
    EXPECT_EQ(merchant->id, 801);
    EXPECT_EQ(merchant->level(), 0);
    EXPECT_EQ(merchant->name, std::optional<std::string>("L801"));
    EXPECT_EQ(merchant->usedDialog, std::vector<int>{900});
    EXPECT_TRUE(merchant->notUsedDialog.empty());
    EXPECT_TRUE(merchant->canDialog);
    EXPECT_TRUE(merchant->specialDialogFinished);
    EXPECT_EQ(merchant->condition(), 100);
    EXPECT_EQ(merchant->uniqueDialog(), (std::vector<int>{950, 951}));
    BusinessmanInfo reading;
    EXPECT_EQ(reading.condition(), 999999);
}

TEST_F(BusinessmanInfoTest, FavourAloneDoesNotPassTheCompletionGates) {
    // Favour is set, not added, so this large value is gone when 99 is set below.
    merchant->SetFavorabilityLevel(100000);
    EXPECT_EQ(merchant->level(), 0);
    // 9 of 36 fish without goals: 25 % of spot 2001, 5 % overall.
    Catch(9, 0);
    merchant->SetFavorabilityLevel(99);
    EXPECT_EQ(merchant->level(), 0);
    // Row 80100 asks for 100. Reaching it exactly is enough, and the rise spends it: 100 - 100
    // leaves 0.
    merchant->SetFavorabilityLevel(100);
    EXPECT_EQ(merchant->level(), 1);
    EXPECT_EQ(merchant->favorabilityLevel(), 0);
    EXPECT_EQ(EventTypes(), std::vector<EventType>{EventType::OnBusinussManUpgrade});
    EXPECT_FALSE(merchant->specialDialogFinished);
}

TEST_F(BusinessmanInfoTest, EachPairOfLevelsIsTiedToOneSpot) {
    // Level 1 needs 55 % of spot 2001 and 11 % overall; level 3 needs 55 % of spot 2002.
    Catch(9, 3);  // 50 % of spot 2001
    // The same nine fish gave 25 % without goals; three goals each double that to 50 %, still
    // under the 55 % gate although favour meets the 200 of row 80101.
    merchant->SetLevel(1);
    merchant->SetFavorabilityLevel(200);
    EXPECT_EQ(merchant->level(), 1);
    Catch(10, 3);  // 55.6 % of spot 2001, 11.1 % overall
    merchant->SetFavorabilityLevel(200);
    EXPECT_EQ(merchant->level(), 2);
    merchant->SetLevel(3);
    // With no special dialog left, the next favour change marks it finished even though the level
    // is held back by the empty spot 2002.
    merchant->specialDialog = 0;
    merchant->SetFavorabilityLevel(100000);
    EXPECT_EQ(merchant->level(), 3);
    EXPECT_TRUE(merchant->specialDialogFinished);
}

TEST_F(BusinessmanInfoTest, ASpecialDialogHoldsTheNextLevelUntilShown) {
    merchant->SetLevel(2);  // row 80102 has special dialog 990
    merchant->specialDialog = 990;
    merchant->specialDialogFinished = false;
    // True skips the favour and completion tests, as nothing is caught and no favour is set here;
    // only the unshown dialog stops the rise.
    merchant->Upgrade(true);
    EXPECT_EQ(merchant->level(), 2);
    bool unique = true;
    int reward = -1;
    EXPECT_EQ(merchant->GetCurDialog(DialogType::Manual, unique, reward), 990);
    EXPECT_FALSE(unique);
    EXPECT_EQ(reward, 0);
    EXPECT_EQ(CountOf(EventType::OnCloseBtnChat), 1u);
    merchant->Upgrade(true);
    EXPECT_FALSE(merchant->specialDialogFinished);
    EXPECT_EQ(merchant->level(), 3);
    // 901 and 902 are absent because SetLevel jumped over those levels; a real rise to level 3
    // adds 903.
    EXPECT_EQ(merchant->usedDialog, (std::vector<int>{900, 903}));
}

TEST_F(BusinessmanInfoTest, AtTheTopLevelNothingUpgradesAndFavourKeepsGrowing) {
    merchant->SetLevel(10);
    EXPECT_TRUE(merchant->isFullLevel());
    merchant->Upgrade(true);
    merchant->SetFavorabilityLevel(123456789);
    EXPECT_EQ(merchant->level(), 10);
    EXPECT_EQ(merchant->favorabilityLevel(), 123456789);
    EXPECT_TRUE(events.empty());
}

TEST_F(BusinessmanInfoTest, DialogsByModeAndPendingReward) {
    bool unique = true;
    int reward = -1;
    std::set<int> automatic;
    // Twenty draws show that automatic mode stays within the everyday list and never yields the
    // unique dialogs 950 and 951.
    for (int i = 0; i < 20; ++i) automatic.insert(merchant->GetCurDialog(DialogType::Auto, unique, reward));
    EXPECT_EQ(automatic, std::set<int>{900});
    EXPECT_FALSE(unique);

    merchant->rewardToBeCollected = 2003;
    EXPECT_EQ(merchant->GetCurDialog(DialogType::Manual, unique, reward), 8010082);
    EXPECT_TRUE(unique);
    EXPECT_EQ(reward, 2003);
    EXPECT_EQ(merchant->gift, 7208);
    EXPECT_EQ(merchant->rewardToBeCollected, 0);
    merchant->rewardToBeCollected = 2000;
    EXPECT_EQ(merchant->GetCurDialog(DialogType::Manual, unique, reward), 8010083);
    EXPECT_EQ(merchant->gift, 7037);
    // One close event for each of the two manual reads; the twenty automatic ones sent none.
    EXPECT_EQ(CountOf(EventType::OnCloseBtnChat), 2u);

    int next = merchant->GetCurDialog(DialogType::Manual, unique, reward);
    EXPECT_TRUE(next == 950 || next == 951);
    EXPECT_TRUE(unique);
    EXPECT_EQ(reward, 0);

    BusinessmanInfo silent;
    EXPECT_EQ(silent.GetCurDialog(DialogType::Auto, unique, reward), 0);
    EXPECT_EQ(silent.GetCurDialog(DialogType::Manual, unique, reward), 0);
}

TEST_F(BusinessmanInfoTest, SpotRewardNeedsEveryCatalogueKeyOfTheSpotWithAllGoals) {
    Catch(3, 3);
    // A null entry is still a key of the spot, so it counts as an unfinished fish. Fish 1005 to
    // 1012 have no key and do not stand in the way.
    player().collection.set(1004, nullptr);  // revealed, not caught
    merchant->CheckReward(2001);
    EXPECT_EQ(merchant->rewardToBeCollected, 0);
    player().collection.set(1004, Entry(2));
    merchant->CheckReward(2001);
    EXPECT_EQ(merchant->rewardToBeCollected, 0);
    player().collection.set(1004, Entry(3));
    player().collection.set(13001, nullptr);  // miracle fish do not count
    player().collection.set(2001, Entry(0));  // nor fish of other spots
    merchant->CheckReward(2001);
    EXPECT_EQ(merchant->rewardToBeCollected, 2001);
    EXPECT_TRUE(merchant->rewardAlreadyCheck.contains(2001));
    EXPECT_EQ(EventTypes(), std::vector<EventType>{EventType::OnBusinussManUpgrade});

    // Granted once; another reward waits while this one is pending.
    bool unique;
    int reward;
    // Reading the dialog empties the pending slot, so the zero after the next check comes from the
    // record of rewards already given.
    merchant->GetCurDialog(DialogType::Manual, unique, reward);
    merchant->CheckReward(2001);
    EXPECT_EQ(merchant->rewardToBeCollected, 0);
}

TEST_F(BusinessmanInfoTest, TreasureRewardNeedsEveryShownTreasure) {
    player().collection.set(17001, nullptr);
    merchant->CheckReward(2000);
    EXPECT_EQ(merchant->rewardToBeCollected, 0);
    // Keys alone decide here: 17001 is only revealed and 17002 has no goals. Hidden 17003 is not
    // required.
    player().collection.set(17002, Entry(0));
    merchant->specialDialog = 77;  // a pending special dialog comes first
    merchant->CheckReward(2000);
    EXPECT_EQ(merchant->rewardToBeCollected, 0);
    merchant->specialDialog = 0;
    // The blocked check above did not mark the reward as given, so the same call succeeds once the
    // dialog is gone.
    merchant->CheckReward(2000);
    EXPECT_EQ(merchant->rewardToBeCollected, 2000);
}

}  // namespace
}  // namespace game
