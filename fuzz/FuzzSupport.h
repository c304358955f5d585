// Shared set-up of the fuzz targets: a quiet engine with a scene, a throw-away data
// folder, an in-memory preference store and the shipped configuration tables.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "framework/config/ConfigDataMan.h"

#ifndef PEBBLECAST_SOURCE_DIR
#define PEBBLECAST_SOURCE_DIR "."
#endif

namespace fuzzing {

inline std::string ShippedConfigs() { return std::string(PEBBLECAST_SOURCE_DIR) + "/assets/configs"; }

// A folder in memory when there is one: every input writes files.
inline std::filesystem::path ScratchBase() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// Once per process: the folder is removed at exit.
inline void SetUpGame() {
    engine::Debug::SetConsole(false);
    static std::string folder = (ScratchBase() / "pebblecast-fuzz-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    engine::Platform::SetDataDir(folder);
    engine::Prefs::UseMemoryOnly(true);
    engine::Engine::Init(engine::EngineOptions{});
    engine::SceneManager::Register("Fuzz", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Fuzz");
    game::ConfigDataMan::LoadFolder(ShippedConfigs());
}

// With PEBBLECAST_FUZZ_SEEDS set, the target writes its starting inputs there and exits.
inline const char* SeedFolder() { return std::getenv("PEBBLECAST_FUZZ_SEEDS"); }

// The whole of a target's LLVMFuzzerInitialize.
inline int Initialize(void (*writeSeeds)()) {
    SetUpGame();
    if (SeedFolder()) {
        writeSeeds();
        std::exit(0);
    }
    return 0;
}

inline void WriteSeed(const std::string& name, uint8_t selector, std::string_view text) {
    std::filesystem::create_directories(SeedFolder());
    std::ofstream out(std::string(SeedFolder()) + "/" + name, std::ios::binary);
    out.put(static_cast<char>(selector));
    out << text;
}

}  // namespace fuzzing
