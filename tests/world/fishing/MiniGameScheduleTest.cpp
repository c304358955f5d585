// The mini-game schedule: cooldown and offer per map, expiry and the stored
// offer, the start with its fish, and the loop basketing the mini-game's catch.
#include <set>

#include "tests/world/fishing/FishingTestSupport.h"

namespace game::testing {
namespace {

using State = FishingState;

class MiniGameScheduleTest : public FishingTest {
protected:
    // The base set-up resets the models, so it has to run first. The large basket and bait stock
    // keep runs of hundreds of seconds from being limited by either.
    void SetUp() override {
        FishingTest::SetUp();
        player().basketCapacity = 1000;
        backPack().baitHold.set(3002, 1000);
    }
    // The id must already be unlocked, as the result of find is dereferenced unchecked. The
    // reference is to the live map, so a test's writes reach the schedule.
    MapInfo& Map(int id = 2001) { return **maps().unlockMap.find(id); }
    // The map is shared with the model, so the returned pointer shows what the schedule later
    // writes to it.
    MapInfoPtr AddMap(int id) {
        auto map = std::make_shared<MapInfo>(id);
        maps().unlockMap.set(id, map);
        return map;
    }
    // The fish list is the first argument of the latest page opened. The result refers into the
    // recorded calls, so copy it if more pages may open or the records may be cleared. With no
    // page recorded the test fails and gets an empty list.
    const FishRowList& LastMiniGameFish() {
        static const FishRowList none;
        if (calls.popupData.empty()) {
            ADD_FAILURE() << "no mini-game opened";
            return none;
        }
        const auto* list = ArgPtr<FishRowList>(&calls.popupData.back(), 0);
        EXPECT_TRUE(list);
        return list ? *list : none;
    }
    static void SendAidFinish(FishRowList caught) { Main::evtMgr()->Send(EventType::OnAidFinish, ObjArray{std::move(caught)}); }
    // The time from the start of each lift to its outcome trigger.
    std::vector<double> LiftDurations() const {
        // Each recorded Lifting state is paired with the first trigger at or after it whose name
        // starts with "CatLift"; a lift from 12 s to 22 s gives 10. A lift with no later outcome
        // adds nothing. RecordStates must have been called before the lifts of interest.
        std::vector<double> out;
        for (const auto& s : states) {
            if (s.state != State::Lifting) continue;
            for (const auto& t : triggers) {
                if (t.time >= s.time && t.name.rfind("CatLift", 0) == 0) {
                    out.push_back(t.time - s.time);
                    break;
                }
            }
        }
        return out;
    }
};

TEST_F(MiniGameScheduleTest, ACooldownLeadsToAnOfferAndOffersElsewhereRunOut) {
    Map().minigameCooldown = 30;
    MapInfoPtr other = AddMap(2002);
    other->minigameShow = true;
    other->minigameRemainTime = 20;
    other->minigameCooldown = 55;
    FishingRig rig = BuildScene();

    // 21 s lies past the 20 s left on the other map's offer but short of this map's 30 s cooldown.
    // The expiry replaces the other map's 55 with a newly drawn cooldown.
    RunFor(21);
    EXPECT_FALSE(other->minigameShow);
    EXPECT_EQ(other->minigameRemainTime, 0);
    EXPECT_GE(other->minigameCooldown, Consts::MINIGAME_MIN_COOLDOWN);
    EXPECT_LT(other->minigameCooldown, Consts::MINIGAME_MAX_COOLDOWN);
    const int otherCooldown = other->minigameCooldown;
    EXPECT_FALSE(Map().minigameShow);

    // At 31 s this map's offer has just begun. Offers run out on maps elsewhere, but the other
    // map's cooldown must not have moved in these 10 s.
    RunFor(10);
    EXPECT_TRUE(Map().minigameShow);
    EXPECT_EQ(Map().minigameCooldown, 0);
    EXPECT_GT(Map().minigameRemainTime, 590);
    EXPECT_TRUE(LogHas("小游戏冷却倒计时：30"));
    EXPECT_TRUE(LogHas("小游戏冷却完毕！"));
    EXPECT_EQ(other->minigameCooldown, otherCooldown) << "cooldowns wait on maps the player is not at";

    // The next cast shows the aid mark.
    ASSERT_TRUE(RunUntil([&] { return CountOf(EventType::OnShowBtnAid) > 0; }, 60));
    // Earlier casts have already had their bites, so the count is taken here to wait for the next
    // one.
    const size_t casts = TriggerCount("TakeTheBait");
    EXPECT_TRUE(rig.exclamation->activeSelf());
    EXPECT_TRUE(LogHas("激活小游戏！"));
    ASSERT_TRUE(RunUntil([&] { return TriggerCount("TakeTheBait") > casts; }, 60));
    EXPECT_FALSE(rig.exclamation->activeSelf()) << "the bite hides it";
}

TEST_F(MiniGameScheduleTest, TheFirstOfferWaitsForItsGuideOutsideTheCamp) {
    // The fixture marks guide 9803 as done; leaving it out makes this the first offer.
    model().guideModel.completedGuides = {9801};
    Map().minigameShow = true;
    Map().minigameRemainTime = 600;
    HUD::isInCampsite = true;
    BuildScene();
    ASSERT_TRUE(RunUntil([&] { return CountOf(EventType::OnShowBtnAid) > 0; }, 60));
    RunFor(10);
    EXPECT_TRUE(calls.guides.empty()) << "not while the camp is shown";
    EXPECT_EQ(TriggerCount("TakeTheBait"), 0u);

    HUD::isInCampsite = false;
    RunFor(0.1);
    EXPECT_EQ(calls.guides, (std::vector<int>{9803}));
    RunFor(30);
    EXPECT_EQ(TriggerCount("TakeTheBait"), 0u) << "the cast waits for the guide";
    // The guide popup of the fixture only records that it opened, so the test has to complete the
    // guide itself before the cast may go on.
    model().guideModel.completedGuides.push_back(9803);
    ASSERT_TRUE(RunUntil([&] { return TriggerCount("TakeTheBait") == 1; }, 30));
}

TEST_F(MiniGameScheduleTest, AnOfferNotTakenDisappearsAndItem6025KeepsOne) {
    // Holding this item is what lets an expired offer be stored instead of lost.
    backPack().propHold.set(6025, 1);
    Map().minigameCooldown = 5;
    BuildScene();
    RunFor(6);
    ASSERT_TRUE(Map().minigameShow);
    RunFor(600);
    EXPECT_FALSE(Map().minigameShow);
    EXPECT_EQ(Map().minigameStored, 1);
    EXPECT_TRUE(LogHas("小游戏离开！"));
    EXPECT_GE(CountOf(EventType::OnHideBtnAid), 1u);
    // The new cooldown may already have counted down a little since the expiry, hence a bound
    // below the 700 checked when an offer is taken.
    EXPECT_GE(Map().minigameCooldown, 690);

    // At most one offer is stored through expiry.
    Map().minigameCooldown = 1;
    ASSERT_TRUE(RunUntil([&] { return Map().minigameShow; }, 5));
    RunFor(601);
    EXPECT_FALSE(Map().minigameShow);
    EXPECT_EQ(Map().minigameStored, 1);
}

TEST_F(MiniGameScheduleTest, TakingAnOfferHoldsTheLiftUntilTheMiniGameReportsItsCatch) {
    Map().minigameCooldown = 1;
    RecordStates();
    FishingRig rig = BuildScene();
    ASSERT_TRUE(RunUntil([&] { return CountOf(EventType::OnShowBtnAid) > 0; }, 60));
    // The offer is taken while the cat waits for a bite, so that the test can see the rest of that
    // wait being cut short.
    ASSERT_TRUE(RunUntil([] { return Game::curFishingState == State::Waiting && Game::pettable; }, 10));

    // Records and basket are emptied so that the exact comparisons below see this catch alone.
    triggers.clear();
    backPack().fishBasket.clear();
    Main::evtMgr()->Send(EventType::OnAid);
    EXPECT_TRUE(rig.game->isAiding);
    EXPECT_EQ(Map().minigameRemainTime, 0);
    EXPECT_TRUE(Map().minigameShow) << "until the catch is basketed";
    EXPECT_GE(Map().minigameCooldown, 700);
    engine::Engine::Step();  // the popup layer loads it
    ASSERT_EQ(calls.popups, (std::vector<std::string>{Main::prefabPaths()->MiniGameZone}));
    // A copy, because the helper returns a reference into the recorded calls.
    const FishRowList drawn = LastMiniGameFish();
    EXPECT_GE(drawn.size(), 3u);
    EXPECT_LE(drawn.size(), 6u);
    int rarest = 1;
    for (const auto& f : drawn) {
        EXPECT_NE(f->id, 18001) << "no task items";
        rarest = std::max(rarest, f->rare);
    }
    // Rarity counts from 1 and children from 0, so a rarest fish of rarity 3 lights child 2.
    EXPECT_TRUE(rig.shine->transform()->GetChild(rarest - 1)->gameObject()->activeSelf());

    // The countdown ends at once; the lift is held.
    ASSERT_TRUE(RunUntil([] { return Game::curFishingState == State::Lifting; }, 5));
    // An ordinary lift takes about 10 s, so 60 s without an outcome trigger shows that the
    // mini-game is holding this one.
    RunFor(60);
    EXPECT_EQ(TriggerNames(), (std::vector<std::string>{"TakeTheBait"}));

    // The reported fish need not be the drawn ones: the basket takes this list in its order, and
    // two fish call for the multiple-catch trigger.
    SendAidFinish({ModelConfig::Fish(10003), ModelConfig::Fish(10001)});
    RunFor(0.05);
    EXPECT_EQ(TriggerNames().back(), "CatLiftSuccessMultiple");
    ASSERT_TRUE(RunUntil([&] { return backPack().fishBasket.size() == 2; }, 5));
    EXPECT_EQ(backPack().fishBasket[0]->fishCfgId, 10003);
    EXPECT_EQ(backPack().fishBasket[1]->fishCfgId, 10001);
    EXPECT_TRUE(LogHas("完成小游戏：2"));
    EXPECT_FALSE(rig.game->isAidFinish);
    EXPECT_FALSE(Map().minigameShow);
    EXPECT_FALSE(rig.game->isAiding);
    EXPECT_GT(Map().minigameCooldown, 0) << "cooling down again";
}

TEST_F(MiniGameScheduleTest, AnEmptyMiniGameBringsUpTrashAndAStoredOfferComesBackAtOnce) {
    Map().minigameCooldown = 1;
    Map().minigameStored = 1;
    FishingRig rig = BuildScene();
    ASSERT_TRUE(RunUntil([&] { return Map().minigameShow; }, 5));
    Main::evtMgr()->Send(EventType::OnAid);
    ASSERT_TRUE(RunUntil([] { return Game::curFishingState == State::Lifting; }, 60));
    SendAidFinish({});
    ASSERT_TRUE(RunUntil([&] { return backPack().fishBasket.size() == 1; }, 5));
    EXPECT_EQ(TriggerNames().back(), "CatLiftFail");
    EXPECT_TRUE(backPack().fishBasket[0]->isTrash);
    EXPECT_EQ(Map().minigameStored, 0);
    EXPECT_TRUE(Map().minigameShow) << "the stored offer at once";
    // The wait ends in the frame that baskets the trash, before a second of the returned offer has
    // been counted, so its full duration can be compared exactly.
    EXPECT_EQ(Map().minigameRemainTime, Consts::Instance()->MINIGAME_DURATION);
}

TEST_F(MiniGameScheduleTest, FishCountsOfAMiniGame) {
    FishingRig rig = BuildScene();
    auto sizes = [&] {
        std::set<size_t> seen;
        // OnAid is called directly, so no offer has to be running. Many draws are needed for each
        // possible count to turn up, and the fixture's fixed random seed makes them repeatable.
        for (int i = 0; i < 300; ++i) {
            rig.game->OnAid(nullptr);
            RunFor(2.0 / 60);  // the page opens, then closes
            seen.insert(LastMiniGameFish().size());
        }
        return seen;
    };
    EXPECT_EQ(sizes(), (std::set<size_t>{3, 4, 5, 6}));
    backPack().propHold.set(6013, 1);
    EXPECT_EQ(sizes(), (std::set<size_t>{3, 4, 5, 6}));
    // The item is still held here, so this last set is drawn with both in effect; the fast mode
    // raises the smallest count from 3 to 5.
    Cheat::fastMinigame = true;
    EXPECT_EQ(sizes(), (std::set<size_t>{5, 6}));
}

TEST_F(MiniGameScheduleTest, FastMiniGamesAreOfferedWithoutCooldown) {
    Cheat::fastMinigame = true;
    Map().minigameCooldown = 900;
    BuildScene();
    RunFor(0.2);
    EXPECT_TRUE(Map().minigameShow);
    EXPECT_EQ(Map().minigameCooldown, 0);
}

TEST_F(MiniGameScheduleTest, AWeightlessPoolOffersNoFish) {
    SetTable("Fg_spot", R"([{"id": 2001, "spot_fishable": [[10001, 1]], "weather": [[1, 1]], "bait_usable": [3001, 3002],
                            "initial_friend": 8021}])");
    // The pool's only fish has a row with nothing but an id and a distance, which leaves the draw
    // no weight to pick by.
    SetTable("Fg_fish", R"([{"id": 10001, "max_distance": 100}])");
    FishingRig rig = BuildScene();
    rig.game->OnAid(nullptr);
    engine::Engine::Step();  // the popup layer loads it
    // The helper fails the test when no page was opened, so this also shows that the mini-game
    // opens with an empty list. Without fish the shine falls back to the lowest rarity, child 0.
    EXPECT_TRUE(LastMiniGameFish().empty());
    EXPECT_TRUE(rig.shine->transform()->GetChild(0)->gameObject()->activeSelf());
}

