/*
 * Sends touches and clicks through the input system and counts the effects that a CursorManager
 * keeps as children of its camera object. An effect is active while it plays and goes back to a
 * pool when it is done, so the child count tells how many were made and the active children how
 * many are playing. Injected input is seen at the next engine step.
 */
#include "framework/ui/CursorManager.h"

#include <gtest/gtest.h>

#include "tests/engine/render/ScreenFixture.h"

using namespace engine;
using game::CursorManager;

namespace {
// A camera carrying the touch feedback, with a short burst effect as its template.
class CursorManagerTest : public ScreenTest {
protected:
    CursorManager* Make(int poolSize) {
        GameObject* fx = GameObject::Create("TouchFx");
        fx->SetActive(false);
        auto* ps = fx->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        // An emission of 0.1 s and a particle lifetime of 0.4 s end after about half a second, so
        // the one-second waits in the tests outlast an effect.
        ps->duration = 0.1f;
        ps->burst = 3;
        ps->rateOverTime = 0;
        ps->startLifetime = 0.4f;
        GameObject* camObj = GameObject::Create("UICamera");
        // Kept inactive until the template, pool size and scale are set, so the manager builds its
        // pool from them.
        camObj->SetActive(false);
        camObj->transform()->SetPosition({0, 0, -10});
        camObj->AddComponent<Camera>();
        auto* cm = camObj->AddComponent<CursorManager>();
        cm->m_touchEffect = ps;
        cm->m_touchPoolSize = poolSize;
        cm->m_overrideScale = 2;
        camObj->SetActive(true);
        return cm;
    }
    static int Effects(CursorManager* cm) { return cm->transform()->childCount(); }
    static int Playing(CursorManager* cm) {
        int n = 0;
        for (int i = 0; i < cm->transform()->childCount(); ++i) n += cm->transform()->GetChild(i)->gameObject()->activeSelf();
        return n;
    }
    static void Touch(int finger, Vector2 p) { Input::Inject(InputEvent::TouchDown(finger, p)); }
    static void Lift(int finger, Vector2 p) { Input::Inject(InputEvent::TouchUp(finger, p)); }
};
}  // namespace

TEST_F(CursorManagerTest, APoolOfNoneStillMakesOneEffect) {
    CursorManager* cm = Make(0);
    EXPECT_EQ(CursorManager::Instance(), cm);
    // A pool size of 0 is raised to one effect, which waits in the pool at the override scale.
    EXPECT_EQ(Effects(cm), 1);
    EXPECT_EQ(cm->m_touchPool.size(), 1u);
    EXPECT_EQ(cm->transform()->GetChild(0)->localScale(), Vector3(2, 2, 2));
}

TEST_F(CursorManagerTest, NineQuickTapsMakeOneMoreEffectAndAllComeBack) {
    CursorManager* cm = Make(8);
    // Each tap takes two frames, so the first effect is still playing when the ninth tap comes.
    // The eight pooled ones are then in use and one more has to be made.
    for (int i = 0; i < 9; ++i) {
        Touch(0, {100.f + 10 * i, 100});
        Engine::Step();
        Lift(0, {100.f + 10 * i, 100});
        Engine::Step();
    }
    EXPECT_EQ(Effects(cm), 9);
    EXPECT_EQ(Playing(cm), 9);
    Engine::RunFor(1);
    EXPECT_EQ(Playing(cm), 0);
    EXPECT_EQ(cm->m_touchPool.size(), 9u) << "the extra one joins the idle ones once it has played";
}

TEST_F(CursorManagerTest, OnlyASingleFingerPlaysAndOnlyInTheFrameItBegan) {
    CursorManager* cm = Make(8);
    Touch(0, {320, 180});
    // The touch begins in the first of these frames; the other nine must not start further
    // effects.
    Engine::RunFrames(10);  // held down
    EXPECT_EQ(Playing(cm), 1);
    Lift(0, {320, 180});
    Engine::RunFor(1);
    Touch(0, {100, 100});
    Touch(1, {200, 100});
    // Both fingers go down before the step, so the manager sees two touches in the frame in which
    // they began.
    Engine::Step();
    EXPECT_EQ(Playing(cm), 0) << "a two-finger touch plays nothing";
    Lift(0, {100, 100});
    Lift(1, {200, 100});
    MoveTo({50, 50});
    Press({50, 50});
    EXPECT_EQ(Playing(cm), 0) << "nor does a mouse click";
}
