// The fishing loop with the scripted cat: one cast, the wait after the cast,
// bait use, chum, the full basket, the slack-off and spot changes.
#include <algorithm>

#include "tests/world/fishing/FishingTestSupport.h"

namespace game::testing {
namespace {

using State = FishingState;

// Plays the whole loop in simulated time against a built scene and judges it from the outside, by
// the recorded animation triggers, states, events, log lines and player data. Each test first
// arranges tables, bait, basket and map timers, starts state recording if it needs it, and then
// builds the scene, which starts the loop. RunUntil advances time until a condition holds or a
// limit in seconds runs out, and RunFor advances a fixed span. Large capacities, bait stocks and
// timers keep unrelated rests and switches out of the long runs.
class FishingLoopTest : public FishingTest {
protected:
    size_t BasketSize() { return backPack().fishBasket.size(); }
};

TEST_F(FishingLoopTest, OneCastRunsThroughTheStatesAndBasketsTheCatch) {
    RecordStates();
    FishingRig rig = BuildScene();
    // The limit is in simulated seconds. A fatal check is needed because the lines below read the
    // first basket entry.
    ASSERT_TRUE(RunUntil([&] { return BasketSize() == 1; }, 60));

    // The first catches of a new game always succeed.
    EXPECT_EQ(TriggerNames(), (std::vector<std::string>{"TakeTheBait", "CatLiftSuccess"}));
    // Waiting appears three times with different roles: before the throw, while the bait is out,
    // and after the catch has been handled.
    const std::vector<State> expected = {State::Waiting, State::Throwing, State::Waiting, State::Lifting,
                                         State::Successing, State::Waiting};
    EXPECT_EQ(StateSequence(), expected);
    // The pool pick is random, so the expected id comes from the catalogue, which this first catch
    // has just filled.
    EXPECT_EQ(backPack().fishBasket[0]->fishCfgId, player().collection.keys().front());
    EXPECT_TRUE(LogHas("小猫抛出了钓竿！"));
    EXPECT_TRUE(LogHas("上钩"));
    EXPECT_TRUE(LogHas("成功！"));

    // The end of the cast: waiting again, the next throw follows.
    RunFor(0.1);
    EXPECT_EQ(Game::curFishingState, State::Waiting);
    ASSERT_TRUE(RunUntil([] { return Game::curFishingState == State::Throwing; }, 5));
    EXPECT_TRUE(LogHas("本次钓鱼时间："));
    // Comparing the full list also shows that no third tip opened and that the catch tip comes
    // before the catalogue tip.
    EXPECT_EQ(calls.tips, (std::vector<std::string>{Main::prefabPaths()->FishTips, Main::prefabPaths()->UnlockFishTips}));
    EXPECT_EQ(CountOf(EventType::OnBaitNumChange), 1u);
}


// The waits of every cast as logged ("等待中：12.8s").
std::vector<float> LoggedWaits(const LogCapture& log) {
    std::vector<float> out;
    const std::string mark = "等待中：";
    for (const auto& line : log.Lines()) {
        // The position after the mark is counted in bytes, as are find and size, so the multi-byte
        // text causes no offset. The number conversion stops by itself at the trailing "s".
        if (auto at = line.find(mark); at != std::string::npos) out.push_back(std::stof(line.substr(at + mark.size())));
    }
    return out;
}

TEST_F(FishingLoopTest, TheWaitAfterTheCastIsShortenedByStrength) {
    // The bonus of 2000 takes 20 % off the wait, so the bounds checked below, 8.0 and 15.2,
    // correspond to 10 and 19 seconds without it.
    SetTable("Fg_property", R"([{"id": 40100, "value": 5, "attached_value": [0, 0, 0, 0]},
                               {"id": 40201, "value": 10, "attached_value": [2000, 0]},
                               {"id": 40400, "value": 20, "attached_value": [0, 0]}])");
    player().strengthLevel = 40201;
    player().basketCapacity = 1000;
    RecordStates();
    BuildScene();
    ASSERT_TRUE(RunUntil([&] { return TriggerCount("TakeTheBait") == 12; }, 600));

