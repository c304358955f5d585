/*
 * Runs the frame loop and keeps its global state: the clock, the phase hooks, the next-frame calls
 * and the quit flags. Init picks the clock and decides where the device date comes from, Step
 * carries one frame through the phases in a fixed order, and Shutdown clears the state again.
 * Component passes go over the world's active list, whose empty slots are closed up only after the
 * destroys. A quit is just a flag until the end of a Step, where the components are told and the
 * loops in Run and RunFrames stop.
 */
#include "engine/core/Engine.h"

#include <csignal>
#include <array>
#include <atomic>
#include <chrono>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/util/DeviceClock.h"
#include "engine/util/Memory.h"
#include "engine/util/Random.h"
#include "engine/util/Tasks.h"

namespace engine {
namespace {
// Destroy must stay the last Phase: a value added after it would index past the per-phase arrays.
constexpr size_t kPhaseCount = static_cast<size_t>(Phase::Destroy) + 1;

struct EngineState {
    bool initialized = false;
    EngineOptions options;
    std::unique_ptr<Clock> clock;
    std::map<int, std::pair<Phase, std::function<void()>>> hooks;
    // Each phase's hooks in id order, made again after a change; a pass holds the list it
    // started with, so hooks added or removed meanwhile take effect from the next pass.
    using HookList = std::vector<std::function<void()>>;
    std::array<std::shared_ptr<const HookList>, kPhaseCount> byPhase;
    bool byPhaseStale = true;
    // Drops the lists at once: a removed hook's function (and what it holds) goes with it,
    // as it would from the map, unless a pass running it holds it still.
    void HooksChanged() {
        byPhase = {};
        byPhaseStale = true;
    }
    int nextHook = 1;
    std::vector<std::function<void()>> nextFrame;
    double fixedAccumulator = 0;
    bool quitRequested = false;
    bool quitHandled = false;
};
EngineState& E() {
    // Never freed, so code that runs at exit can still reach it.
    static EngineState* e = new EngineState();
    return *e;
}
std::atomic<bool> g_signalQuit{false};

// Only stores to an atomic, since little else is allowed inside a signal handler; Step picks the
// flag up at the start of a frame.
void SignalHandler(int) { g_signalQuit = true; }

void RunHooks(Phase p) {
    auto& e = E();
    if (e.byPhaseStale) {
        std::array<EngineState::HookList, kPhaseCount> lists;
        // The map is walked in id order and ids only grow, so the hooks of one phase run in the
        // order they were added.
        for (auto& [id, h] : e.hooks) lists[static_cast<size_t>(h.first)].push_back(h.second);
        for (size_t i = 0; i < kPhaseCount; ++i)
            e.byPhase[i] = std::make_shared<const EngineState::HookList>(std::move(lists[i]));
        e.byPhaseStale = false;
    }
    // Held: a hook may add or remove hooks.
    std::shared_ptr<const EngineState::HookList> fns = e.byPhase[static_cast<size_t>(p)];
    for (auto& f : *fns) detail::Guard("phase hook", f);
}

template <class Fn>
void ForActive(Fn fn) {
    auto& w = detail::W();
    // The count is taken once, so components registered during the pass wait for the next one.
    // Going by index also survives the vector growing during a call.
    size_t n = w.active.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = w.active[i];
        // Skips empty slots, and components whose Start has not run yet: one enabled after this
        // frame's Start step gets its first Update in the next frame.
        if (!c || !c->state().started || c->state().destroyPending) continue;
        fn(c);
    }
}

void ProcessDestroys() {
    auto& w = detail::W();
    // Destroy hooks may queue further destroys, so this goes on until both lists are empty.
    while (!w.destroyComponents.empty() || !w.destroyObjects.empty()) {
        TouchHierarchy();
        auto comps = std::move(w.destroyComponents);
        w.destroyComponents.clear();
        for (Component* c : comps) {
            GameObject* g = c->gameObject();
            if (!g) continue;
            detail::StopRoutinesOf(c);
            detail::CancelInvokesOf(c);
            // OnDisable is owed only if OnEnable was called. The flag is cleared before the hook,
            // so the hook cannot bring on a second call.
            if (c->state().enabledCalled) {
                c->state().enabledCalled = false;
                detail::UnregisterActive(c);
                detail::Guard("OnDisable", [c] { c->OnDisable(); });
            }
            if (c->state().awoken && !c->state().destroyed) {
                c->state().destroyed = true;
                detail::Guard("OnDestroy", [c] { c->OnDestroy(); });
            }
            auto& list = const_cast<std::vector<std::unique_ptr<Component>>&>(g->components());
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    // Frees the component, which this list owns, so it has to come after the last
                    // hook.
                    list.erase(it);
                    break;
                }
        }
        auto objs = std::move(w.destroyObjects);
        w.destroyObjects.clear();
        for (GameObject* g : objs) GameObject::DestroyImmediate(g);
    }
}

