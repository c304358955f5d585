// pebblecast: parses the options, opens a window (or runs headless) and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Startup.h"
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
    // Folders are checked (and moved) before anything reads them: an unusable one ends
    // the run here instead of failing somewhere inside the game.
    if (app::FolderProblem problem = app::PrepareFolders(opt); !problem.text.empty()) {
        std::fprintf(stderr, "pebblecast: %s\n", problem.text.c_str());
        return problem.fromOption ? 2 : 1;
    }
    if (opt.offline) engine::Platform::SetOffline(true);
    // A headless run plays no sound, so it opens no audio device either.
    if (opt.mute || opt.headless) engine::Audio::SetMuted(true);
    std::string fontError;
    if (!engine::Fonts::Available(&fontError)) {
        std::fprintf(stderr, "pebblecast: %s\n", fontError.c_str());
        return 1;
    }

    engine::Engine::Init(app::EngineOptionsFor(opt));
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
    if (!opt.screenshot.empty() && !engine::Screenshot::scheduledWritten()) {
        std::fprintf(stderr, "pebblecast: the screenshot %s was not written\n", opt.screenshot.c_str());
        return 1;
    }
    return 0;
}
