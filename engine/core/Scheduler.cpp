// Routines, delayed calls and the registry of active components.
#include <algorithm>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace detail {

World& W() {
    static World* w = new World();
    return *w;
}

void RegisterActive(Component* c) {
    // Only components with update hooks take part in the frame's update passes.
    if (!c->WantsUpdate()) return;
    auto& w = W();
    c->state().registryIndex = w.active.size();
    w.active.push_back(c);
}

void UnregisterActive(Component* c) {
    auto& w = W();
    size_t i = c->state().registryIndex;
    // The slot must still hold c, since components without update hooks were never added. It is
    // nulled rather than erased, because erasing would shift the entries behind it away from their
    // registryIndex.
    if (i < w.active.size() && w.active[i] == c) {
        w.active[i] = nullptr;
        w.compactNeeded = true;
    }
    c->state().registryIndex = SIZE_MAX;
}

void Guard(const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogException(std::string(what) + ": " + e.what(), Debug::StackText(2));
    } catch (...) {
        Debug::LogException(std::string(what) + ": unknown exception", Debug::StackText(2));
    }
}

namespace {
RoutineState* g_current = nullptr;

void Step(const std::shared_ptr<RoutineState>& s) {
    if (s->finished || s->running) return;
    // While this is set, DestroyRoutineState only notes a stop, since a coroutine's frame must not
    // be destroyed while it executes.
    s->running = true;
    s->wait = WaitKind::None;
    RoutineState* prev = g_current;
    g_current = s.get();
    s->current.resume();
    g_current = prev;
    s->running = false;
    // Comes after `running` is cleared, or the destroy would be put off again. The test is on
    // root, not current, since a finished child does not end the routine.
    if (s->root.done() || s->stopRequested) DestroyRoutineState(*s);
}
}  // namespace

RoutineState* CurrentState() { return g_current; }

void SetWait(RoutineState& s, std::coroutine_handle<> h, WaitKind kind, double arg, std::function<bool()> pred) {
    s.current = h;
    s.wait = kind;
    s.waitFrame = W().frame;
    if (kind == WaitKind::Scaled) s.wakeAt = Time::time() + arg;
    else if (kind == WaitKind::Real) s.wakeAt = Time::realtimeSinceStartup() + arg;
    s.until = std::move(pred);
}

void DestroyRoutineState(RoutineState& s) {
    if (s.finished) return;
    s.finished = true;
    s.until = nullptr;
    if (s.running) {
        s.stopRequested = true;  // destroyed once the current step returns
        // Cleared again so that the second call, made after the step, gets past the check at the
        // top and frees the frame.
        s.finished = false;
        return;
    }
    if (s.root) {
        // The state is cleared before destroy(), which runs the destructors of the frame's locals,
        // including any child Routine held there; a stop called from one of them then returns at
        // once.
        auto root = s.root;
        s.root = nullptr;
        s.current = nullptr;
        root.destroy();
    }
}

void StopRoutinesOf(Component* c) {
    // Stopped entries stay in the list until ResumeRoutines sweeps it, so a pass that is under way
    // keeps its indices.
    for (auto& s : W().routines)
        if (s->owner == c && !s->finished) DestroyRoutineState(*s);
}

void CancelInvokesOf(Component* c) {
    for (auto& inv : W().invokes)
        if (inv->owner.raw() == c) inv->cancelled = true;
}

void ResumeRoutines(bool endOfFrame) {
    auto& w = W();
    // New routines started while resuming wait for the next pass.
    size_t n = w.routines.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy of the shared_ptr: the routine may start others, and growing the vector would
        // leave a reference dangling.
        auto s = w.routines[i];
        if (s->finished || s->running) continue;
        bool due = false;
        switch (s->wait) {
            case WaitKind::EndOfFrame: due = endOfFrame; break;
            case WaitKind::NextFrame: due = !endOfFrame && s->waitFrame < w.frame; break;
            // The frame test makes even Seconds{0} wait for a later frame: begun in frame 10, it
            // is due in 11 at the earliest. The small tolerance absorbs rounding in the time sums.
            case WaitKind::Scaled: due = !endOfFrame && s->waitFrame < w.frame && Time::time() >= s->wakeAt - 1e-7; break;
            case WaitKind::Real:
                due = !endOfFrame && s->waitFrame < w.frame && Time::realtimeSinceStartup() >= s->wakeAt - 1e-7;
                break;
            case WaitKind::Until:
                if (!endOfFrame && s->waitFrame < w.frame) {
                    bool ok = false;
                    // A predicate that throws leaves ok false and is tried again next frame.
                    Guard("Until", [&] { ok = s->until && s->until(); });
                    due = ok;
                }
                break;
            default: break;
        }
        if (due) Step(s);
    }
    // Drop finished states.
    auto& v = w.routines;
    v.erase(std::remove_if(v.begin(), v.end(), [](auto& s) { return s->finished; }), v.end());
}

