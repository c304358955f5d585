// Work off the main thread and results handed back to it: a worker pool, the
// main-thread queue the frame loop drains once per frame, one-shot tasks with
// completion sources, and cancellation tokens with time-outs.
//
// Threads: Workers::Run and MainThread::Post may be called from any thread. Task
// callbacks (Then) and cancellation callbacks always run on the main thread: at once
// when the task completes (or the token is cancelled) on the main thread, otherwise
// during the next MainThread::Drain. An exception escaping a callback or a posted job is
// reported through Debug::LogException with its stack text and ends only that callback.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>
#include <vector>

namespace engine {

// A pool of worker threads; it grows when every worker is busy, so blocking jobs
// (socket waits) run side by side.
class Workers {
public:
    static void Run(std::function<void()> job);
    // Runs job(i) for every i of `order`, taken in that order, side by side on worker
    // threads with the calling thread helping; returns once every job has finished.
    // A job must not throw.
    static void RunEach(std::vector<size_t> order, std::function<void(size_t)> job);
    // Number of worker threads started so far.
    static int ThreadCount();
};

// The main thread's job queue.
class MainThread {
public:
    static void Post(std::function<void()> job);
    // Runs every job queued before the call (jobs they post wait for the next Drain)
    // after firing the cancellation time-outs that are due. Called by the frame loop
    // once per frame, between frames.
    static void Drain();
    static bool IsMainThread();
    // Makes the calling thread the main thread (the thread that started the program is
    // the main thread by default).
    static void BindToCurrentThread();
    // Blocks until a job is queued or the time (real seconds) has passed; true when a
    // job is waiting. For tools and tests that have no frame loop.
    static bool WaitForJobs(double maxSeconds);
    // Number of jobs waiting.
    static size_t Pending();
};

// Thrown by Task::Result of a cancelled task.
class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("the operation was canceled") {}
};

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

namespace detail {
// Runs a callback on the main thread, reporting what escapes it.
void RunGuarded(const std::function<void()>& fn);
// Runs now on the main thread, else queues for the main thread.
void RunOnMain(std::function<void()> fn);
}  // namespace detail

template <class T>
class CompletionSource;

// A one-shot result shared by its producer and its readers.
template <class T>
class Task {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    struct State {
        std::mutex mutex;
        TaskStatus status = TaskStatus::Pending;
        std::optional<Stored> value;
        std::exception_ptr error;
        std::vector<std::function<void(const Task&)>> callbacks;
    };

public:
    // A task that never completes (tests whether a handle was made with IsValid).
    Task() = default;

    bool IsValid() const { return state_ != nullptr; }
    TaskStatus Status() const {
        if (!state_) return TaskStatus::Pending;
        std::lock_guard lock(state_->mutex);
        return state_->status;
    }
    bool IsDone() const { return Status() != TaskStatus::Pending; }
    bool IsSucceeded() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

    // The value of a succeeded task; rethrows the error of a faulted one, throws
    // OperationCanceled for a cancelled one and std::logic_error while pending.
    decltype(auto) Result() const {
        std::lock_guard lock(state_->mutex);
        switch (state_->status) {
            case TaskStatus::Pending: throw std::logic_error("task result read before it completed");
            case TaskStatus::Faulted: std::rethrow_exception(state_->error);
            case TaskStatus::Canceled: throw OperationCanceled();
            case TaskStatus::Succeeded: break;
        }
        if constexpr (std::is_void_v<T>) {
            return;
        } else {
            return static_cast<const T&>(*state_->value);
        }
    }
    std::exception_ptr Error() const {
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }

    // Calls `callback` with the finished task on the main thread. On a task that has
    // already finished the callback waits for the next Drain.
    void Then(std::function<void(const Task&)> callback) const {
        {
            std::lock_guard lock(state_->mutex);
            if (state_->status == TaskStatus::Pending) {
                state_->callbacks.push_back(std::move(callback));
                return;
            }
        }
        Task self = *this;
        MainThread::Post([self, cb = std::move(callback)] { cb(self); });
    }

    static Task FromResult(Stored value) {
        Task t(std::make_shared<State>());
        t.Complete(TaskStatus::Succeeded, std::move(value), nullptr);
        return t;
    }

private:
    friend class CompletionSource<T>;
    explicit Task(std::shared_ptr<State> s) : state_(std::move(s)) {}