TEST_F(MiniGameScheduleTest, AMiniGameFinishedAfterTravellingEndsOnlyTheLiftItHeld) {
    MapInfoPtr other = AddMap(2002);
    // The long cooldown keeps the second map from making an offer of its own during the test.
    other->minigameCooldown = 5000;
    Map().minigameCooldown = 1;
    RecordStates();
    BuildScene();
    ASSERT_TRUE(RunUntil([&] { return Map().minigameShow; }, 5));
    Main::evtMgr()->Send(EventType::OnAid);
    maps().SetCurMapId(2002);
    Main::evtMgr()->Send(EventType::OnSpotChange);
    ASSERT_TRUE(RunUntil([] { return Game::curFishingState == State::Lifting; }, 60));
    RunFor(1);
    SendAidFinish({ModelConfig::Fish(10001)});
    // The third bite comes after the held lift and one ordinary lift have ended, and its own lift
    // has no outcome yet, so the last two durations are those two.
    ASSERT_TRUE(RunUntil([&] { return TriggerCount("TakeTheBait") == 3; }, 200));

    const std::vector<double> lifts = LiftDurations();
    ASSERT_GE(lifts.size(), 2u);
    // The lift was held for 1 s before the report, so it ends well under 2 s. A finish that stayed
    // in force would also shorten the next lift, which must last its usual 10 s.
    EXPECT_LT(lifts[lifts.size() - 2], 2.0) << "the held lift ends with the mini-game";
    EXPECT_NEAR(lifts.back(), 10.0, 0.1) << "later lifts take their time";
}

}  // namespace
}  // namespace game::testing