void RunInvokes() {
    auto& w = W();
    size_t n = w.invokes.size();
    for (size_t i = 0; i < n; ++i) {
        auto inv = w.invokes[i];
        if (inv->cancelled) continue;
        if (!inv->owner.IsAlive()) {
            inv->cancelled = true;
            continue;
        }
        if (inv->scheduledFrame >= w.frame || Time::time() < inv->dueAt - 1e-7) continue;
        // The next time counts from the due time, not from now, so the rhythm does not drift: due
        // at 2.0 with rate 0.5 and run at 2.3, it is next due at 2.5. A one-shot is marked before
        // its call, so IsInvoking no longer counts it from inside.
        if (inv->repeat >= 0) inv->dueAt += std::max(inv->repeat, 1e-6);
        else inv->cancelled = true;
        Component* c = inv->owner.get();
        if (inv->fn) {
            Guard(inv->name.c_str(), inv->fn);
        } else if (!c->CallMethod(inv->name)) {
            Debug::LogWarning("Invoke: no method '" + inv->name + "' on " + c->name());
        }
    }
    auto& v = w.invokes;
    v.erase(std::remove_if(v.begin(), v.end(), [](auto& x) { return x->cancelled; }), v.end());
}

}  // namespace detail

// ---- Routine --------------------------------------------------------------------
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // A finished child hands control straight to its parent. After a stop or an escaped exception
    // the parent must not run on, so control returns to whoever resumed the routine, which then
    // destroys it.
    if (p.continuation && p.state && !p.state->stopRequested) {
        p.state->current = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogException(std::string("routine: ") + e.what(), Debug::StackText(2));
    } catch (...) {
        Debug::LogException("routine: unknown exception", Debug::StackText(2));
    }
    // Also set when a child fails, so the parents awaiting it end too.
    if (state) state->stopRequested = true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

bool RoutineHandle::IsRunning() const { return state_ && !state_->finished && !state_->stopRequested; }

void RoutineHandle::Stop() const {
    // Called from inside the routine itself, this takes effect only at its next wait or its end.
    if (state_) detail::DestroyRoutineState(*state_);
}

// ---- Component routines and invokes -------------------------------------------
RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.valid()) return {};
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    // Ownership of the frame passes to the state here; otherwise the destructor of the Routine
    // parameter would destroy it, as it does on the early returns above.
    auto h = routine.release();
    auto s = std::make_shared<detail::RoutineState>();
    s->owner = this;
    s->root = h;
    s->current = h;
    h.promise().state = s;
    // Listed before the first step, so StopAllRoutines called inside that step finds it.
    detail::W().routines.push_back(s);
    // Run at once up to the first wait.
    if (!s->running) {
        s->running = true;
        h.resume();
        s->running = false;
        if (h.done() || s->stopRequested) detail::DestroyRoutineState(*s);
    }
    return RoutineHandle(s);
}

void Component::StopRoutine(const RoutineHandle& handle) { handle.Stop(); }
void Component::StopAllRoutines() { detail::StopRoutinesOf(this); }

void Component::Invoke(const std::string& method, float seconds) { Invoke(method, seconds, nullptr); }

void Component::Invoke(const std::string& name, float seconds, std::function<void()> fn) {
    auto inv = std::make_shared<detail::Invocation>();
    inv->owner.reset(this);
    inv->name = name;
    inv->fn = std::move(fn);
    inv->dueAt = Time::time() + seconds;
    // RunInvokes skips the frame stored here, so a zero delay still runs no earlier than the next
    // frame.
    inv->scheduledFrame = detail::W().frame;
    detail::W().invokes.push_back(std::move(inv));
}

void Component::InvokeRepeating(const std::string& method, float seconds, float rate) {
    Invoke(method, seconds, nullptr);
    // Relies on Invoke having just appended its entry at the back.
    detail::W().invokes.back()->repeat = rate;
}

void Component::CancelInvoke(const std::string& name) {
    for (auto& inv : detail::W().invokes)
        if (inv->owner.raw() == this && inv->name == name) inv->cancelled = true;
}
void Component::CancelInvoke() { detail::CancelInvokesOf(this); }

bool Component::IsInvoking(const std::string& name) const {
    for (auto& inv : detail::W().invokes)
        if (inv->owner.raw() == this && inv->name == name && !inv->cancelled) return true;
    return false;
}
bool Component::IsInvoking() const {
    for (auto& inv : detail::W().invokes)
        if (inv->owner.raw() == this && !inv->cancelled) return true;
    return false;
}

}  // namespace engine
