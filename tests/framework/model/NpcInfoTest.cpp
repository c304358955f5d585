/*
 * Follows one friend, NPC 802 on spot 2001, through dialogs, daily and special tasks, favour and
 * levels. The tests work on the live object inside a new game, so a submitted task can be traced
 * into the basket, the item counts, the gold and the player's totals. Favour that meets a level's
 * condition either raises the level at once or first opens a special task, whose submission then
 * raises it. The last tests look at the map's task reports and at the keepsakes.
 */
#include "framework/model/NpcInfo.h"

#include <set>

#include <gtest/gtest.h>

#include "tests/framework/model/ModelTestSupport.h"

namespace game {
namespace {

using testing::ModelTest;

class NpcInfoTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        maps().Init(nullptr);
        backPack().Init(nullptr);
        // Level 10 is the merchant's top level; below it, gold earned from handed fish could raise
        // him and add events to the counts.
        backPack().businessmanInfo->SetLevel(10);  // gold gains do not upgrade the merchant here
        // Last step, so that events from starting the game do not count in the tests.
        ClearRecords();
    }
    // Returns a reference into the running game, not a copy, so changes made by a test are seen by
    // the map and the model.
    NpcInfo& npc() { return *maps().unlockMap.at(2001)->unlockNpc.at(802); }
    std::shared_ptr<const Fg_task> Task(int id) { return ModelConfig::Task(id); }
    int Held(int itemId) {
        // An item never held has no key, so the lookup gives null, which is read here as a count
        // of zero.
        const int* n = backPack().propHold.find(itemId);
        return n ? *n : 0;
    }
};

TEST_F(NpcInfoTest, EverydayDialogsComeInRowOrderThenAtRandomAndASpecialDialogFirstAndOnce) {
    NpcInfo& n = npc();
    n.specialDialog = 110;
    EXPECT_EQ(n.GetCurDialog(), 110);
    EXPECT_EQ(n.GetCurDialog(), 101);
    EXPECT_EQ(n.GetCurDialog(), 102);
    EXPECT_EQ(n.GetCurDialog(), 103);
    EXPECT_TRUE(n.notUsedDialog.empty());
    EXPECT_EQ(n.usedDialog, (std::vector<int>{101, 102, 103}));
    std::set<int> seen;
    // Once the unread list is empty, dialogs are drawn from the used ones. Sixty draws make
    // missing one of three practically impossible, about 8 in 100 billion for even odds.
    for (int i = 0; i < 60; ++i) seen.insert(n.GetCurDialog());
    EXPECT_EQ(seen, (std::set<int>{101, 102, 103}));
    EXPECT_EQ(n.specialDialog, 0);
}

TEST_F(NpcInfoTest, AnNpcWithoutDialogsOrDailyTasksGivesNone) {
    // The id and level come from the number itself, 8091 giving 809 and 1, so they are set even
    // without a table row; the rest keeps its defaults.
    NpcInfo empty(8091);  // no row: only id and level
    EXPECT_EQ(empty.id, 809);
    EXPECT_EQ(empty.level(), 1);
    EXPECT_FALSE(empty.name.has_value());
    EXPECT_FALSE(empty.canDialog);
    EXPECT_EQ(empty.remainRefreshTime, 0);
    EXPECT_EQ(empty.condition(), 100);
    EXPECT_EQ(empty.GetCurDialog(), 0);
    EXPECT_EQ(empty.RandomDailyTask(), 0);
}

TEST_F(NpcInfoTest, DailyTasksAreAcceptedOnlyFromTheLevelsList) {
    NpcInfo& n = npc();
    int picked = n.RandomDailyTask();
    EXPECT_TRUE(picked == 501 || picked == 502);
    // 601 exists in the task table but is not in the daily list of row 8021, and that list
    // decides.
    n.ReceivingDailyTask(601);
    EXPECT_EQ(n.curDailyTask, 0);
    EXPECT_TRUE(LogHas("E:任务id为601不是日常任务！！！！"));
    n.ReceivingDailyTask(502);
    EXPECT_EQ(n.curDailyTask, 502);
    n.GiveUpDailyTask(501);
    EXPECT_EQ(n.curDailyTask, 502);
    EXPECT_TRUE(LogHas("E:要放弃的任务与当前的日常任务不是同一个任务，id为501"));
    n.GiveUpDailyTask(502);
    EXPECT_EQ(n.curDailyTask, 0);
}

