/*
 * Runs jobs on a pool of detached workers and brings results back through a queue that the main
 * thread empties. Workers::Run queues a job and starts or wakes a worker; MainThread::Post queues
 * for Drain, which first checks time-outs and then runs the jobs it took. Cancellation callbacks
 * also go to the main thread, and a time-out is noticed by Drain or by a query made there. The
 * pool, the main queue and each cancel state have their own mutex, and jobs and callbacks run with
 * these released.
 */
#include "engine/util/Tasks.h"

#include <cxxabi.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <typeinfo>

#include "engine/core/Debug.h"

namespace engine {

// ---- cancellation state ------------------------------------------------------------

namespace detail {
struct CancelState {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::map<int, std::function<void()>> callbacks;
    int nextId = 1;
    std::function<double()> timeSource;  // set with the time-out
    double deadline = 0.0;
    bool hasDeadline = false;
    bool inTimerList = false;  // listed for Drain's time-out check (stays set once listed)

    // The flag is set under the mutex that Register checks it under, so a callback is either in
    // the map taken here or is posted by Register; none is lost or run twice.
    void Cancel() {
        std::map<int, std::function<void()>> toRun;
        {
            std::lock_guard lock(mutex);
            if (cancelled.exchange(true)) return;
            toRun.swap(callbacks);
            hasDeadline = false;
        }
        // The map is ordered by id, so callbacks go out in order of registration, and with the
        // mutex free they may call Unregister on this state. An id already taken here can no
        // longer be withdrawn.
        for (auto& [id, cb] : toRun) RunOnMain(std::move(cb));
    }

    // Main thread: cancels when the time-out has come.
    void PollDeadline() {
        // The clock is copied out and called unlocked; Cancel below takes the same mutex, which is
        // not recursive.
        std::function<double()> clock;
        double due;
        {
            std::lock_guard lock(mutex);
            if (cancelled || !hasDeadline) return;
            clock = timeSource;
            due = deadline;
        }
        if (clock() >= due) Cancel();
    }
};
}  // namespace detail

namespace {

// ---- the main-thread queue ---------------------------------------------------------

struct MainState {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<std::function<void()>> jobs;
    // Weak references: a listed time-out does not keep a state alive once its source and tokens
    // are gone.
    std::vector<std::weak_ptr<detail::CancelState>> timers;
};
MainState& Main() {
    static MainState* s = new MainState();  // never destroyed: workers may post at exit
    return *s;
}
// The thread that runs static initialisation is the one that starts the program.
std::atomic<std::thread::id> gMainThread{std::this_thread::get_id()};

std::string Describe(const std::exception& e) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : typeid(e).name();
    // __cxa_demangle returns a malloc'd buffer, or null on failure, and free accepts both.
    std::free(name);
    return text + ": " + e.what();
}

// What escaped `fn`, as text; empty when nothing did.
std::string Guard(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return Describe(e);
    } catch (...) {
        return "unknown exception";
    }
    return {};
}

// ---- the worker pool ---------------------------------------------------------------

constexpr int kMaxWorkers = 64;

struct Pool {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    int threads = 0;
    // Workers inside the wait, including those notified that have not yet resumed.
    int idle = 0;
};
Pool& ThePool() {
    static Pool* p = new Pool();  // never destroyed: workers are detached
    return *p;
}

void WorkerLoop() {
    Pool& p = ThePool();
    std::unique_lock lock(p.mutex);
    for (;;) {
        ++p.idle;
        // The predicate is tested before sleeping, so a new worker can take the job it was started
        // for without a notify.
        p.wake.wait(lock, [&] { return !p.jobs.empty(); });
        --p.idle;
        std::function<void()> job = std::move(p.jobs.front());
        p.jobs.pop_front();
        lock.unlock();
        std::string failure = Guard(job);
        if (!failure.empty()) {
            std::string stack = Debug::StackText(1);
            MainThread::Post([failure, stack] { Debug::LogException(failure, stack); });
        }
        lock.lock();
    }
}

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct DefaultTime {
    std::mutex mutex;
    std::function<double()> source;
};
DefaultTime& TheDefaultTime() {
    static DefaultTime* d = new DefaultTime();
    return *d;
}

}  // namespace

namespace detail {
void RunGuarded(const std::function<void()>& fn) {
    std::string failure = Guard(fn);
    if (!failure.empty()) Debug::LogException(failure);
}

void RunOnMain(std::function<void()> fn) {
    if (MainThread::IsMainThread()) {
        RunGuarded(fn);
    } else {
        MainThread::Post(std::move(fn));
    }
}
}  // namespace detail

void Workers::Run(std::function<void()> job) {
    Pool& p = ThePool();
    std::string failure;
    {
        std::lock_guard lock(p.mutex);
        p.jobs.push_back(std::move(job));
        bool started = false;
        // Each queued job, this one included, is matched with a waiting worker. With two idle and
        // two jobs not yet taken, a third makes 3 > 2 and starts a thread.
        if (static_cast<int>(p.jobs.size()) > p.idle && p.threads < kMaxWorkers) {
            try {
                std::thread(WorkerLoop).detach();
                ++p.threads;
                started = true;
            } catch (const std::system_error& e) {
                // No new thread: the job waits for a busy worker.
                if (p.threads == 0) failure = e.what();
            }
        }
        if (!started) p.wake.notify_one();
    }
    if (!failure.empty()) Debug::LogError("cannot start a worker thread: " + failure);
}

