// Routines: resumable timed procedures on C++20 coroutines, owned by a component.
//
//   engine::Routine Blink(Light* l) {
//       while (true) { l->Toggle(); co_await engine::Seconds{0.5f}; }
//   }
//   handle = StartRoutine(Blink(this));
//
// Waits: NextFrame{}, Seconds{s} (scaled time; does not advance while the time
// scale is 0), RealSeconds{s} (unscaled), Until{pred} (checked once per frame from
// the next frame on), EndOfFrame{}, and `co_await` of another Routine (runs it at
// once up to its first wait; resumes the caller when it ends) or a RoutineHandle
// (waits until that started routine ends). A routine stops when its component is
// destroyed, its object deactivated, or it is stopped by handle. An exception that
// escapes a routine is logged with its stack text and ends only that routine.
#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;

namespace detail {
struct RoutineState;
}

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;           // parent awaiting this one
        std::shared_ptr<detail::RoutineState> state;    // the top-level routine this runs in
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Awaiting a Routine runs it as a child of the current routine.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent);
    void await_resume() const noexcept {}

    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

// Handle of a started routine: stop it, test whether it ended, or await it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    bool valid() const { return static_cast<bool>(state_); }
    void Stop() const;
    bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

    bool await_ready() const noexcept { return !IsRunning(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h);
    void await_resume() const noexcept {}
    const std::shared_ptr<detail::RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<detail::RoutineState> state_;
};

namespace detail {
enum class WaitKind { None, NextFrame, Scaled, Real, Until, EndOfFrame, Child };

struct RoutineState {
    Component* owner = nullptr;
    std::coroutine_handle<> root;     // the top-level coroutine (owns the frames)
    std::coroutine_handle<> current;  // innermost suspended coroutine to resume
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;                // for Scaled / Real
    std::function<bool()> until;      // for Until (and awaiting another routine)
    uint64_t waitFrame = 0;           // frame in which the wait began
    bool finished = false;
    bool running = false;             // being resumed right now
    bool stopRequested = false;
};

// Hooks into the scheduler (engine/core/Scheduler.cpp).
void SetWait(RoutineState& s, std::coroutine_handle<> h, WaitKind kind, double arg, std::function<bool()> pred);
RoutineState* CurrentState();
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::SetWait(*h.promise().state, h, detail::WaitKind::NextFrame, 0, {});
    }
    void await_resume() const noexcept {}
};
struct Seconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::SetWait(*h.promise().state, h, detail::WaitKind::Scaled, seconds, {});
    }
    void await_resume() const noexcept {}
};
struct RealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::SetWait(*h.promise().state, h, detail::WaitKind::Real, seconds, {});
    }
    void await_resume() const noexcept {}
};
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::SetWait(*h.promise().state, h, detail::WaitKind::Until, 0, predicate);
    }
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const {
        detail::SetWait(*h.promise().state, h, detail::WaitKind::EndOfFrame, 0, {});
    }
    void await_resume() const noexcept {}
};

template <class P>
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<P> parent) {
    auto& cp = h_.promise();
    cp.continuation = parent;
    cp.state = parent.promise().state;
    cp.state->current = h_;
    return h_;  // run the child now (symmetric transfer)
}

template <class P>
void RoutineHandle::await_suspend(std::coroutine_handle<P> h) {
    auto other = state_;
    detail::SetWait(*h.promise().state, h, detail::WaitKind::Until, 0,
                    [other] { return !other || other->finished; });
}

}  // namespace engine