TEST_F(NpcInfoTest, SatisfiedDailyTaskPaysFavourRewardsAndTheHandedFish) {
    NpcInfo& n = npc();
    n.ReceivingDailyTask(501);
    n.arrivalNum = 3;
    auto a = Fish(1001, 1.0f);  // price 10
    auto b = Fish(1001, 1.0f);
    auto other = Fish(1002, 1.0f);
    // The other fish lies between the two handed ones, to show that the basket loses exactly those
    // objects and keeps the rest.
    backPack().fishBasket = {a, other, b};
    n.SubmitTask(Task(501).get(), FishList{a, b}, true);
    EXPECT_EQ(n.curDailyTask, 0);
    EXPECT_EQ(n.favorabilityLevel(), 5);
    EXPECT_EQ(Held(6005), 3);                 // [6005, 3]
    EXPECT_EQ(CountOf(EventType::OnUnlockUI), 1u);  // [6009, 2]: applied once with its count
    EXPECT_EQ(backPack().fishBasket, FishList{other});
    // Two fish at price 10 and weight 1.0 pay 20.
    EXPECT_EQ(backPack().goldCoin(), 20);
    EXPECT_EQ(n.arrivalNum, 0);
    EXPECT_EQ(player().timesOfTasksComplete, 1);
    // The gold is paid at the end, after favour and rewards, so its event is the last one.
    EXPECT_EQ(events.back().type, EventType::OnMoneyChange);
    EXPECT_EQ(sounds, std::vector<std::string>{"sfx_coin"});
}

TEST_F(NpcInfoTest, UnsatisfiedDailyTaskAddsOneFavourAndEachRewardOnce) {
    NpcInfo& n = npc();
    n.ReceivingDailyTask(501);
    // The flag false marks a daily task handed in unmet: 1 favour instead of 5 and one 6005
    // instead of three. With no fish handed over there is no gold.
    n.SubmitTask(Task(501).get(), FishList{}, false);
    EXPECT_EQ(n.favorabilityLevel(), 1);
    EXPECT_EQ(Held(6005), 1);
    EXPECT_EQ(player().timesOfTasksComplete, 1);
    EXPECT_EQ(backPack().goldCoin(), 0);
}

TEST_F(NpcInfoTest, SubmittingAnotherTaskLogsButStillCounts) {
    NpcInfo& n = npc();
    n.ReceivingDailyTask(502);
    // The pending task 502 and the favour stay untouched, yet the completion count rises. Only a
    // null task, below, leaves that count alone.
    n.SubmitTask(Task(501).get(), FishList{}, true);
    EXPECT_EQ(n.curDailyTask, 502);
    EXPECT_EQ(n.favorabilityLevel(), 0);
    EXPECT_TRUE(LogHas("E:要提交的任务与当前的日常任务不是同一个任务，id为501"));
    EXPECT_EQ(player().timesOfTasksComplete, 1);
    n.SubmitTask(nullptr, FishList{}, true);
    EXPECT_TRUE(LogHas("E:提交任务失败！！！"));
    EXPECT_EQ(player().timesOfTasksComplete, 1);
}

TEST_F(NpcInfoTest, FavourLeadsToTheSpecialTaskThenItsSubmissionLevelsUp) {
    NpcInfo& n = npc();
    // Level 1 (condition 10, no special task): enough favour levels up at once.
    n.SetFavorabilityLevel(12);
    // Row 8021 asks for 10 and names no special task, so the level rises here and the surplus is
    // kept: 12 - 10 = 2.
    n.UnlockUpgradeTask();
    EXPECT_EQ(n.level(), 2);
    EXPECT_EQ(n.favorabilityLevel(), 2);
    EXPECT_EQ(n.gift, 6002);
    EXPECT_EQ(n.specialDialog, 110);
    // Unread dialogs of the old level are carried over and the new level's 104 goes behind them.
    EXPECT_EQ(n.notUsedDialog, (std::vector<int>{101, 102, 103, 104}));

    // Level 2 (condition 20, special task 601).
    n.SetFavorabilityLevel(25);
    n.UnlockUpgradeTask();
    EXPECT_EQ(n.level(), 2);
    EXPECT_EQ(n.specialTask, 601);
    // The task's own proposal dialog 700 takes the place of the unshown 110.
    EXPECT_EQ(n.specialDialog, 700);
    EXPECT_EQ(maps().unlockMap.at(2001)->taskFishs, (std::vector<int>{1002, 1003}));
    n.UnlockUpgradeTask();  // pending: nothing more
    // A second call must not open the task again, or its fish would be listed twice for the map.
    EXPECT_EQ(maps().unlockMap.at(2001)->taskFishs.size(), 2u);

    auto fish = Fish(1003, 1.0f);  // price 30
    backPack().fishBasket = {fish};
    // The flag false does not reduce a special task: favour rises by the full 10 and both items of
    // 6005 arrive.
    n.SubmitTask(Task(601).get(), FishList{fish}, false);
    EXPECT_EQ(n.specialTask, 0);
    EXPECT_EQ(n.level(), 3);
    EXPECT_EQ(n.favorabilityLevel(), 25 + 10 - 20);
    EXPECT_EQ(Held(6005), 2);
    EXPECT_EQ(backPack().goldCoin(), 30);
    EXPECT_TRUE(backPack().fishBasket.empty());
    EXPECT_EQ(player().timesOfTasksComplete, 1);
}