void Workers::RunEach(std::vector<size_t> order, std::function<void(size_t)> job) {
    struct Batch {
        std::vector<size_t> order;
        std::function<void(size_t)> job;
        std::atomic<size_t> next{0};
        std::mutex mutex;
        std::condition_variable finished;
        size_t done = 0;
    };
    auto batch = std::make_shared<Batch>();
    batch->order = std::move(order);
    batch->job = std::move(job);
    const size_t count = batch->order.size();
    if (count == 0) return;
    // A helper that starts after the last job was taken touches only the batch.
    auto work = [batch, count] {
        // Threads claim positions with one atomic increment, so no position is run twice; a thread
        // stops when it draws a number at or past count.
        for (size_t n; (n = batch->next++) < count;) {
            batch->job(batch->order[n]);
            std::lock_guard lock(batch->mutex);
            if (++batch->done == count) batch->finished.notify_all();
        }
    };
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // The caller counts as one worker: 10 jobs on 4 cores queue 3 helpers. Since it also takes
    // jobs, the batch ends even when no helper gets a thread.
    for (size_t i = std::min(count, cores); i > 1; --i) Run(work);
    work();
    std::unique_lock lock(batch->mutex);
    batch->finished.wait(lock, [&] { return batch->done == count; });
}

int Workers::ThreadCount() {
    Pool& p = ThePool();
    std::lock_guard lock(p.mutex);
    return p.threads;
}

void MainThread::Post(std::function<void()> job) {
    MainState& m = Main();
    {
        std::lock_guard lock(m.mutex);
        m.jobs.push_back(std::move(job));
    }
    m.wake.notify_all();
}

void MainThread::Drain() {
    MainState& m = Main();
    std::vector<std::shared_ptr<detail::CancelState>> timers;
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard lock(m.mutex);
        auto& list = m.timers;
        for (auto it = list.begin(); it != list.end();) {
            auto s = it->lock();
            if (!s || s->cancelled) {
                it = list.erase(it);  // a cancelled source never takes a time-out again
            } else {
                timers.push_back(std::move(s));
                ++it;
            }
        }
        // Swapping takes just the jobs present now and leaves the mutex free for jobs and
        // callbacks that call Post.
        jobs.swap(m.jobs);
    }
    for (auto& t : timers) detail::RunGuarded([&t] { t->PollDeadline(); });
    for (auto& job : jobs) detail::RunGuarded(job);
}

bool MainThread::IsMainThread() { return gMainThread.load() == std::this_thread::get_id(); }

void MainThread::BindToCurrentThread() { gMainThread.store(std::this_thread::get_id()); }

// Only Post wakes this wait early; a cancellation time-out falling due does not.
bool MainThread::WaitForJobs(double maxSeconds) {
    MainState& m = Main();
    std::unique_lock lock(m.mutex);
    return m.wake.wait_for(lock, std::chrono::duration<double>(maxSeconds), [&] { return !m.jobs.empty(); });
}

size_t MainThread::Pending() {
    MainState& m = Main();
    std::lock_guard lock(m.mutex);
    return m.jobs.size();
}

// ---- cancellation ------------------------------------------------------------------

bool CancellationToken::IsCancellationRequested() const {
    if (!state_) return false;
    // On the main thread this may fire callbacks inside the call. Other threads just read the
    // flag, so they see a time-out after the main thread has noticed it.
    if (!state_->cancelled && MainThread::IsMainThread()) state_->PollDeadline();
    return state_->cancelled;
}

int CancellationToken::Register(std::function<void()> callback) const {
    if (!state_) return 0;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->cancelled) {
            int id = state_->nextId++;
            state_->callbacks.emplace(id, std::move(callback));
            return id;
        }
    }
    MainThread::Post(std::move(callback));
    return 0;
}

void CancellationToken::Unregister(int id) const {
    // Id 0 is what Register gives when nothing was stored; stored ids start at 1.
    if (!state_ || id == 0) return;
    std::lock_guard lock(state_->mutex);
    state_->callbacks.erase(id);
}

CancellationSource::CancellationSource(std::function<double()> timeSource)
    : state_(std::make_shared<detail::CancelState>()) {
    state_->timeSource = std::move(timeSource);
}

void CancellationSource::Cancel() { state_->Cancel(); }

void CancellationSource::CancelAfter(double seconds) {
    bool addTimer = false;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->cancelled) return;
        if (!state_->timeSource) {
            DefaultTime& d = TheDefaultTime();
            std::lock_guard dl(d.mutex);
            // The clock is fixed by the first time-out, so a later SetDefaultTimeSource does not
            // mix two clocks in one deadline.
            state_->timeSource = d.source ? d.source : std::function<double()>(SteadySeconds);
        }
        // Zero, negative and NaN seconds fall due at the next check, not inside this call. The
        // clock runs with the state's mutex held, so it must not cancel or re-arm this source.
        state_->deadline = state_->timeSource() + (std::isnan(seconds) ? 0.0 : seconds);
        state_->hasDeadline = true;
        addTimer = !state_->inTimerList;
        state_->inTimerList = true;
    }
    if (addTimer) {
        // Listed after the state's mutex is released, so the two mutexes are not held together.
        MainState& m = Main();
        std::lock_guard lock(m.mutex);
        m.timers.push_back(state_);
    }
}

void CancellationSource::SetDefaultTimeSource(std::function<double()> timeSource) {
    DefaultTime& d = TheDefaultTime();
    std::lock_guard lock(d.mutex);
    d.source = std::move(timeSource);
}

}  // namespace engine