    const std::vector<float> waits = LoggedWaits(log);
    // Fatal, because the loop below indexes the waits by cast number.
    ASSERT_GE(waits.size(), 12u);
    for (float w : waits) {
        EXPECT_GE(w, 8.0f);
        EXPECT_LE(w, 15.2f + 1e-4f);
    }
    EXPECT_GT(*std::max_element(waits.begin(), waits.end()) - *std::min_element(waits.begin(), waits.end()), 2.0f);
    // From each throw to its bite: the fixed 2 s, then the wait.
    size_t cast = 0;
    // Pairs the throws and the logged waits by order, and finds for each throw the first bite from
    // that moment on. A throw beyond the twelfth is skipped, since its bite may not have happened
    // when the run stopped.
    for (const auto& s : states) {
        if (s.state != State::Throwing || cast >= 12) continue;
        const double bite = TimeOfFirst("TakeTheBait", s.time);
        // The log line shows one decimal, so a wait can differ from the real one by up to 0.05 s.
        EXPECT_NEAR(bite - s.time, 2.0 + waits[cast], 0.05) << "cast " << cast;
        ++cast;
    }
    EXPECT_EQ(cast, 12u);
}

TEST_F(FishingLoopTest, EachCastSpendsOneBaitAndTheLastUnitSwitchesToTheNextUsableOne) {
    player().basketCapacity = 1000;
    backPack().baitHold.clear();
    backPack().baitHold.set(3002, 2);
    backPack().baitHold.set(3003, 1);
    player().baitId = 3002;
    BuildScene();

    // The bait is spent by the time of the bite. After the second one the holding is removed
    // altogether, not kept at 0, and the player's bait has already moved on to 3003.
    ASSERT_TRUE(RunUntil([&] { return TriggerCount("TakeTheBait") == 2; }, 200));
    EXPECT_FALSE(backPack().baitHold.contains(3002));
    EXPECT_EQ(player().baitId, 3003) << "the last held bait of the spot's list";
    EXPECT_TRUE(LogHas("切换鱼饵：3002"));

    ASSERT_TRUE(RunUntil([&] { return TriggerCount("TakeTheBait") == 3; }, 200));
    // Two baits are in play here: baitCfg belongs to the cast under way, while the player's baitId
    // already names the one for the next cast. They differ whenever a cast has used up the last
    // unit.
    EXPECT_EQ(Game::baitCfg->id, 3003);
    EXPECT_TRUE(backPack().baitHold.empty());
    EXPECT_EQ(player().baitId, 3001);
    EXPECT_EQ(CountOf(EventType::OnBaitNumChange), 3u);

    // The free bait is never spent and announces nothing.
    ASSERT_TRUE(RunUntil([&] { return TriggerCount("TakeTheBait") == 5; }, 200));
    EXPECT_EQ(Game::baitCfg->id, 3001);
    EXPECT_EQ(CountOf(EventType::OnBaitNumChange), 3u);
    EXPECT_TRUE(backPack().baitHold.empty());
}

TEST_F(FishingLoopTest, ABaitNoLongerHeldIsNotSpentButReplaced) {
    backPack().baitHold.clear();
    backPack().baitHold.set(3002, 5);
    // The selected bait is missing from the holdings. The replacement is made before the spending,
    // so the cast takes its unit from 3002, 5 becoming 4.
    player().baitId = 3003;
    BuildScene();
    ASSERT_TRUE(RunUntil([&] { return TriggerCount("TakeTheBait") == 1; }, 60));
    EXPECT_FALSE(backPack().baitHold.contains(3003)) << "no holding is made up for it";
    EXPECT_EQ(player().baitId, 3002);
    EXPECT_EQ(Game::baitCfg->id, 3002) << "the cast uses a bait that is held";
    EXPECT_EQ(*backPack().baitHold.find(3002), 4);
    EXPECT_TRUE(LogHas("切换鱼饵：3003"));
}

TEST_F(FishingLoopTest, AUsedUpBaitWithNothingUsableLeftFallsBackToTheFreeBait) {
    // Bait 3003 is the sole usable bait and is not held, so there is no candidate to switch to.
    // The current 3002 is not on the list either, yet its last unit is still spent on this cast.
    SetTable("Fg_spot", R"([{"id": 2001, "spot_fishable": [[10001, 100]], "weather": [[1, 1]], "bait_usable": [3003],
                            "initial_friend": 8021}])");
    backPack().baitHold.clear();
    backPack().baitHold.set(3002, 1);
    player().baitId = 3002;
    BuildScene();
    ASSERT_TRUE(RunUntil([&] { return TriggerCount("TakeTheBait") == 1; }, 60));
    EXPECT_EQ(player().baitId, 3001);
    EXPECT_TRUE(backPack().baitHold.empty());
}

