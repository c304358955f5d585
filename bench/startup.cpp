// Start-up to the title's gate, headless and offline: from the engine's start to the
// moment the title shows its buttons (every table, the save files of a fresh data
// folder and every picture loaded, the time sync given up). Target: under 300 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/Catalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/Window.h"
#include "framework/core/Boot.h"
#include "framework/core/Main.h"

namespace {
// The group is looked up afresh on each call, so no pointer is kept across scene loads; until it
// exists the gate counts as closed.
bool GateOpen() {
    engine::GameObject* buttons = engine::GameObject::Find("UI/btnGroup");
    return buttons && buttons->activeInHierarchy();
}

void BM_StartupToTitleGate(benchmark::State& state) {
    // SDL reads these variables when its video and audio start, so they must be set before the
    // loop opens the engine and the window.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    char tmpl[] = "/tmp/pebblecast-bench-XXXXXX";
    // mkdtemp replaces the X's in place, so from here tmpl holds the real folder's path.
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine::Platform::SetDataDir(tmpl);
        engine::Platform::SetOffline(true);
        engine::EngineOptions o;
        o.simulated = true;
        engine::Engine::Init(o);
        engine::Window::Open(true);
        engine::Catalogue::SetRoot("");
        engine::SceneManager::LoadScene(game::Boot());
        int frames = 0;
        // The cap of 2000 steps ends the wait if the gate stays shut; the check below then marks
        // the run as failed.
        while (!GateOpen() && frames < 2000) {
            engine::Engine::Step();
            ++frames;
        }
        auto end = std::chrono::steady_clock::now();
        if (!GateOpen()) state.SkipWithError("the title's gate did not open");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        state.counters["frames"] = frames;
        state.counters["target_ms"] = 300;

        // Teardown comes after the end time is taken, so it is not counted.
        engine::SceneManager::Shutdown();
        engine::Window::Close();
        engine::Engine::Shutdown();
        engine::Templates::Clear();
        engine::SpriteCache::Clear();
        game::Main::ResetForTests();
    }
    std::filesystem::remove_all(tmpl);
    state.SetLabel("start-up to the title's gate, headless; target < 300 ms");
}
}  // namespace

// Manual time is given in seconds and shown in milliseconds: 0.25 s reads as 250, to be set
// against target_ms.
BENCHMARK(BM_StartupToTitleGate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
