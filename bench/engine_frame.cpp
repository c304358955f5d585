// Cost of one simulated frame with 1,000 updating components and 1,000 routines
// waiting on timed waits.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace {
class Spinner : public engine::ComponentT<Spinner> {
public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

// Loops forever, so the load stays at 1,000 waiting routines however many frames are run.
engine::Routine Waiter() {
    while (true) co_await engine::Seconds{3600.0f};
}

// The library may call this several times while settling on an iteration count, so each call
// starts its own engine and shuts it down.
void BM_Frame(benchmark::State& state) {
    engine::EngineOptions o;
    engine::Engine::Init(o);
    engine::SceneManager::Register("Bench", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Bench");
    for (int i = 0; i < 1000; ++i) {
        auto* g = engine::GameObject::Create("o");
        auto* s = g->AddComponent<Spinner>();
        s->StartRoutine(Waiter());
    }
    // One step outside the timed loop keeps the work of the first frame out of the result.
    engine::Engine::Step();
    for (auto _ : state) engine::Engine::Step();
    state.SetLabel("1000 updating components, 1000 waiting routines");
    engine::Engine::Shutdown();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
