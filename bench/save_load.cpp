// Saving and loading a large profile: 1,000 fish in the basket, every catalogue entry,
// the five maps with both their NPCs, 300 placed tank ornaments. Each save flushes its
// files to the device; the time reported is the median wall time of a full save (the
// five files) and of a full load (the settings and the four progress files into the
// models). Target: a full save under 25 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/util/Random.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/config/Consts.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/save/DataSaveLoadFile.h"
#include "framework/save/ProgressLoad.h"
#include "framework/save/SaveRecordMembers.h"
#include "world/title/GameSave.h"

namespace {
using namespace game;

// Five spots make 120 rows, and the 6, 3 and 4 added later bring the table to 133. Above 100 the
// ids of neighbouring spots would collide, as they are only 100 apart.
constexpr int kFishPerSpot = 24;  // plus treasures, task items and trash: about 130 rows as shipped

// Tables shaped like the shipped ones: five spots of fish with two NPCs each, treasures,
// task items, trash, NPC and merchant levels.
void StoreTables() {
    std::string fish = "[";
    // Appends one row to the open JSON array; a length above 1 means a row is already there and a
    // comma is due. Doubled braces come out as single ones. The upper weight is built from rare: 3
    // gives [0.1,4.5].
    auto addFish = [&](int id, int spot, int rare, int price) {
        if (fish.size() > 1) fish += ",";
        fish += fmt::format(
            R"({{"id":{0},"fish_name":"L_{0}","rare":{1},"level":1,"difficulty":0,"weight":[0.1,{2}.5],)"
            R"("weight_difficulty":0,"price":{3},"max_distance":0,"weather_limit":[0],"time_limit":[[0]],)"
            R"("tank_size":0.6,"tank_depth":137,"tank_cluster":1,"bait":[3001,3002],"spot":{4},)"
            R"("description":"L_{0}9","animation_type":1,"hidden":0}})",
            id, rare, 1 + rare, price, spot);
    };
    std::string spots = "[", friends = "[";
    for (int s = 0; s < 5; ++s) {
        const int spot = 2001 + s;
        for (int i = 1; i <= kFishPerSpot; ++i) addFish(10000 + s * 100 + i, spot, 1 + i % 6, 5 + i * 7);
        // Spot 2002 (s = 1) gets 8041 and 8051. The gap of 10 leaves room for the four level rows,
        // 8041 to 8044, which share the name L_804 because npcRow / 10 drops the last digit.
        const int first = 8021 + s * 20, second = first + 10;
        spots += fmt::format(R"({}{{"id":{},"description":"L_{}9","spot_fishable":[[10001,1000]],)"
                             R"("weather":[[1,50],[2,30]],"initial_friend":{},"secondary_friend":{}}})",
                             s ? "," : "", spot, spot, first, second);
        for (int npcRow : {first, second}) {
            for (int level = 0; level < 4; ++level) {
                // Levels 0 to 2 carry the condition 10, the last one 0.
                friends += fmt::format(R"({}{{"id":{},"target_name":"L_{}","everyday_dialog":[1,2],"condition":{},)"
                                       R"("daily_task":[801101],"map":{},"gift":6051}})",
                                       friends.size() > 1 ? "," : "", npcRow + level, npcRow / 10, level < 3 ? 10 : 0,
                                       spot);
            }
        }
    }
    for (int i = 1; i <= 6; ++i) addFish(17000 + i, 2001 + i % 5, 5, 100 + i);
    for (int i = 1; i <= 3; ++i) addFish(18000 + i, 2001, 2, 5);
    for (int i = 1; i <= 4; ++i) addFish(19900 + i, 0, 0, 1);
    for (int level = 0; level <= 10; ++level) {
        // The comma is written without a test, which works only because the loop above has already
        // stored 40 rows.
        friends += fmt::format(R"(,{{"id":{},"target_name":"L_801","everyday_dialog":[9],"condition":{},"unique_dialog":[8]}})",
                               80100 + level, level < 10 ? 1000 * (level + 1) : 0);
    }
    ConfigDataMan::SetTableText("Fg_fish", fish + "]");
    ConfigDataMan::SetTableText("Fg_spot", spots + "]");
    ConfigDataMan::SetTableText("Fg_friends", friends + "]");
    ConfigDataMan::SetTableText("Fg_const", R"([{"id":1006,"value":20}])");
    ConfigDataMan::SetTableText("Fg_task", R"([{"id":801101,"type":1,"requirements":[10001],"require_number":1}])");
}

// Needs the tables stored first, because the catalogue entries and the basket are both built from
// the rows of Fg_fish.
void FillLargeProfile() {
    Model& m = *Main::model();
    m.settingModel.Init(nullptr);
    m.playerModel.Init(nullptr);
    m.mapModel.Init(nullptr);
    m.backPackModel.Init(nullptr);
    m.guideModel.Init(nullptr);
    const auto& rows = Main::config()->Fg_fish()->list();
    for (const auto& row : rows) {
        auto entry = std::make_shared<FishCataLogInfo>(true, 1.25f);
        entry->gotNum = 40;
        entry->goalsCompleted.add(FishGoals::NumReached);
        m.playerModel.collection.set(row->id, entry);
    }
    for (int spot = 2002; spot <= 2005; ++spot) m.mapModel.unlockMap.set(spot, std::make_shared<MapInfo>(spot));
    // Runs after the maps are added, so that the new ones are covered too.
    for (auto& [id, map] : m.mapModel.unlockMap) map->CheckNpcUnlock(true);
    for (int i = 0; i < 1000; ++i) {
        // The modulo starts the table again when its rows run out, so it must not be empty.
        const auto& row = rows[i % rows.size()];
        // Each fish weighs 0.001 more than the one before, from 0.2 up to about 1.2. Every ninth,
        // starting with the first, is Glitter: 112 of the 1,000.
        FishInfo fish(*row, 0.2f + 0.001f * static_cast<float>(i), i % 9 ? FishVersion::Normal : FishVersion::Glitter);
        m.backPackModel.fishBasket.push_back(std::make_shared<FishInfo>(fish));
    }
    // Ten display tanks and the income tank: 300 ornaments in all.
    auto& bag = m.backPackModel;
    bag.incomeTank->tankDecItems.emplace();
    for (int t = 0; t < 10; ++t) bag.appreciateTanks.push_back(std::make_shared<FishTankInfo>());
    for (int i = 0; i < 300; ++i) {
        // The first 30 ornaments go to the income tank; the other 270 are dealt out in turn, 27 to
        // each display tank.
        FishTankInfo& tank = i < 30 ? *bag.incomeTank : *bag.appreciateTanks[i % 10];
        if (!tank.tankDecItems) tank.tankDecItems.emplace();
        tank.tankDecItems->push_back(std::make_shared<TankDecItem>(7547 + i % 14, i * 1.5f, -i * 0.5f));
    }
}

// One data folder, the tables, an engine with a scene and the profile, for every case.
void SetUpOnce() {
    // Both benchmarks and all their repetitions call this, but only the first call does the work;
    // the later ones share its folder, engine and models.
    static bool done = false;
    if (done) return;
    done = true;
    engine::Debug::SetConsole(getenv("BENCH_LOG") != nullptr);
    std::string folder = (std::filesystem::temp_directory_path() / "pebblecast-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on folder holds the real name.
    if (!mkdtemp(folder.data())) std::abort();
    // A handler for atexit cannot capture, hence the static. It is built before the handler is
    // registered, so it is destroyed only after the handler has run.
    static const std::string removeAtExit = folder;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(removeAtExit, ec);
    });
    // Must come before the first save, so that the files land in the temporary folder.
    engine::Platform::SetDataDir(folder);
    engine::Prefs::UseMemoryOnly(true);
    engine::Engine::Init(engine::EngineOptions{});
    engine::SceneManager::Register("Main", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Main");
    engine::Random::InitState(7);
    StoreTables();
    FillLargeProfile();
    // Gives the load benchmark files to read even when it is run alone.
    GameSave::SaveAllData(false, "");
}

void BM_SaveAllData(benchmark::State& state) {
    SetUpOnce();
    for (auto _ : state) GameSave::SaveAllData(false, "");
    // Sizes are read after the timed loop and do not count towards the result.
    size_t bytes = 0;
    for (const std::string& name : DataSaveLoadFile::ProgressFileNames()) {
        bytes += std::filesystem::file_size(engine::Platform::PersistentDataPath() + name);
    }
    state.counters["file_kB"] = static_cast<double>(bytes) / 1024.0;
}
// Real time is used because waiting for the device to flush costs hardly any CPU time. Of the five
// repetitions only the aggregates are printed, the median among them.
BENCHMARK(BM_SaveAllData)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// Loads into the same models that the profile was built in, so each turn replaces what the one
// before left there.
void BM_LoadAllData(benchmark::State& state) {
    SetUpOnce();
    for (auto _ : state) {
        std::unique_ptr<SettingData> settings;
        DataSaveLoadFile::Instance()->TryLoadSetting(Consts::Instance()->SETTINGDATA_FILE_NAME, settings);
        // The record belongs to this turn's unique_ptr and is freed at its end. If nothing was
        // loaded into it, Init gets null, as in FillLargeProfile.
        Main::model()->settingModel.Init(settings.get());
        LoadProgressModels(true);
    }
    // Shows whether the basket came back whole: 1,000 fish were put in.
    state.counters["basket"] = static_cast<double>(Main::model()->backPackModel.fishBasket.size());
}
BENCHMARK(BM_LoadAllData)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