    // First completion wins; false when the task had already finished.
    bool Complete(TaskStatus status, std::optional<Stored> value, std::exception_ptr error) {
        std::vector<std::function<void(const Task&)>> callbacks;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->status != TaskStatus::Pending) return false;
            state_->status = status;
            state_->value = std::move(value);
            state_->error = std::move(error);
            callbacks.swap(state_->callbacks);
        }
        for (auto& cb : callbacks) {
            Task self = *this;
            detail::RunOnMain([self, cb = std::move(cb)] { cb(self); });
        }
        return true;
    }

    std::shared_ptr<State> state_;
};

// The producer side of a Task: the first answer wins, later ones are ignored.
template <class T>
class CompletionSource {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

public:
    CompletionSource() : task_(std::make_shared<typename Task<T>::State>()) {}

    Task<T> GetTask() const { return task_; }

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    bool TrySetResult(U value) {
        return task_.Complete(TaskStatus::Succeeded, Stored(std::move(value)), nullptr);
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    bool TrySetResult() {
        return task_.Complete(TaskStatus::Succeeded, Stored{}, nullptr);
    }
    bool TrySetException(std::exception_ptr error) {
        return task_.Complete(TaskStatus::Faulted, std::nullopt, std::move(error));
    }
    bool TrySetCanceled() { return task_.Complete(TaskStatus::Canceled, std::nullopt, nullptr); }

private:
    Task<T> task_;
};

namespace detail {
struct CancelState;
}

// Tells whether cancellation was asked for. A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool CanBeCanceled() const { return state_ != nullptr; }
    // True once cancelled. On the main thread this also notices a time-out that is due
    // before the next Drain.
    bool IsCancellationRequested() const;
    // Calls `callback` on the main thread when cancelled (queued at once when already
    // cancelled); the id serves Unregister. A never-cancelled token returns 0.
    int Register(std::function<void()> callback) const;
    void Unregister(int id) const;

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : state_(std::move(s)) {}
    std::shared_ptr<detail::CancelState> state_;
};

// Cancels its tokens on request or after a time-out measured on a time source
// (seconds; the default time source unless one is given).
class CancellationSource {
public:
    explicit CancellationSource(std::function<double()> timeSource = {});

    CancellationToken Token() const { return CancellationToken(state_); }
    void Cancel();
    // Cancels once the time source has advanced by `seconds` from now (checked on the
    // main thread at every Drain). A later call replaces the time-out.
    void CancelAfter(double seconds);
    bool IsCancellationRequested() const { return Token().IsCancellationRequested(); }

    // The time source of sources made without one: the engine's unscaled time once the
    // frame loop installs it; a steady clock by default (an empty function restores it).
    static void SetDefaultTimeSource(std::function<double()> timeSource);

private:
    std::shared_ptr<detail::CancelState> state_;
};

// Runs `fn` on a worker; its result (or error) completes the task on the main thread,
// during a Drain.
template <class Fn>
auto RunOnWorker(Fn fn) -> Task<std::invoke_result_t<Fn>> {
    using R = std::invoke_result_t<Fn>;
    auto source = std::make_shared<CompletionSource<R>>();
    Workers::Run([source, fn = std::move(fn)]() mutable {
        std::function<void()> deliver;
        try {
            if constexpr (std::is_void_v<R>) {
                fn();
                deliver = [source] { source->TrySetResult(); };
            } else {
                deliver = [source, r = std::make_shared<R>(fn())] { source->TrySetResult(std::move(*r)); };
            }
        } catch (...) {
            deliver = [source, e = std::current_exception()] { source->TrySetException(e); };
        }
        MainThread::Post(std::move(deliver));
    });
    return source->GetTask();
}

// The task's outcome, or cancelled when the token fires first.
template <class T>
Task<T> WithCancellation(const Task<T>& task, const CancellationToken& token) {
    if (!token.CanBeCanceled()) return task;
    auto source = std::make_shared<CompletionSource<T>>();
    const int id = token.Register([source] { source->TrySetCanceled(); });
    task.Then([source, token, id](const Task<T>& done) {
        token.Unregister(id);
        switch (done.Status()) {
            case TaskStatus::Succeeded:
                if constexpr (std::is_void_v<T>) source->TrySetResult();
                else source->TrySetResult(done.Result());
                break;
            case TaskStatus::Faulted: source->TrySetException(done.Error()); break;
            default: source->TrySetCanceled(); break;
        }
    });
    return source->GetTask();
}

}  // namespace engine
