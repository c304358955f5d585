/*
 * Runs a parent particle system with one child and checks when the tree counts as alive, which
 * calls reach the child and whether emission repeats exactly. Both systems emit a burst when the
 * root is activated, and the tests then advance the simulated clock past the chosen lifetimes.
 */
#include "engine/anim/ParticleSystem.h"

#include "tests/engine/core/EngineFixture.h"

using namespace engine;

namespace {
class ParticleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("touch");
        // Held inactive so the burst counts and lifetimes are set before enabling starts play.
        root->SetActive(false);
        fx = root->AddComponent<ParticleSystem>();
        fx->duration = 0.2f;
        fx->startLifetime = 0.5f;
        fx->burst = 4;
        fx->rateOverTime = 0;
        GameObject* child = GameObject::Create("sparks", root->transform());
        spark = child->AddComponent<ParticleSystem>();
        spark->duration = 0.2f;
        spark->startLifetime = 1.0f;
        spark->burst = 2;
        spark->rateOverTime = 0;
        root->SetActive(true);  // both play on enable
    }
    GameObject* root = nullptr;
    ParticleSystem* fx = nullptr;
    ParticleSystem* spark = nullptr;
};
}  // namespace

TEST_F(ParticleTest, AliveUntilTheLastParticleOfTheTreeDies) {
    EXPECT_EQ(fx->particleCount(), 4);
    // The parent's particles die at 0.5 s, while the child's live until 1.0 s.
    Engine::RunFor(0.6);
    EXPECT_FALSE(fx->IsAlive(false));
    EXPECT_TRUE(fx->IsAlive(true)) << "a child still has particles";
    // Now at 1.1 s, past the longest lifetime in the tree.
    Engine::RunFor(0.5);
    EXPECT_FALSE(fx->IsAlive());
    EXPECT_FALSE(fx->isPlaying());
}

TEST_F(ParticleTest, ClearAndPlayActOnChildrenToo) {
    fx->Clear();
    EXPECT_EQ(fx->particleCount() + spark->particleCount(), 0);
    EXPECT_TRUE(fx->IsAlive()) << "still emitting until its duration ends";
    // With no particles left, ending emission is what makes the system dead.
    fx->Stop();
    EXPECT_FALSE(fx->IsAlive());
    fx->SetStartColor(Color(1, 0, 0, 1), true);
    fx->Play();
    EXPECT_EQ(fx->particleCount(), 4);
    EXPECT_EQ(spark->particleCount(), 2);
    EXPECT_EQ(spark->particles()[0].color, Color(1, 0, 0, 1));
}

TEST_F(ParticleTest, EmissionRateAndMotionAreReproducible) {
    auto run = [&] {
        fx->Stop(true, true);
        // Without a burst the count comes from the rate alone: 30 per second for 0.1 s gives 3
        // particles.
        fx->burst = 0;
        fx->rateOverTime = 30;
        fx->gravity = 100;
        fx->Play(false);
        Engine::RunFor(0.1);
        return fx->particles();
    };
    auto first = run();
    auto second = run();
    EXPECT_EQ(first.size(), 3u);
    ASSERT_EQ(first.size(), second.size());
    // Positions are compared exactly, so any randomness must repeat from run to run.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].position, second[i].position);
}
