#include "EngineFixture.h"
#include "engine/core/Time.h"
#include "engine/util/DateTime.h"
#include "engine/util/DeviceClock.h"
#include "engine/util/Tasks.h"
#include "engine/core/TaskAwait.h"

using namespace engine;

TEST_F(EngineTest, DeviceDateAndRealTimeAdvanceWithTheSimulatedClock) {
    EXPECT_EQ(DeviceClock::UtcUnixMs(), 1700000000000);
    Engine::RunFor(90);
    EXPECT_EQ(DeviceClock::UtcUnixMs(), 1700000090000);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 90.0, 1e-6);
    EXPECT_EQ(DateTime::UtcNow().ToUnixMs(), 1700000090000);
}

TEST_F(EngineTest, WorkerResultsReachTheMainThreadDuringAFrame) {
    auto task = RunOnWorker([] { return 41 + 1; });
    int got = 0;
    task.Then([&](const Task<int>& t) { got = t.Result(); });
    MainThread::WaitForJobs(5.0);
    EXPECT_EQ(got, 0) << "handed back only between frames";
    Engine::Step();
    EXPECT_EQ(got, 42);
}

TEST_F(EngineTest, RoutineAwaitsAWorkerTask) {
    struct Host : ComponentT<Host> {};
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int got = 0;
    auto task = RunOnWorker([] { return 7; });
    h->StartRoutine([](Task<int> t, int* out) -> Routine {
        co_await Await(t);
        *out = t.Result();
    }(task, &got));
    for (int i = 0; i < 600 && got == 0; ++i) {
        MainThread::WaitForJobs(0.01);
        Engine::Step();
    }
    EXPECT_EQ(got, 7);
}
