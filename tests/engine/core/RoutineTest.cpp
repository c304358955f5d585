/*
 * Steps the engine by hand and checks the order and frame in which routines, delayed invokes and
 * phase hooks run. The helper routines append strings to the events list of the component that
 * runs them, often with the frame number, so one list shows both order and timing. StartRoutine
 * runs a body up to its first wait inside the call; the rest runs as Engine::Step, RunFrames or
 * RunFor advance frames. The two tests on phase hooks record into a local vector instead, which
 * their callbacks reach by reference or pointer.
 */
#include "engine/core/Routine.h"

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
class Host : public ComponentT<Host> {
public:
    std::vector<std::string> events;
    // Counted apart from events, so a test can tell invokes from routine progress.
    int invoked = 0;
    void Ping() { ++invoked; }
};

Routine Waits(Host* h) {
    h->events.push_back("start@" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    h->events.push_back("next@" + std::to_string(Time::frameCount()));
    co_await Seconds{1.0f};
    h->events.push_back("1s@" + std::to_string(Time::frameCount()));
    co_await RealSeconds{0.5f};
    h->events.push_back("real@" + std::to_string(Time::frameCount()));
    co_await EndOfFrame{};
    h->events.push_back("eof@" + std::to_string(Time::frameCount()));
}

Routine Child(Host* h) {
    h->events.push_back("child-in");
    co_await NextFrame{};
    h->events.push_back("child-out");
}

// The child starts inside this co_await, so "child-in" is recorded before StartRoutine returns,
// and the parent goes on in the same step in which the child ends.
Routine Parent(Host* h) {
    co_await Child(h);
    h->events.push_back("parent-after");
}

// Other tests use this as a routine that is still waiting when they stop it, deactivate its object
// or let a neighbour fail; "done" appears only if the wait runs out.
Routine LongWait(Host* h) {
    co_await Seconds{60.0f};
    h->events.push_back("done");
}

Routine Throws(Host* h) {
    h->events.push_back("before");
    // Waiting first makes the exception arise while a frame resumes the routine, not inside
    // StartRoutine.
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}
}  // namespace

TEST_F(EngineTest, RoutineRunsAtOnceToFirstWaitAndResumesOnEachWaitKind) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    h->StartRoutine(Waits(h));
    ASSERT_EQ(h->events, (std::vector<std::string>{"start@0"}));
    Engine::RunFrames(1);
    EXPECT_EQ(h->events.back(), "next@1");
    // The scaled wait began on frame 1, so it ends on 1 + 60 = 61.
    Engine::RunFrames(60);  // 1 s at 1/60 s a frame
    EXPECT_EQ(h->events.back(), "1s@61");
    // Stepped frames advance the real-time wait too: 0.5 s is 30 frames, and 61 + 30 = 91.
    Engine::RunFrames(30);
    // Stops here if an entry is missing, since events[3] is read next without a bounds check.
    ASSERT_GE(h->events.size(), 4u);
    EXPECT_EQ(h->events[3], "real@91");
    EXPECT_EQ(h->events.size(), 5u) << "end-of-frame wait resumes in the same frame";
    EXPECT_EQ(h->events.back(), "eof@91");
}

