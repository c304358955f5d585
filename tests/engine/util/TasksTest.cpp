/*
 * Exercises tasks, completion sources, cancellation and the worker pool around one rule: work
 * finished on a worker reaches its task and callbacks when the main thread calls Drain. The
 * fixture makes the test's thread the main thread and collects logged exceptions, so a test can
 * choose when queued effects happen and look at the state before and after. Time-outs use a clock
 * variable that the test moves by hand, and they too are noticed during Drain. Completing a source
 * on the main thread, by contrast, runs its callbacks immediately.
 */
#include "engine/util/Tasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"

using namespace engine;

namespace {

// Starts and ends every test with an empty main-thread queue and records the
// exceptions reported to the engine log.
class TasksTest : public ::testing::Test {
protected:
    // Leftover jobs are drained before the listener is added, so their exceptions do not count
    // towards this test.
    void SetUp() override {
        MainThread::BindToCurrentThread();
        MainThread::Drain();
        listener_ = Debug::Subscribe([this](const LogEntry& e) {
            if (e.kind == LogKind::Exception) exceptions_.push_back(e);
        });
        Debug::SetConsole(false);
    }
    // The last drain runs while the listener is still subscribed. The listener captures this
    // fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override {
        MainThread::Drain();
        Debug::Unsubscribe(listener_);
        Debug::SetConsole(true);
    }
    // Waits (bounded) for a worker to hand something to the main thread, then drains.
    void DrainAfterWorker() {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(MainThread::WaitForJobs(5.0));
        MainThread::Drain();
    }

    std::vector<LogEntry> exceptions_;
    int listener_ = 0;
};

}  // namespace

TEST_F(TasksTest, WorkerResultReachesTheMainThreadOnlyOnDrain) {
    std::atomic<bool> ranOnWorker{false};
    Task<int> task = RunOnWorker([&] {
        ranOnWorker = !MainThread::IsMainThread();
        return 42;
    });
    bool calledOnMain = false;
    int seen = 0;
    task.Then([&](const Task<int>& t) {
        calledOnMain = MainThread::IsMainThread();
        seen = t.Result();
    });
    ASSERT_TRUE(MainThread::WaitForJobs(5.0));
    // The worker has finished and its completion is queued, but the task stays open until the main
    // thread drains.
    EXPECT_FALSE(task.IsDone());
    EXPECT_EQ(seen, 0);
    MainThread::Drain();
    EXPECT_TRUE(ranOnWorker);
    EXPECT_TRUE(task.IsSucceeded());
    EXPECT_EQ(task.Result(), 42);
    EXPECT_TRUE(calledOnMain);
    EXPECT_EQ(seen, 42);

    // A callback added to a finished task waits for the next Drain.
    bool late = false;
    task.Then([&](const Task<int>&) { late = true; });
    EXPECT_FALSE(late);
    MainThread::Drain();
    EXPECT_TRUE(late);
}

TEST_F(TasksTest, WorkerFailuresFaultTheTaskOrAreLoggedOnTheMainThread) {
    Task<void> task = RunOnWorker([] { throw std::runtime_error("socket gone"); });
    DrainAfterWorker();
    ASSERT_TRUE(task.IsFaulted());
    // Result rethrows the stored exception with its original type.
    EXPECT_THROW(task.Result(), std::runtime_error);

    // Run returns no task that could carry the exception, so it is logged instead. The count of
    // one below also shows that the faulted task above logged nothing.
    Workers::Run([] { throw std::runtime_error("stray job"); });
    DrainAfterWorker();
    ASSERT_EQ(exceptions_.size(), 1u);
    EXPECT_NE(exceptions_[0].text.find("stray job"), std::string::npos);
    EXPECT_FALSE(exceptions_[0].stack.empty());
}

TEST_F(TasksTest, FirstAnswerWinsEvenWhenThreadsRace) {
    CompletionSource<int64_t> source;
    // Asking for a result before there is one is a logic error, not a wait.
    EXPECT_THROW(source.GetTask().Result(), std::logic_error);
    std::atomic<int> winners{0};
    std::vector<std::thread> racers;
    for (int i = 1; i <= 8; ++i) {
        // i is captured by value because the loop changes it while earlier threads may still be
        // running.
        racers.emplace_back([&, i] {
            if (source.TrySetResult(i)) ++winners;
        });
    }
    for (auto& r : racers) r.join();
    EXPECT_EQ(winners.load(), 1);
    // No Drain is needed here: the winning call settles the source itself, even from another
    // thread.
    const int64_t first = source.GetTask().Result();
    EXPECT_FALSE(source.TrySetResult(99));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_EQ(source.GetTask().Result(), first);
}

