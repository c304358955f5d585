// What the executable decides and checks before the engine starts: the clock, and
// whether the folders it was given (or the default ones) can be used.
#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Launch.h"

namespace app {

// The frame clock of a run: the simulated clock only for a headless run with --run-for
// (a bounded run that should finish as fast as it can); every other run is a game played
// on the real clock.
engine::EngineOptions EngineOptionsFor(const engine::LaunchOptions& options);

// Empty when `dir` is a readable folder holding the game's tables ("configs"); else
// one line saying what is wrong.
std::string AssetsFolderProblem(const std::string& dir);

struct FolderProblem {
    std::string text;         // one line; empty when every folder can be used
    bool fromOption = false;  // the folder came from --data-dir or --assets
};
// Checks and sets the assets folder (--assets), checks the folder of --screenshot, moves the data folders to --data-dir
// when given, and checks that both data folders can be made and written.
FolderProblem PrepareFolders(const engine::LaunchOptions& options);

}  // namespace app
