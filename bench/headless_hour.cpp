// One game hour of a returning player's fishing, headless, at the default 1/60 s
// frame: the game booted as the executable boots it (--headless --start --offline
// --mute, the tutorial done), timed from the moment the main scene's spot is loaded.
// Baseline in the same run: the engine's bare frame loop over an empty scene for the
// same hour. Target: the game's hour in under 2 s of wall time; peak memory under 120 MB.
// The data folder is kept in memory (/dev/shm): the minute's autosave flushes five files
// to disk, which on a busy disk costs seconds of waiting that are not frame cost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/BenchSupport.h"
#include "engine/audio/Audio.h"
#include "engine/core/Debug.h"
#include "engine/core/Launch.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/Window.h"
#include "framework/core/Boot.h"

namespace {
constexpr double kGameSeconds = 3600;
constexpr double kTargetWall = 2.0;
constexpr double kTargetPeakMB = 120.0;
constexpr const char* kMainSceneLine = "地点加载完毕：";
constexpr const char* kCastEndLine = "本次钓鱼时间：";

std::filesystem::path Assets() {
    std::filesystem::path beside = bench::SelfDir() / "assets";
    if (std::filesystem::exists(beside)) return beside;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
}

void BM_BareEngineHour(benchmark::State& state) {
    for (auto _ : state) {
        engine::EngineOptions o;
        o.simulated = true;
        engine::Engine::Init(o);
        engine::SceneManager::Register("Bare", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Bare");
        double t0 = bench::Now();
        engine::Engine::RunFor(kGameSeconds);
        state.SetIterationTime(bench::Now() - t0);
        engine::Engine::Shutdown();
    }
    state.SetLabel("baseline: the engine's frame loop, empty scene, 1 game hour at 1/60 s");
}

void BM_GameFishingHourHeadless(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (auto _ : state) {
        bench::TempFolder dir(true);
        if (dir.path.empty() || !bench::WriteTutorialDone(dir.path, Assets())) {
            state.SkipWithError("no data folder of a returning player");
            return;
        }
        int spots = 0, casts = 0;
        engine::Debug::SetConsole(false);
        int sub = engine::Debug::Subscribe([&](const engine::LogEntry& e) {
            if (e.text.find(kMainSceneLine) != std::string::npos) ++spots;
            if (e.text.find(kCastEndLine) != std::string::npos) ++casts;
        });
        engine::Platform::SetDataDir(dir.path.string());
        engine::Platform::SetOffline(true);
        engine::Audio::SetMuted(true);
        game::Utils::SetAssetsRoot(Assets().string());
        engine::Launch::Get() = {};
        engine::Launch::Get().headless = true;
        engine::Launch::Get().offline = true;
        engine::Launch::Get().mute = true;
        engine::Launch::Get().start = true;
        engine::EngineOptions o;
        o.simulated = true;
        engine::Engine::Init(o);
        engine::Window::Open(true);
        engine::SceneManager::LoadScene(game::Boot());
        for (int frames = 0; frames < 60 * 120 && spots == 0; ++frames) engine::Engine::Step();
        if (spots == 0) {
            state.SkipWithError("the game did not reach its main scene");
        } else {
            int castsBefore = casts;
            double t0 = bench::Now();
            engine::Engine::RunFor(kGameSeconds);
            double wall = bench::Now() - t0;
            state.SetIterationTime(wall);
            state.counters["wall_s"] = wall;
            state.counters["target_wall_s"] = kTargetWall;
            state.counters["casts_ended"] = casts - castsBefore;
        }
        engine::Debug::Unsubscribe(sub);
        engine::SceneManager::Shutdown();
        engine::Audio::Shutdown();
        engine::Window::Close();
        engine::Engine::Shutdown();
        engine::Templates::Clear();
        engine::SpriteCache::Clear();
        game::Main::ResetForTests();
        engine::Launch::Get() = {};
    }
    double peak = bench::PeakMegabytes();
    state.counters["peak_MB"] = peak;
    state.counters["target_peak_MB"] = kTargetPeakMB;
    state.SetLabel("returning player fishing headless, 1 game hour at 1/60 s; targets < 2 s, < 120 MB");
}
}  // namespace

BENCHMARK(BM_BareEngineHour)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GameFishingHourHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
