/*
 * Checks that engine time, the device date and work done on other threads meet correctly at frame
 * boundaries. The fixture tests step a simulated clock from a fixed date, so dates can be compared
 * exactly. The speed tests start their own engine or clock and check that faster time is still cut
 * into short steps.
 */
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
    // Waiting only lets the worker finish. The Then callback runs on the main thread inside Step,
    // so got is still 0 here.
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
    // The task and the pointer are passed as parameters, not captured, because the coroutine keeps
    // its own copies of parameters while the lambda object is gone after this statement.
    h->StartRoutine([](Task<int> t, int* out) -> Routine {
        co_await Await(t);
        *out = t.Result();
    }(task, &got));
    // The bound keeps a lost result from hanging the test: 600 waits of up to 0.01 s are about 6
    // s.
    for (int i = 0; i < 600 && got == 0; ++i) {
        MainThread::WaitForJobs(0.01);
        Engine::Step();
    }
    EXPECT_EQ(got, 7);
}

TEST(ClockSpeedTest, GameTimeFixedStepsAndTheDeviceDateKeepTogetherAtAnySpeed) {
    for (double speed : {1.0, 20.0, 100.0, 1000.0}) {
        EngineOptions o;
        o.simulated = true;
        o.startUnixMs = 1700000000000;
        o.clockSpeed = speed;
        Engine::Init(o);
        Engine::RunFor(600);
        EXPECT_NEAR(Time::time(), 600, 0.2) << speed;
        EXPECT_NEAR(Time::fixedTime(), 600, 0.2) << speed;
        EXPECT_NEAR(static_cast<double>(DeviceClock::UtcUnixMs() - o.startUnixMs), 600000, 200) << speed;
        EXPECT_LE(Time::unscaledDeltaTime(), kMaxClockStep + 1e-6) << speed;
        // Without the fixture, each speed has to end its own engine before the next Init.
        Engine::Shutdown();
    }
}

TEST(ClockSpeedTest, ASpedUpRealClockHandsOutItsTimeInShortStepsWithoutLosingAny) {
    RealClock clock(1000);
    double total = 0;
    double longest = 0;
    const double start = SteadySeconds();
    while (SteadySeconds() - start < 0.05) {
        double step = clock.NextFrame(1000);
        total += step;
        longest = std::max(longest, step);
    }
    EXPECT_LE(longest, kMaxClockStep + 1e-9);
    EXPECT_NEAR(clock.Delivered(), total, 1e-3);
    // About 50 s of clock time in 0.05 s: frames run back to back while time is owed.
    EXPECT_GT(total, 0.6 * (SteadySeconds() - start) * 1000 - 1);
}