TEST_F(EngineTest, ScaledWaitDoesNotAdvanceWhileTimeScaleIsZeroButRealWaitDoes) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    Time::SetTimeScale(0);
    auto handle = h->StartRoutine(LongWait(h));
    // Twice the length of the wait, so a wait that ignored the time scale would have ended.
    Engine::RunFor(120);
    EXPECT_TRUE(h->events.empty());
    EXPECT_TRUE(handle.IsRunning());
    Time::SetTimeScale(1);
    // The extra 0.1 s is about six frames, so rounding in the summed frame times cannot decide the
    // result.
    Engine::RunFor(60.1);
    EXPECT_EQ(h->events, (std::vector<std::string>{"done"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(EngineTest, UntilIsCheckedOncePerFrameFromTheNextFrame) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int checks = 0;
    bool flag = true;
    // The lambda takes pointers as parameters instead of capturing, because parameters are copied
    // into the coroutine's frame, while captures would die with the temporary lambda at the end of
    // this statement.
    h->StartRoutine([](Host* host, int* checks, bool* flag) -> Routine {
        co_await Until{[=] {
            ++*checks;
            return *flag;
        }};
        host->events.push_back("until");
    }(h, &checks, &flag));
    // The flag is already true, yet the start call does not test it; the first check belongs to
    // the next frame.
    EXPECT_EQ(checks, 0);
    Engine::Step();
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(h->events.size(), 1u);
}

TEST_F(EngineTest, AwaitedChildRoutineResumesParentWhenItEnds) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    h->StartRoutine(Parent(h));
    EXPECT_EQ(h->events, (std::vector<std::string>{"child-in"}));
    Engine::Step();
    EXPECT_EQ(h->events, (std::vector<std::string>{"child-in", "child-out", "parent-after"}));
}

TEST_F(EngineTest, DeactivationAndStopEndRoutinesButInvokesSurviveDeactivation) {
    GameObject* g = GameObject::Create("h");
    auto* h = g->AddComponent<Host>();
    Methods::Add<Host>("Ping", &Host::Ping);
    auto handle = h->StartRoutine(LongWait(h));
    h->Invoke("Ping", 0.5f);
    // Both calls stay pending under the same name: this one fires in the next frame, the one above
    // after half a second.
    h->Invoke("Ping", 0.0f);
    EXPECT_EQ(h->invoked, 0) << "never inside the scheduling call";
    EXPECT_TRUE(h->IsInvoking("Ping"));
    // Ends the waiting routine at once, before any frame runs, but leaves both invokes queued.
    g->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    Engine::Step();
    EXPECT_EQ(h->invoked, 1) << "0 s runs next frame, even while inactive";
    Engine::RunFor(0.5);
    EXPECT_EQ(h->invoked, 2);
    EXPECT_FALSE(h->IsInvoking());
    h->Invoke("Ping", 1.0f);
    h->CancelInvoke("Ping");
    Engine::RunFor(2);
    EXPECT_EQ(h->invoked, 2);
    // Active again, so that the routine below is ended by StopRoutine and not by an inactive
    // object.
    g->SetActive(true);
    auto h2 = h->StartRoutine(LongWait(h));
    h->StopRoutine(h2);
    EXPECT_FALSE(h2.IsRunning());
    h->Invoke("Ping", 1.0f);
    GameObject::Destroy(g);
    Engine::RunFor(2);
    EXPECT_EQ(h->events.size(), 0u);
}

TEST_F(EngineTest, ExceptionInRoutineEndsOnlyThatRoutine) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    auto bad = h->StartRoutine(Throws(h));
    // Runs on the same component as the failing routine, so a failure that took its neighbours
    // along would show.
    auto good = h->StartRoutine(LongWait(h));
    // The exception does not leave Step; it turns up in the log as an entry that contains its
    // message.
    Engine::Step();
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
    bool logged = false;
    for (auto& e : log) logged |= e.kind == LogKind::Exception && e.text.find("routine failed") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(EngineTest, FramePhasesRunInOrder) {
    // With the fixed step equal to the frame step, the frame has one fixed pass and "hook:Fixed"
    // appears once.
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    std::vector<std::string> order;
    struct P : ComponentT<P> {
        std::vector<std::string>* out = nullptr;
        void Update() override { out->push_back("Update"); }
        void LateUpdate() override { out->push_back("Late"); }
    };
    auto* p = GameObject::Create("p")->AddComponent<P>();
    // Must be set before the first step, as Update and LateUpdate use the pointer unchecked.
    p->out = &order;
    Engine::Step();  // Start happens here
    order.clear();
    // The index is cast to Phase below, so these names must stay in the order of the enum's
    // values.
    const char* names[] = {"Input", "Fixed", "Start", "Update", "Routines", "Invokes", "MainQueue",
                           "Late", "Animate", "Render", "EndOfFrame", "Destroy"};
    for (int i = 0; i < 12; ++i) {
        std::string n = names[i];
        Engine::AddPhaseHook(static_cast<Phase>(i), [&order, n] { order.push_back("hook:" + n); });
    }
    p->StartRoutine([](std::vector<std::string>* out) -> Routine {
        co_await NextFrame{};
        out->push_back("routine");
        co_await EndOfFrame{};
        out->push_back("eof");
    }(&order));
    p->Invoke("x", 0, [&order] { order.push_back("invoke"); });
    Engine::Step();
    // Each hook follows its phase's own work: "Update" comes before "hook:Update", and "eof"
    // before "hook:EndOfFrame".
    std::vector<std::string> expected = {"hook:Input", "hook:Fixed", "hook:Start", "Update", "hook:Update",
                                         "routine", "hook:Routines", "invoke", "hook:Invokes", "hook:MainQueue",
                                         "Late", "hook:Late", "hook:Animate", "hook:Render", "eof",
                                         "hook:EndOfFrame", "hook:Destroy"};
    EXPECT_EQ(order, expected);
}

TEST_F(EngineTest, HooksAddedOrRemovedDuringAPassTakeEffectFromTheNextPass) {
    std::vector<std::string> order;
    int second = 0, added = 0;
    // Changes the hook list while that list is being run. Zero in second or added means there is
    // no such hook, so the removal and the addition each happen once.
    Engine::AddPhaseHook(Phase::Update, [&] {
        order.push_back("first");
        if (second) {
            Engine::RemovePhaseHook(second);
            second = 0;
        }
        if (!added) added = Engine::AddPhaseHook(Phase::Update, [&] { order.push_back("added"); });
    });
    second = Engine::AddPhaseHook(Phase::Update, [&] { order.push_back("second"); });
    Engine::AddPhaseHook(Phase::Late, [&] { order.push_back("late"); });
    Engine::Step();
    // The removed hook still runs in this pass and the new one does not; the next pass shows both
    // changes.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "late"}));
    order.clear();
    Engine::Step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added", "late"}));
    order.clear();
    // Removed between steps, so the hook is already gone in the next one.
    Engine::RemovePhaseHook(added);
    Engine::Step();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "late"}));
}
