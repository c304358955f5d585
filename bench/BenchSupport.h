// Helpers the game benchmarks share: wall time, a process's peak memory, and a data
// folder of a returning player (the tutorial done) so that the cat fishes at once.
#pragma once
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "framework/config/Consts.h"
#include "framework/core/Main.h"
#include "framework/core/Utils.h"
#include "framework/model/SaveRecords.h"
#include "framework/save/DataSaveLoadFile.h"
#include "framework/save/SaveRecordMembers.h"

namespace bench {

inline double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline std::filesystem::path SelfDir() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// VmHWM of a process ("self" or a pid) in MB (0 when unknown).
inline double PeakMegabytes(const std::string& pid = "self") {
    std::ifstream in("/proc/" + pid + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Writes the tutorial's file of a player who has been through it into `dir`.
inline bool WriteTutorialDone(const std::filesystem::path& dir, const std::filesystem::path& assets) {
    engine::EngineOptions o;
    o.simulated = true;
    engine::Engine::Init(o);
    engine::SceneManager::Register("Writer", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Writer");
    game::Main::ResetForTests();
    engine::Platform::SetDataDir(dir.string());
    game::Utils::SetAssetsRoot(assets.string());
    bool loaded = false;
    game::Main::utils()->LoadConfigData([&](game::ObjArray*) { loaded = true; });
    for (int i = 0; i < 10 && !loaded; ++i) engine::Engine::Step();
    if (loaded) {
        game::GuideData guide;
        guide.isFirstOpeningGame = false;
        guide.completedGuides = std::vector<int>{9801, 9802, 9803, 9804, 9805, 9806};
        game::DataSaveLoadFile::Instance()->Save(&guide, game::Consts::Instance()->GUIDEDATA_FILE_NAME, false, "");
    }
    engine::Engine::Shutdown();
    game::Main::ResetForTests();
    return loaded;
}

// A temporary folder removed with the object; `inMemory` puts it on /dev/shm when there
// is one, so that the disk's flush latency (the saves fsync) is not measured as frame cost.
struct TempFolder {
    std::filesystem::path path;
    explicit TempFolder(bool inMemory = false) {
        std::string tmpl = inMemory && std::filesystem::is_directory("/dev/shm") ? "/dev/shm/pebblecast-bench-XXXXXX"
                                                                                  : "/tmp/pebblecast-bench-XXXXXX";
        if (mkdtemp(tmpl.data())) path = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

}  // namespace bench