TEST_F(TasksTest, ThrowingCallbackEndsOnlyItself) {
    CompletionSource<std::string> source;
    std::vector<std::string> calls;
    source.GetTask().Then([&](const Task<std::string>&) {
        calls.push_back("first");
        throw std::runtime_error("callback broke");
    });
    source.GetTask().Then([&](const Task<std::string>& t) { calls.push_back("second:" + t.Result()); });
    // Completed on the main thread: the callbacks run at once.
    EXPECT_TRUE(source.TrySetResult("ok"));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second:ok"}));
    ASSERT_EQ(exceptions_.size(), 1u);
    EXPECT_NE(exceptions_[0].text.find("std::runtime_error: callback broke"), std::string::npos);
    EXPECT_FALSE(exceptions_[0].stack.empty());

    // A throwing queued job does not stop the jobs after it.
    bool after = false;
    // An int is thrown to cover exceptions that do not derive from std::exception.
    MainThread::Post([] { throw 7; });
    MainThread::Post([&] { after = true; });
    MainThread::Drain();
    EXPECT_TRUE(after);
    // One entry comes from the callback above and one from the thrown int.
    EXPECT_EQ(exceptions_.size(), 2u);
}

// Drain runs only the jobs queued when it starts, so a job that keeps posting itself cannot hold
// the main thread forever.
TEST_F(TasksTest, JobsPostedDuringDrainWaitForTheNextOne) {
    int stage = 0;
    MainThread::Post([&] {
        stage = 1;
        MainThread::Post([&] { stage = 2; });
    });
    MainThread::Drain();
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(MainThread::Pending(), 1u);
    MainThread::Drain();
    EXPECT_EQ(stage, 2);
}

// The deadline is 100.0 + 4.5 = 104.5 and is inclusive: a drain at 104.4 does nothing, while one
// at exactly 104.5 cancels.
TEST_F(TasksTest, CancelAfterFollowsTheGivenTimeSource) {
    double now = 100.0;
    CancellationSource source([&] { return now; });
    CancellationToken token = source.Token();
    int fired = 0;
    token.Register([&] { ++fired; });
    source.CancelAfter(4.5);
    now = 104.4;
    MainThread::Drain();
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_EQ(fired, 0);
    now = 104.5;
    MainThread::Drain();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(fired, 1);
    source.Cancel();  // once only
    MainThread::Drain();
    EXPECT_EQ(fired, 1);
    // Registering on a cancelled token still calls back, on the next Drain.
    token.Register([&] { ++fired; });
    MainThread::Drain();
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(CancellationToken::None().IsCancellationRequested());
}

TEST_F(TasksTest, RaceEndsWithTheFirstAnswerOrTheTimeOut) {
    double now = 0.0;
    // The default clock refers to a local variable, so it must be reset before this test returns.
    CancellationSource::SetDefaultTimeSource([&] { return now; });
    {
        // The time-out comes first: the wait is cancelled and a late answer is dropped.
        CompletionSource<int64_t> answers;
        CancellationSource cts;
        cts.CancelAfter(4.5);
        Task<int64_t> wait = WithCancellation(answers.GetTask(), cts.Token());
        now = 4.6;
        MainThread::Drain();
        EXPECT_TRUE(wait.IsCanceled());
        EXPECT_THROW(wait.Result(), OperationCanceled);
        answers.TrySetResult(5);
        EXPECT_TRUE(wait.IsCanceled());
    }
    {
        // The answer comes first: a later time-out changes nothing.
        CompletionSource<int64_t> answers;
        CancellationSource cts;
        cts.CancelAfter(4.5);
        Task<int64_t> wait = WithCancellation(answers.GetTask(), cts.Token());
        // Settled on the main thread, the answer passes through to the wait at once, without a
        // Drain.
        answers.TrySetResult(638400000000000000);
        EXPECT_EQ(wait.Result(), 638400000000000000);
        now = 10.0;
        MainThread::Drain();
        // The time-out still cancels its own token at 10.0; only the wait that already has its
        // answer ignores it.
        EXPECT_TRUE(cts.IsCancellationRequested());
        EXPECT_TRUE(wait.IsSucceeded());
    }
    {
        // A task without a value ends the same way.
        CompletionSource<void> done;
        CancellationSource cts;
        Task<void> wait = WithCancellation(done.GetTask(), cts.Token());
        cts.Cancel();
        EXPECT_TRUE(wait.IsCanceled());
        // Cancelling the wait does not settle the underlying source, which can still take its
        // result.
        EXPECT_TRUE(done.TrySetResult());
    }
    CancellationSource::SetDefaultTimeSource({});
}

TEST_F(TasksTest, BlockingJobsRunSideBySide) {
    // Five jobs that each wait for all five to have started: only a pool that grows
    // past busy workers lets them finish.
    std::mutex m;
    std::condition_variable cv;
    int started = 0;
    std::atomic<int> finished{0};
    for (int i = 0; i < 5; ++i) {
        Workers::Run([&] {
            std::unique_lock lock(m);
            ++started;
            cv.notify_all();
            // Waiting releases the mutex, which lets the other jobs enter and raise started. A
            // pool stuck below five threads would time out here, leaving finished short of five.
            if (cv.wait_for(lock, std::chrono::seconds(5), [&] { return started == 5; })) ++finished;
            // This second notification is for the test thread, which waits on the same condition
            // variable for finished to reach five.
            cv.notify_all();
        });
    }
    std::unique_lock lock(m);
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return finished == 5; }))
        << "started " << started;
    EXPECT_GE(Workers::ThreadCount(), 5);
}
