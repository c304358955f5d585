// Automatic fishing headless, without rendering: the cat with the game's cat
// controller on a new game, one hour of game time (1/60 s frames) per iteration.
// Reported: seconds of game time per wall second (target: 3600 s in under 2 s).
// Data: the shipped tables in assets/configs when present, else the fishing
// tests' small data set.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/Catalogue.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/platform/Platform.h"
#include "engine/util/Random.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/core/EventManager.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/model/ModelConfig.h"
#include "world/fishing/FishingRig.h"
#include "world/fishing/Game.h"
#include "world/fishing/Spot.h"
#include "world/title/GameSave.h"

namespace {

constexpr double kGameSeconds = 3600;

std::filesystem::path DataSet() {
    const std::filesystem::path source = std::filesystem::path(__FILE__).parent_path().parent_path();
    const std::filesystem::path shipped = source / "assets/configs";
    if (std::filesystem::exists(shipped / "Fg_fish.json")) return shipped;
    return source / "tests/world/fishing/fixtures/configs";
}

// A fresh data folder for the session's autosave.
std::filesystem::path DataFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pebblecast-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    return tmpl;
}

std::filesystem::path dataFolder;

// A new game at the first spot, its guides explained, auto-sell every 300 s.
void StartSession() {
    using namespace game;
    dataFolder = DataFolder();
    engine::Platform::SetDataDir(dataFolder.string());
    engine::Debug::SetConsole(false);
    Log::EnableLog = false;
    Main::ResetForTests();
    EventManager::ResetForTests();
    ConfigDataMan::LoadFolder(DataSet());
    ModelConfig::Tables().ClearTables();
    engine::EngineOptions options;
    options.simulated = true;
    engine::Engine::Init(options);
    engine::SceneManager::Register("FishingBench", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("FishingBench");
    engine::Random::InitState(7);
    Model& model = *Main::model();
    model.ReSet();
    model.guideModel.completedGuides = {9801, 9803};
    model.backPackModel.autoSellingSetting->isOn = true;
    model.backPackModel.autoSellingSetting->SetSellingInterval(300);
    model.backPackModel.autoSellingSetting->SetRemainSeconds(300);
    const int spot = model.mapModel.curMapId();
    engine::Templates::Register(Spot::Address(spot), [spot] { return engine::GameObject::CreateDetached("Spot_" + std::to_string(spot)); });
    BuildFishingRig();
    // The fishing is measured, not the disk: the autosave the scene starts stops.
    GameSave::StopRunning();
}

void EndSession() {
    engine::Engine::Shutdown();
    // The catalogue forgets the loaded spot before its template goes.
    engine::Catalogue::SetRoot(engine::Catalogue::root());
    engine::Templates::Unregister(game::Spot::Address(game::Main::model()->mapModel.curMapId()));
    engine::Platform::SetDataDir("");
    std::error_code ec;
    std::filesystem::remove_all(dataFolder, ec);
}

}  // namespace

static void BM_AutomaticFishing(benchmark::State& state) {
    size_t caught = 0;
    for (auto _ : state) {
        state.PauseTiming();
        StartSession();
        state.ResumeTiming();
        engine::Engine::RunFor(kGameSeconds);
        state.PauseTiming();
        caught = game::Main::model()->mapModel.allFishesCaught();
        EndSession();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(kGameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["fish_caught"] = static_cast<double>(caught);
}
BENCHMARK(BM_AutomaticFishing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