TEST_F(FishingLoopTest, ChumEndsTheWaitSpeedsTheLiftAndAllowsSeveralFish) {
    player().basketCapacity = 1000;
    // Enough for 60 casts without running out, so the free bait and its cap on the success chance
    // stay out of the measurement.
    backPack().baitHold.set(3002, 500);
    backPack().propHold.set(6014, 1);
    backPack().propHold.set(6022, 1);
    // Far longer than the run, so chum is active from the first cast to the last.
    maps().curMapInfo()->sprinkleBaitRemainTime = 100000;
    maps().curMapInfo()->minigameShow = true;
    maps().curMapInfo()->minigameRemainTime = 100000;
    RecordStates();
    BuildScene();
    ASSERT_TRUE(RunUntil([&] { return TriggerCount("TakeTheBait") == 60; }, 3000));

    // Returns -1 when no throw was recorded, which makes the timing check below fail visibly.
    const double throwAt = [&] {
        for (const auto& s : states) if (s.state == State::Throwing) return s.time;
        return -1.0;
    }();
    EXPECT_NEAR(TimeOfFirst("TakeTheBait") - throwAt, 2.0, 0.05) << "no wait beyond the sinking bait";
    // Fish 10001/10002 take 10 s to lift; chum makes it 10 / 3.9 s.
    size_t quick = 0;
    // Leaves out the last recorded state, because a lift that has just begun may have no outcome
    // yet.
    for (size_t i = 0; i + 1 < states.size(); ++i) {
        if (states[i].state != State::Lifting) continue;
        double outcome = -1;
        for (const auto& t : triggers) {
            // Tests for the name prefix, so success, multiple success and failure all count as the
            // end of the lift. The triggers are searched in order, and the first one from the
            // start of the lift belongs to it.
            if (t.time >= states[i].time && t.name.rfind("CatLift", 0) == 0) {
                outcome = t.time;
                break;
            }
        }
        // 10 / 3.9 is about 2.56 s. The check for a positive outcome keeps a lift without a result
        // from counting as quick; 30 / 3.9, about 7.7 s, bounds even the slowest class of lift.
        if (outcome > 0 && outcome - states[i].time < 10.0 / 3.9 + 0.05) ++quick;
        EXPECT_LT(outcome - states[i].time, 30.0 / 3.9 + 0.05);
    }
    EXPECT_GE(quick, 30u);
    EXPECT_GT(TriggerCount("CatLiftSuccessMultiple"), 0u);
    EXPECT_GT(backPack().fishBasket.size(), 60u - TriggerCount("CatLiftFail")) << "several fish in one lift";
    EXPECT_EQ(CountOf(EventType::OnShowBtnAid), 0u) << "no aid mark while chum is in the water";
    EXPECT_EQ(TriggerCount("Rest"), 0u);
}

TEST_F(FishingLoopTest, AFullBasketRestsTheCatUntilEntriesLeave) {
    // Filled exactly to capacity, so the cat rests before its first cast and removing a single
    // entry is enough to start it again.
    for (int i = 0; i < player().basketCapacity; ++i) backPack().fishBasket.push_back(Fish(10001));
    BuildScene();
    RunFor(60);
    // The list of names holds just the rest although tea was drunk several times; tea is counted
    // separately through TriggerCount.
    EXPECT_EQ(TriggerNames(), (std::vector<std::string>{"Rest"}));
    EXPECT_GE(TriggerCount("DrinkTea"), 2u);
    EXPECT_LE(TriggerCount("DrinkTea"), 21u);
    EXPECT_TRUE(LogHas("鱼篓装满了！小猫休息中..."));
    EXPECT_EQ(Game::curFishingState, State::SlackingOff);

    backPack().fishBasket.pop_back();
    const size_t teas = TriggerCount("DrinkTea");
    ASSERT_TRUE(RunUntil([&] { return TriggerCount("TakeTheBait") == 1; }, 40));
    EXPECT_EQ(TriggerNames(), (std::vector<std::string>{"Rest", "RestOver", "TakeTheBait"}));
    EXPECT_EQ(TriggerCount("DrinkTea"), teas) << "no tea once fishing again";
}