void Compact() {
    auto& w = detail::W();
    if (!w.compactNeeded) return;
    std::vector<Component*> next;
    next.reserve(w.active.size());
    for (Component* c : w.active)
        if (c) {
            // Closing the gaps shifts positions, so the index kept in each component is rewritten
            // along with its slot.
            c->state().registryIndex = next.size();
            next.push_back(c);
        }
    w.active.swap(next);
    w.compactNeeded = false;
}

// The components of a scene are gathered before the first call, so a hook that adds objects or
// components does not disturb the tree walk.
void NotifyAll(const std::function<void(Component*)>& fn) {
    for (Scene* s : SceneManager::LoadedScenes()) {
        std::vector<Component*> comps;
        for (auto& r : s->roots())
            r->ForEachInTree([&](GameObject& g) {
                for (auto& c : g.components())
                    if (c->state().awoken && !c->state().destroyed) comps.push_back(c.get());
            });
        for (Component* c : comps) fn(c);
    }
}
}  // namespace

void Engine::Init(const EngineOptions& options) {
    ReturnLargeBlocks();
    auto& e = E();
    e.options = options;
    Time::Reset();
    if (options.simulated) {
        int64_t start = options.startUnixMs;
        if (start < 0)
            start = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
        e.clock = std::make_unique<SimClock>(options.simDelta, start, options.clockSpeed);
        // The provider below keeps this plain pointer, so it must not be used once e.clock is
        // replaced or reset.
        SimClock* sim = static_cast<SimClock*>(e.clock.get());
        // The device's date and time follow the simulation.
        DeviceClock::SetProvider([sim] { return sim->NowUnixMs(); });
    } else {
        auto real = std::make_unique<RealClock>(options.clockSpeed);
        RealClock* clock = real.get();
        e.clock = std::move(real);
        if (options.clockSpeed != 1.0 || options.startUnixMs >= 0) {
            // A sped-up clock or a given start date: the device date follows the frames' clock.
            int64_t start = options.startUnixMs >= 0 ? options.startUnixMs : DeviceClock::SystemUtcUnixMs();
            // Adding 0.5 rounds to the nearest millisecond: 0.0167 s delivered is 16.7 ms, plus
            // 0.5 is 17.2, cut to 17.
            DeviceClock::SetProvider(
                [clock, start] { return start + static_cast<int64_t>(clock->Delivered() * 1000.0 + 0.5); });
        } else {
            DeviceClock::ResetProvider();
        }
    }
    MainThread::BindToCurrentThread();
    CancellationSource::SetDefaultTimeSource([] { return Time::realtimeSinceStartup(); });
    Random::InitState(options.seed);
    e.fixedAccumulator = 0;
    e.quitRequested = false;
    e.quitHandled = false;
    g_signalQuit = false;
    e.initialized = true;
}

void Engine::Shutdown() {
    auto& e = E();
    // Scenes go first, while the clock, the hooks and the world still exist for whatever their
    // teardown calls.
    SceneManager::Shutdown();
    auto& w = detail::W();
    for (auto& s : w.routines) detail::DestroyRoutineState(*s);
    w = detail::World{};
    e.hooks.clear();
    e.HooksChanged();
    e.nextFrame.clear();
    e.clock.reset();
    DeviceClock::ResetProvider();
    e.initialized = false;
}

bool Engine::initialized() { return E().initialized; }
const EngineOptions& Engine::options() { return E().options; }
// Valid only between Init and Shutdown; outside that span there is no clock to refer to.
Clock& Engine::clock() { return *E().clock; }
SimClock* Engine::simClock() { return dynamic_cast<SimClock*>(E().clock.get()); }

