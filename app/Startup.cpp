/*
 * Derives the engine's settings from the launch options and vets the folders before the engine
 * starts. PrepareFolders stops at the first problem; its flag tells main whether to exit with 2 or
 * 1. It also changes shared state as it goes, so a screenshot problem, for example, is returned
 * with the catalogue's root already moved.
 */
#include "app/Startup.h"

#include <unistd.h>

#include <filesystem>

#include "engine/assets/Catalogue.h"
#include "engine/platform/Platform.h"

namespace app {
namespace fs = std::filesystem;

engine::EngineOptions EngineOptionsFor(const engine::LaunchOptions& o) {
    engine::EngineOptions eo;
    eo.simulated = o.headless && o.runFor >= 0;
    eo.clockSpeed = o.timeScale;
    eo.startUnixMs = o.startUnixMs;
    eo.seed = o.seed;
    return eo;
}

std::string AssetsFolderProblem(const std::string& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return "the assets folder " + dir + " does not exist";
    // A folder needs search permission (X_OK) as well as reading, or the names inside it cannot be
    // reached.
    if (::access(dir.c_str(), R_OK | X_OK) != 0) return "the assets folder " + dir + " cannot be read";
    if (!fs::is_directory(fs::path(dir) / "configs", ec))
        return "the folder " + dir + " holds no game assets (no configs folder)";
    return {};
}

FolderProblem PrepareFolders(const engine::LaunchOptions& o) {
    if (!o.assetsDir.empty()) {
        if (std::string problem = AssetsFolderProblem(o.assetsDir); !problem.empty())
            return {"--assets: " + problem, true};
        engine::Catalogue::SetRoot(o.assetsDir);
    }
    if (!o.screenshot.empty()) {
        fs::path folder = fs::path(o.screenshot).parent_path();
        // A bare name like "shot.png" has an empty parent path, which means the current folder.
        if (folder.empty()) folder = ".";
        std::error_code ec;
        if (!fs::is_directory(folder, ec) || ::access(folder.c_str(), W_OK | X_OK) != 0)
            return {"--screenshot: the folder " + folder.string() + " does not exist or cannot be written", true};
    }
    if (!o.dataDir.empty()) engine::Platform::SetDataDir(o.dataDir);
    if (std::string problem = engine::Platform::DataFoldersProblem(); !problem.empty()) {
        if (!o.dataDir.empty()) return {"--data-dir: " + problem, true};
        return {problem + " (choose another with --data-dir)", false};
    }
    return {};
}

}  // namespace app
