// pebblecast: parses the options, opens a window (or runs headless) and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/assets/Catalogue.h"
#include "engine/audio/Audio.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Launch.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/text/Font.h"
#include "framework/core/Boot.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::LaunchOptions& opt = engine::Launch::Get();
    app::ParseResult parsed = app::ParseOptions(args, opt);
    if (!parsed.ok) {
        std::fprintf(stderr, "pebblecast: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    if (parsed.version) {
        std::printf("pebblecast %s\n", PEBBLECAST_VERSION);
        return 0;
    }
    if (!opt.headless && !engine::Window::DisplayAvailable()) opt.headless = true;
    // Folders move before anything reads them.
    if (!opt.dataDir.empty()) engine::Platform::SetDataDir(opt.dataDir);
    if (opt.offline) engine::Platform::SetOffline(true);
    if (opt.mute) engine::Audio::SetMuted(true);
    if (!opt.assetsDir.empty()) engine::Catalogue::SetRoot(opt.assetsDir);
    std::string fontError;
    if (!engine::Fonts::Available(&fontError)) {
        std::fprintf(stderr, "pebblecast: %s\n", fontError.c_str());
        return 1;
    }

    engine::EngineOptions eo;
    eo.simulated = opt.headless;
    eo.clockSpeed = opt.timeScale;
    eo.startUnixMs = opt.startUnixMs;
    eo.seed = opt.seed;
    engine::Engine::Init(eo);
    engine::Engine::InstallSignalHandlers();
    if (!engine::Window::Open(opt.headless)) {
        std::fprintf(stderr, "pebblecast: the display could not be opened\n");
        return 1;
    }
    if (!opt.screenshot.empty()) engine::Screenshot::ScheduleAt(opt.screenshot, opt.screenshotAt);
    const char* first = game::Boot();
    engine::SceneManager::LoadScene(first);

    engine::Engine::Run(opt.runFor);
    if (!engine::Engine::quitting()) {
        engine::Engine::Quit();  // as on a window close: the quit save runs
        engine::Engine::Step();
    }
    engine::Prefs::Save();
    engine::Audio::Shutdown();
    engine::Window::Close();
    engine::Engine::Shutdown();
    return 0;
}