TEST_F(FishingLoopTest, TheCatSlacksOffAfterTenMinutesPlusWholeIntervalsAndAClickStartlesIt) {
    player().basketCapacity = 100000;
    backPack().baitHold.set(3002, 5000);
    maps().curMapInfo()->minigameCooldown = 100000;
    FishingRig rig = BuildScene();
    // The slack-off clock is measured from the moment the spot is in place, not from the building
    // of the scene.
    ASSERT_TRUE(RunUntil([&] { return rig.spotContent->transform()->childCount() > 0; }, 1));
    const double start = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return rig.game->slackingOff; }, 2000));
    // Number of 120 s intervals after the first 600 s: a slack-off at 840 s gives (840 - 600) /
    // 120 = 2. The tolerance of 0.02 intervals is 2.4 s.
    const double k = (engine::Time::time() - start - 600.0) / 120.0;
    EXPECT_GE(k, 0.99);
    EXPECT_NEAR(k, std::round(k), 0.02) << "after 600 s, then at a whole number of 120 s intervals";
    EXPECT_TRUE(LogHas("小猫想要摸鱼..."));

    // The flag is merely the wish to rest. The state follows later, once the cast in progress has
    // ended, so the two are waited for separately.
    ASSERT_TRUE(RunUntil([] { return Game::curFishingState == State::SlackingOff; }, 60));
    RunFor(0.1);
    EXPECT_EQ(CountOf(EventType::OnStartSlackingOff), 1u);
    EXPECT_EQ(TriggerNames().back(), "Rest");
    const size_t casts = TriggerCount("TakeTheBait");
    RunFor(30);
    EXPECT_EQ(TriggerCount("TakeTheBait"), casts) << "resting";

    // The loop picks this flag up on its own, ends the rest and clears it again, as the checks
    // after the short run confirm.
    Game::startled = true;  // a click on the cat
    RunFor(0.1);
    EXPECT_EQ(TriggerNames().back(), "Startle");
    EXPECT_FALSE(rig.game->slackingOff);
    EXPECT_FALSE(Game::startled);
    EXPECT_EQ(CountOf(EventType::OnStopSlackingOff), 1u);
    EXPECT_TRUE(LogHas("打断摸鱼！"));
    ASSERT_TRUE(RunUntil([&] { return TriggerCount("TakeTheBait") == casts + 1; }, 40));

    // The next rest, left alone, ends by itself after 90 s.
    ASSERT_TRUE(RunUntil([] { return Game::curFishingState == State::SlackingOff; }, 2500));
    const double restAt = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return TriggerNames().back() == "RestOver"; }, 120));
    EXPECT_NEAR(engine::Time::time() - restAt, 90.0, 0.1);
    EXPECT_EQ(CountOf(EventType::OnStopSlackingOff), 2u);
}

TEST_F(FishingLoopTest, ASpotChangeMidCastStartsTheNewSpotWithACast) {
    // The target map must be unlocked in the model before it can become the current one.
    maps().unlockMap.set(2002, std::make_shared<MapInfo>(2002));
    FishingRig rig = BuildScene();
    ASSERT_TRUE(RunUntil([] { return Game::curFishingState == State::Lifting; }, 60));

    // The event is sent without a spot id, so the new map has to be set first for its receivers to
    // find it.
    maps().SetCurMapId(2002);
    Main::evtMgr()->Send(EventType::OnSpotChange);
    // Stops just short of the 1.4 s delay, when the old spot must still be standing.
    RunFor(1.3);
    EXPECT_EQ(PlacedSpots(rig), std::vector<std::string>{"Spot_2001"}) << "the new spot loads 1.4 s later";
    ASSERT_TRUE(RunUntil([&] { return backPack().fishBasket.size() == 1; }, 60)) << "the cat fishes on at the new spot";
    EXPECT_EQ(PlacedSpots(rig), std::vector<std::string>{"Spot_2002"});
    EXPECT_EQ(RecordedEvents(), (std::vector<std::string>{"Spot_2002"}));
    // One child means the old spot was removed and the new one did not pile up beside it.
    EXPECT_EQ(rig.spotContent->transform()->childCount(), 1);
    // Bait 3002 is not for spot 2002: the last usable held one, else the free bait.
    EXPECT_EQ(player().baitId, 3001);
    EXPECT_GE(CountOf(EventType::OnBaitNumChange), 2u);
    EXPECT_EQ(CountOf(EventType::OnSprinkleBateNumChange), 1u);
    EXPECT_TRUE(LogHas("地点加载完毕：2002"));
}

TEST_F(FishingLoopTest, APoolWithoutWeightBringsUpTrash) {
    // A base weight of 1 at a max_distance of 100 falls to 0, so the pick returns no fish and the
    // loop turns to trash.
    SetTable("Fg_spot", R"([{"id": 2001, "spot_fishable": [[10001, 1]], "weather": [[1, 1]], "bait_usable": [3001, 3002],
                            "initial_friend": 8021}])");
    // The trash id is drawn at random, so rows for all five possible ids are provided.
    SetTable("Fg_fish", R"([{"id": 10001, "max_distance": 100}, {"id": 19901}, {"id": 19902}, {"id": 19903},
                           {"id": 19904}, {"id": 19990}])");
    RecordStates();
    BuildScene();
    ASSERT_TRUE(RunUntil([&] { return backPack().fishBasket.size() == 1; }, 60));
    // The lift plays as a failure, but the trash still enters the basket and raises the map's
    // trash count.
    EXPECT_EQ(TriggerNames(), (std::vector<std::string>{"TakeTheBait", "CatLiftFail"}));
    EXPECT_TRUE(backPack().fishBasket[0]->isTrash);
    EXPECT_EQ(maps().curMapInfo()->totalTrashCaught, 1);
}

}  // namespace
}  // namespace game::testing