TEST_F(NpcInfoTest, UpgradeStopsAtTheTopRow) {
    NpcInfo& n = npc();
    n.SetLevel(4);
    EXPECT_TRUE(n.isFullLevel());
    n.SetFavorabilityLevel(50);
    n.UnlockUpgradeTask();
    // The public upgrade has its own guard at the top; neither route may spend the 50 favour.
    n.Upgrade();
    EXPECT_EQ(n.level(), 4);
    EXPECT_EQ(n.favorabilityLevel(), 50);
}

TEST_F(NpcInfoTest, TaskConditionsCountMatchingFishOfGradeAndVersion) {
    NpcInfo& n = npc();
    auto task501 = Task(501);  // two of 1001, any grade
    auto task502 = Task(502);  // one glitter 1002 of grade A or better
    EXPECT_FALSE(n.IsMeetTheTaskConditions(*task501));
    // One 1001 where two are needed, and a heavy 1002 of the wrong version: weight cannot replace
    // the glitter that task 502 demands.
    backPack().fishBasket = {Fish(1001, 1.0f), Fish(1002, 1.99f)};
    EXPECT_FALSE(n.IsMeetTheTaskConditions(*task501));
    EXPECT_FALSE(n.IsMeetTheTaskConditions(*task502));  // not glitter
    backPack().fishBasket.push_back(Fish(1001, 2.0f));
    // This adds the second 1001 and a glitter fish of too low a grade. A lower required quality
    // number is the stricter one: 3 accepts any grade, 1 wants A or better.
    backPack().fishBasket.push_back(Fish(1002, 1.5f, FishVersion::Glitter));  // grade B
    EXPECT_TRUE(n.IsMeetTheTaskConditions(*task501));
    EXPECT_FALSE(n.IsMeetTheTaskConditions(*task502));
    backPack().fishBasket.push_back(Fish(1002, 1.9f, FishVersion::Glitter));  // grade A
    EXPECT_TRUE(n.IsMeetTheTaskConditions(*task502));
}

TEST_F(NpcInfoTest, VisitingNpcsWithATaskReportWhetherTheBasketMeetsIt) {
    MapInfo& map = *maps().unlockMap.at(2001);
    // Brings in the second friend without the 160 catches.
    map.CheckNpcUnlock(true);
    NpcInfo& second = *map.unlockNpc.at(803);
    NpcInfo& n = npc();
    n.ReceivingDailyTask(501);
    second.specialTask = 601;
    second.specialDialog = 700;  // proposal not shown yet: no task to report
    second.remainLeaveTime = 5000;
    map.CheckNpcTask();
    // Both are left out for different reasons: 802 has a task but a leave time of -1000, while 803
    // is visiting but has not yet proposed its task.
    EXPECT_EQ(CountOf(EventType::OnNpcTaskComplete), 0u);  // 802 is not visiting

    n.remainLeaveTime = 1000;
    second.specialDialog = 0;
    backPack().fishBasket = {Fish(1003, 1.0f)};
    ClearRecords();
    map.CheckNpcTask();
    ASSERT_EQ(events.size(), 2u);
    auto first = ArgOr<NpcInfoPtr>(&events[0].data, 0);
    EXPECT_EQ(first.get(), &n);
    // Task 501 wants two of 1001, but the basket holds one 1003. The fallback is the opposite of
    // the expected value, so a missing argument fails the check instead of passing it.
    EXPECT_FALSE(ArgOr<bool>(&events[0].data, 1, true));
    EXPECT_EQ(ArgOr<NpcInfoPtr>(&events[1].data, 0).get(), &second);
    // Task 601 accepts 1002 or 1003 and needs one fish, so the single 1003 meets it.
    EXPECT_TRUE(ArgOr<bool>(&events[1].data, 1, false));

    n.remainLeaveTime = 0;
    n.isStopCalNcpLeaveTime = true;
    n.curDailyTask = 599;  // no row: skipped
    ClearRecords();
    map.CheckNpcTask();
    // The remaining event belongs to 803; a task id without a row is passed over and does not stop
    // the loop.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(NpcInfoTest, KeepsakesFollowGiftsAndTheCatalogue) {
    NpcInfo& n = npc();
    EXPECT_FALSE(n.item1Unlocked());
    n.SetLevel(2);
    n.gift = 6002;
    EXPECT_FALSE(n.item1Unlocked());
    // Zero means the gift was collected. Level 2 alone is not enough while 6002 still waits.
    n.gift = 0;  // the level-2 gift was handed over
    EXPECT_TRUE(n.item1Unlocked());
    EXPECT_FALSE(n.item2Unlocked());
    // The key is what counts, so a fish that is merely revealed already unlocks the second
    // keepsake.
    player().collection.set(1002, nullptr);  // first fish of the level-2 special task
    EXPECT_TRUE(n.item2Unlocked());
    EXPECT_FALSE(n.item3Unlocked());
    n.SetLevel(4);
    EXPECT_TRUE(n.item3Unlocked());
    backPack().businessmanInfo->gift = 5;
    EXPECT_FALSE(backPack().businessmanInfo->item1Unlocked());
}

}  // namespace
}  // namespace game