void Engine::Step() {
    auto& e = E();
    auto& w = detail::W();
    if (!e.initialized) Init(EngineOptions{});
    // The exchange reads and clears the flag in one step, so a signal that arrives just then is
    // kept for the next frame.
    if (g_signalQuit.exchange(false)) Quit();
    w.inFrame = true;
    ++w.frame;
    double dt = e.clock->NextFrame(Time::targetFrameRate());
    Time::SetRealtime(e.clock->Realtime());
    Time::BeginFrame(dt);

    RunHooks(Phase::Input);

    // Fixed steps on scaled time.
    e.fixedAccumulator += Time::deltaTime();
    int steps = 0;
    // With a fixed step of 0.02 s, a scaled frame of 0.05 s runs two steps and carries 0.01 s over
    // to the next frame.
    while (e.fixedAccumulator >= Time::fixedDeltaTime() && steps < 8) {
        e.fixedAccumulator -= Time::fixedDeltaTime();
        ++steps;
        Time::BeginFixedStep();
        RunHooks(Phase::Fixed);
        ForActive([](Component* c) {
            if (c->WantsUpdate()) detail::Guard("FixedUpdate", [c] { c->FixedUpdate(); });
        });
        Time::EndFixedStep();
    }
    // After eight steps the remaining time is dropped, so a long stall loses some fixed time
    // instead of leaving a backlog that slows the following frames as well.
    if (steps == 8) e.fixedAccumulator = 0;

    // Start of components that have not started yet.
    {
        // Taken out before the loop: a Start may enable more components, and those are queued for
        // the next frame.
        auto queue = std::move(w.startQueue);
        w.startQueue.clear();
        for (auto& ref : queue) {
            Component* c = ref.get();
            if (!c) continue;
            // A component disabled and enabled again before its Start is in the queue twice; the
            // second entry ends here.
            if (c->state().started) continue;
            if (!c->state().enabledCalled || c->state().destroyPending) {
                continue;  // started when next enabled
            }
            c->state().started = true;
            detail::Guard("Start", [c] { c->Start(); });
        }
    }
    RunHooks(Phase::Start);

    ForActive([](Component* c) {
        if (c->WantsUpdate()) detail::Guard("Update", [c] { c->Update(); });
    });
    RunHooks(Phase::Update);

    detail::ResumeRoutines(false);
    RunHooks(Phase::Routines);

    detail::RunInvokes();
    {
        // Moved out first, so a call that queues itself again runs once a frame instead of
        // extending the loop below.
        auto fns = std::move(e.nextFrame);
        e.nextFrame.clear();
        for (auto& f : fns) detail::Guard("next-frame call", f);
    }
    RunHooks(Phase::Invokes);

    MainThread::Drain();
    RunHooks(Phase::MainQueue);

    ForActive([](Component* c) {
        if (c->WantsUpdate()) detail::Guard("LateUpdate", [c] { c->LateUpdate(); });
    });
    RunHooks(Phase::Late);

    RunHooks(Phase::Animate);
    RunHooks(Phase::Render);

    detail::ResumeRoutines(true);
    RunHooks(Phase::EndOfFrame);

    ProcessDestroys();
    RunHooks(Phase::Destroy);
    // Compacting moves components to other indexes, so it waits until the component passes of this
    // frame are over.
    Compact();
    SceneManager::ProcessPendingLoad();
    w.inFrame = false;

    if (e.quitRequested && !e.quitHandled) {
        // Set before the notices, so they go out once even if a component asks to quit again while
        // handling its own.
        e.quitHandled = true;
        NotifyAll([](Component* c) { detail::Guard("OnApplicationQuit", [c] { c->OnApplicationQuit(); }); });
    }
}

void Engine::Run(double seconds) {
    auto& e = E();
    if (!e.initialized) Init(EngineOptions{});
    double start = e.clock->Realtime();
    while (!e.quitHandled) {
        // The tolerance absorbs rounding: 60 frames of 1/60 s may add up to slightly less than 1,
        // which would otherwise cost a 61st frame.
        if (seconds >= 0 && e.clock->Realtime() - start >= seconds - 1e-9) break;
        Step();
    }
}

void Engine::RunFrames(int n) {
    for (int i = 0; i < n && !E().quitHandled; ++i) Step();
}

void Engine::Quit() { E().quitRequested = true; }
bool Engine::quitting() { return E().quitHandled; }
bool Engine::quitRequested() { return E().quitRequested; }
void Engine::RequestQuitFromSignal() { g_signalQuit = true; }

void Engine::InstallSignalHandlers() {
    // The zeroed flags leave SA_RESTART off, so a blocking system call interrupted by one of these
    // signals may return early with EINTR.
    struct sigaction sa {};
    sa.sa_handler = SignalHandler;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}

void Engine::NotifyFocus(bool focused) {
    NotifyAll([focused](Component* c) { detail::Guard("OnApplicationFocus", [&] { c->OnApplicationFocus(focused); }); });
}
void Engine::NotifyPause(bool paused) {
    NotifyAll([paused](Component* c) { detail::Guard("OnApplicationPause", [&] { c->OnApplicationPause(paused); }); });
}

int Engine::AddPhaseHook(Phase phase, std::function<void()> fn) {
    int id = E().nextHook++;
    E().hooks[id] = {phase, std::move(fn)};
    E().HooksChanged();
    return id;
}
void Engine::RemovePhaseHook(int id) {
    // An unknown id changes nothing, so the lists already built are kept.
    if (E().hooks.erase(id)) E().HooksChanged();
}

void Engine::RunNextFrame(std::function<void()> fn) { E().nextFrame.push_back(std::move(fn)); }

}  // namespace engine
