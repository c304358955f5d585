// The fishing loop with the scripted cat: one cast, the wait after the cast,
// bait use, chum, the full basket, the slack-off and spot changes.
#include <algorithm>

#include "tests/world/fishing/FishingTestSupport.h"

namespace game::testing {
namespace {

using State = FishingState;

class FishingLoopTest : public FishingTest {
protected:
    size_t BasketSize() { return backPack().fishBasket.size(); }
};

TEST_F(FishingLoopTest, OneCastRunsThroughTheStatesAndBasketsTheCatch) {
    RecordStates();
    FishingRig rig = BuildScene();
    ASSERT_TRUE(RunUntil([&] { return BasketSize() == 1; }, 60));

    // The first catches of a new game always succeed.
    EXPECT_EQ(TriggerNames(), (std::vector<std::string>{"TakeTheBait", "CatLiftSuccess"}));
    const std::vector<State> expected = {State::Waiting, State::Throwing, State::Waiting, State::Lifting,
                                         State::Successing, State::Waiting};
    EXPECT_EQ(StateSequence(), expected);
    EXPECT_EQ(backPack().fishBasket[0]->fishCfgId, player().collection.keys().front());
    EXPECT_TRUE(LogHas("小猫抛出了钓竿！"));
    EXPECT_TRUE(LogHas("上钩"));
    EXPECT_TRUE(LogHas("成功！"));

    // The end of the cast: waiting again, the next throw follows.
    RunFor(0.1);
    EXPECT_EQ(Game::curFishingState, State::Waiting);
    ASSERT_TRUE(RunUntil([] { return Game::curFishingState == State::Throwing; }, 5));
    EXPECT_TRUE(LogHas("本次钓鱼时间："));
    EXPECT_EQ(calls.tips, (std::vector<std::string>{FishingPaths::FishTips, FishingPaths::UnlockFishTips}));
    EXPECT_EQ(CountOf(EventType::OnBaitNumChange), 1u);
}

}  // namespace
}  // namespace game::testing
