/*
 * Checks easing values, then tweens that move, scale and fade objects on the simulated clock. A
 * tween is created through a static call, advances as the engine steps, and is observed through
 * its handle, its completion callback and the target's properties. Together the tests cover the
 * ways it can end: on time, killed in place, completed early or lost with its target.
 */
#include "engine/anim/Tween.h"

#include "AnimTestKit.h"
#include "tests/engine/core/EngineFixture.h"

using namespace engine;

using TweenTest = EngineTest;

TEST(Easing, KnownPointsOfTheCurves) {
    struct Case {
        Ease ease;
        float u, expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},    {Ease::InOutSine, 0.5f, 0.5f}, {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InSine, 0.5f, 0.29289322f}, {Ease::OutSine, 0.5f, 0.70710677f}, {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutCubic, 0.75f, 0.9375f},
    };
    for (auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.u), c.expected, 1e-6) << static_cast<int>(c.ease) << " " << c.u;
    for (Ease e : {Ease::Linear, Ease::InOutSine, Ease::OutQuad, Ease::InOutCubic}) {
        // The ends are compared exactly, unlike the inner points, so that a finished tween can
        // land on its target without a rounding error.
        EXPECT_EQ(EaseValue(e, 0), 0.f);
        EXPECT_EQ(EaseValue(e, 1), 1.f);
    }
}

TEST_F(TweenTest, LocalMoveFollowsTheCurveAndEndsExactlyOnTarget) {
    GameObject* item = GameObject::Create("item");
    item->transform()->SetLocalPosition({10, 20, 5});
    const Vector3 cell{-133.3f, 47.1f, 5};
    bool done = false;
    Tween t = Tween::LocalMove(item->transform(), cell, 0.1f, Ease::InOutSine).OnComplete([&] { done = true; });
    Engine::RunFrames(3);  // 0.05 s: halfway along the sine in-out curve
    Vector3 p = item->transform()->localPosition();
    // The tween started at time zero, so its progress is the current time over its 0.1 s duration.
    float e = EaseValue(Ease::InOutSine, static_cast<float>(Time::time() / 0.1));
    EXPECT_NEAR(p.x, 10 + (cell.x - 10) * e, 1e-3);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(done);
    // Seven frames make about 0.117 s, past the end; the position must equal the target and not
    // overshoot.
    Engine::RunFrames(4);
    EXPECT_EQ(item->transform()->localPosition(), cell);
    EXPECT_TRUE(done);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    int completions = 0;
    Tween ta = Tween::LocalMove(a->transform(), {100, 0, 0}, 1.f, Ease::Linear).OnComplete([&] { ++completions; });
    Tween::Scale(b->transform(), {3, 3, 1}, 1.f).OnComplete([&] { ++completions; });
    // Six frames are 0.1 s, a tenth of the linear move, so x is about 10.
    Engine::RunFrames(6);
    ta.Kill();
    float x = a->transform()->localPosition().x;
    EXPECT_NEAR(x, 10.f, 1e-3);
    // The flag asks for completion: the scale jumps to its end value and its callback runs. The
    // return value is the number of tweens ended.
    EXPECT_EQ(Tweens::Kill(b, true), 1) << "by its object";
    EXPECT_EQ(b->transform()->localScale(), Vector3(3, 3, 1));
    Engine::RunFrames(6);
    EXPECT_FLOAT_EQ(a->transform()->localPosition().x, x);
    // Only the scale tween's completion counts; the plainly killed move does not call back.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, TweenDiesQuietlyWithItsTargetAndUnscaledOnesIgnoreTheTimeScale) {
    GameObject* gone = GameObject::Create("gone");
    Tween t = Tween::LocalMove(gone->transform(), {1, 1, 0}, 1.f);
    // Destroyed while the tween is still due to write to it; the next frames must drop the tween.
    GameObject::Destroy(gone);
    Engine::RunFrames(2);
    EXPECT_FALSE(t.IsActive());

    GameObject* g = GameObject::Create("fade");
    auto* s = g->AddComponent<animtest::FakeSprite>();
    // Fades the FakeSprite through its alpha property, and finishes in 0.5 s of unscaled time
    // although scaled time stands still.
    Tween::Fade(g, 0.f, 0.5f, Ease::Linear).SetUnscaled();
    Time::SetTimeScale(0);
    Engine::RunFor(0.5);
    EXPECT_EQ(s->alpha, 0.f);
    Time::SetTimeScale(1);
}
