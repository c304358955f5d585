// CPU use of the windowed game under a private Xvfb display: the game process and the
// X server together, in percent of one core, over 20 s after start-up settles, and the
// game's peak memory (VmHWM). The baseline, measured first in the same run, is a bare
// SDL2 loop redrawing a 1280x720 window at 60 fps on the software framebuffer; each
// game figure is printed beside it as a ratio with its target:
// - fishing (the pebblecast executable): <= 1x the bare loop;
// - a dimmed page open (the settings page) and the tank popup open: <= 1.5x;
// - the tank popup at 1920x1080: <= 2x the tank at 1280x720;
// - peak memory < 120 MB.
//
// Fishing runs the pebblecast executable beside this program (or $PEBBLECAST_BIN) with
// --start --offline --mute in a fresh data folder whose tutorial is done, at its default
// frame rate. The page runs are this program in its --run-game mode, which boots the
// game the same way in its own process and opens the page a second after the main
// scene is loaded. Without Xvfb the benchmark is skipped with a message.
#include <benchmark/benchmark.h>
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/audio/Audio.h"
#include "engine/core/Debug.h"
#include "engine/core/Launch.h"
#include "engine/render/Window.h"
#include "framework/core/Boot.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"

namespace fs = std::filesystem;

namespace {
constexpr double kWindowSeconds = 20.0;
constexpr double kBareSettleSeconds = 2.0;
constexpr double kGameSettleSeconds = 3.0;   // after the main scene's spot is loaded
constexpr double kGameStartLimit = 60.0;     // wall seconds for the game to reach its main scene
constexpr const char* kMainSceneLine = "地点加载完毕：";
constexpr const char* kCastEndLine = "本次钓鱼时间：";
constexpr const char* kPageOpenLine = "bench: page open:";
constexpr double kTargetPeakMB = 120.0;

using bench::Now;
using bench::SelfDir;

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream ss(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(ss, dir, ':')) {
        fs::path p = fs::path(dir.empty() ? "." : dir) / name;
        if (access(p.c_str(), X_OK) == 0) return p.string();
    }
    return {};
}

// utime + stime of a process in seconds; < 0 once it is gone.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(in, text)) return -1;
    size_t close = text.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return -1;
    std::stringstream rest(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}


pid_t Spawn(const std::vector<std::string>& args, const std::string& display, const std::string& logFile,
            int keepFd = -1) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid != 0) return pid;
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    int out = open(logFile.empty() ? "/dev/null" : logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
    }
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
    execv(argv[0], argv.data());
    _exit(127);
}

void Stop(pid_t pid, double graceSeconds) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    double until = Now() + graceSeconds;
    int status = 0;
    while (Now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

// A private X server on a free display number, stopped with the object.
class Xvfb {
public:
    bool Start(std::string& error, const std::string& screen = "1280x720x24") {
        std::string bin = FindOnPath("Xvfb");
        if (bin.empty()) {
            error = "Xvfb is not installed";
            return false;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            error = "no pipe";
            return false;
        }
        pid_ = Spawn({bin, "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp",
                      "-noreset"},
                     "", "", fds[1]);
        close(fds[1]);
        std::string number;
        char c;
        double until = Now() + 10;
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        while (Now() < until) {
            ssize_t n = read(fds[0], &c, 1);
            if (n == 1) {
                if (c == '\n') break;
                number += c;
            } else if (n == 0) {
                break;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        close(fds[0]);
        if (number.empty()) {
            error = "Xvfb did not start";
            return false;
        }
        display_ = ":" + number;
        return true;
    }
    ~Xvfb() { Stop(pid_, 3); }
    pid_t pid() const { return pid_; }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

struct Usage {
    double clientPercent = 0, serverPercent = 0, wall = 0;
    bool ok = false;
};

// CPU of `client` and the server over the window, in percent of one core.
Usage Measure(pid_t client, pid_t server, double seconds) {
    Usage u;
    double c0 = CpuSeconds(client), s0 = CpuSeconds(server), t0 = Now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    double c1 = CpuSeconds(client), s1 = CpuSeconds(server), t1 = Now();
    if (c0 < 0 || c1 < 0 || s0 < 0 || s1 < 0) return u;
    u.wall = t1 - t0;
    u.clientPercent = (c1 - c0) / u.wall * 100.0;
    u.serverPercent = (s1 - s0) / u.wall * 100.0;
    u.ok = true;
    return u;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// The baseline, run as its own process: a 1280x720 window cleared, drawn and presented
// 60 times a second on the software framebuffer, sleeping between frames.
int BareLoop(double seconds) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                     SDL_WINDOW_SHOWN);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!r) return 1;
    double start = Now(), next = start;
    int frame = 0;
    while (Now() - start < seconds) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev))
            if (ev.type == SDL_QUIT) seconds = 0;
        SDL_SetRenderDrawColor(r, 40, 60, 80, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawColor(r, 200, 180, 90, 255);
        SDL_Rect box{(frame * 4) % 1180, 300, 100, 100};
        SDL_RenderFillRect(r, &box);
        SDL_RenderPresent(r);
        ++frame;
        next += 1.0 / 60.0;
        double now = Now();
        if (next > now) std::this_thread::sleep_for(std::chrono::duration<double>(next - now));
        else next = now;
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

// Figures of this run that later ones are compared with.
double g_barePercent = 0;
double g_tank720Percent = 0;

void Report(benchmark::State& state, const Usage& u) {
    state.SetIterationTime(u.wall);
    state.counters["cpu_percent"] = u.clientPercent + u.serverPercent;
    state.counters["process_percent"] = u.clientPercent;
    state.counters["xvfb_percent"] = u.serverPercent;
}

void BM_BareSdlLoop60fps(benchmark::State& state) {
    for (auto _ : state) {
        Xvfb x;
        std::string error;
        if (!x.Start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        double runFor = kBareSettleSeconds + kWindowSeconds + 5;
        pid_t loop = Spawn({fs::read_symlink("/proc/self/exe").string(), "--bare-loop", std::to_string(runFor)},
                           x.display(), "");
        std::this_thread::sleep_for(std::chrono::duration<double>(kBareSettleSeconds));
        Usage u = Measure(loop, x.pid(), kWindowSeconds);
        Stop(loop, 3);
        if (!u.ok) {
            state.SkipWithError("the bare loop or Xvfb ended early");
            return;
        }
        Report(state, u);
        g_barePercent = u.clientPercent + u.serverPercent;
    }
    state.SetLabel("bare SDL2 loop, 1280x720 at 60 fps, software framebuffer");
}

// Runs the game under its own Xvfb of `screen` and measures it once the main scene has
// settled (and `readyLine`, when given, has appeared in its log).
// `args(dir)` gives the command line for a data folder.
struct GameRun {
    Usage usage;
    double peak = 0;
    int casts = 0;
    std::string error;
};
GameRun RunAndMeasure(const std::function<std::vector<std::string>(const fs::path&)>& args, const std::string& screen,
                      const std::string& readyLine) {
    GameRun run;
    bench::TempFolder folder;
    fs::path dir = folder.path;
    if (dir.empty()) {
        run.error = "no temporary folder";
        return run;
    }
    if (!bench::WriteTutorialDone(dir, SelfDir() / "assets")) {
        run.error = "the configuration tables could not be read";
        return run;
    }
    Xvfb x;
    if (!x.Start(run.error, screen)) return run;
    fs::path log = dir / "run.log";
    pid_t pid = Spawn(args(dir), x.display(), log.string());
    double until = Now() + kGameStartLimit;
    auto ready = [&] {
        std::string text = ReadFile(log);
        return text.find(kMainSceneLine) != std::string::npos &&
               (readyLine.empty() || text.find(readyLine) != std::string::npos);
    };
    while (Now() < until && !ready() && CpuSeconds(pid) >= 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!ready()) {
        Stop(pid, 5);
        run.error = "the game did not reach its main scene (or the page did not open)";
        return run;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(kGameSettleSeconds));
    int castsBefore = Count(ReadFile(log), kCastEndLine);
    run.usage = Measure(pid, x.pid(), kWindowSeconds);
    run.peak = bench::PeakMegabytes(std::to_string(pid));
    run.casts = Count(ReadFile(log), kCastEndLine) - castsBefore;
    Stop(pid, 10);
    if (!run.usage.ok) run.error = "the game or Xvfb ended early";
    return run;
}

// Reports a game run beside its baseline: `ratio` = its CPU over `baseline`, with its target.
void ReportGame(benchmark::State& state, const GameRun& run, double baseline, double targetRatio) {
    Report(state, run.usage);
    double cpu = run.usage.clientPercent + run.usage.serverPercent;
    state.counters["peak_MB"] = run.peak;
    state.counters["target_peak_MB"] = kTargetPeakMB;
    state.counters["baseline_percent"] = baseline;
    state.counters["ratio"] = baseline > 0 ? cpu / baseline : 0;
    state.counters["target_ratio"] = targetRatio;
    state.counters["within_targets"] = baseline > 0 && cpu <= baseline * targetRatio && run.peak < kTargetPeakMB ? 1 : 0;
}

void BM_GameFishingWindowed(benchmark::State& state) {
    fs::path game = std::getenv("PEBBLECAST_BIN") ? fs::path(std::getenv("PEBBLECAST_BIN")) : SelfDir() / "pebblecast";
    if (access(game.c_str(), X_OK) != 0) {
        state.SkipWithError(("the game is not built: " + game.string()).c_str());
        return;
    }
    for (auto _ : state) {
        GameRun run = RunAndMeasure(
            [&](const fs::path& dir) {
                return std::vector<std::string>{game.string(), "--start", "--offline", "--mute", "--data-dir", dir.string()};
            },
            "1280x720x24", "");
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        ReportGame(state, run, g_barePercent, 1.0);
        state.counters["casts_ended"] = run.casts;
    }
    state.SetLabel("pebblecast --start, fishing, 1280x720; target <= 1x the bare loop, < 120 MB");
}

// The game booted in this program's --run-game mode with a page open.
void PageRun(benchmark::State& state, const std::string& page, int w, int h, double baseline, double targetRatio,
             double* keep) {
    for (auto _ : state) {
        std::string screen = std::to_string(w) + "x" + std::to_string(h) + "x24";
        GameRun run = RunAndMeasure(
            [&](const fs::path& dir) {
                return std::vector<std::string>{fs::read_symlink("/proc/self/exe").string(), "--run-game", dir.string(),
                                                page, std::to_string(w), std::to_string(h)};
            },
            screen, kPageOpenLine);
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        ReportGame(state, run, keep ? g_barePercent : baseline, targetRatio);
        if (keep) *keep = run.usage.clientPercent + run.usage.serverPercent;
    }
}

void BM_GameDimmedPageWindowed(benchmark::State& state) {
    PageRun(state, "setting", 1280, 720, g_barePercent, 1.5, nullptr);
    state.SetLabel("the settings page open over the fishing scene, 1280x720; target <= 1.5x the bare loop");
}
void BM_GameTankWindowed(benchmark::State& state) {
    PageRun(state, "tank", 1280, 720, g_barePercent, 1.5, &g_tank720Percent);
    state.SetLabel("the tank popup open, 1280x720; target <= 1.5x the bare loop");
}
void BM_GameTank1920x1080(benchmark::State& state) {
    PageRun(state, "tank", 1920, 1080, g_tank720Percent, 2.0, nullptr);
    state.SetLabel("the tank popup open, 1920x1080; baseline: the tank at 1280x720; target <= 2x it");
}

// --run-game DIR PAGE W H: the game as the executable boots it (--start --offline --mute),
// windowed at W x H, with PAGE ("setting" or "tank") opened a second after the main
// scene is loaded; runs until it is stopped.
int RunGame(const std::string& dir, const std::string& page, int w, int h) {
    engine::Launch::Get().dataDir = dir;
    engine::Launch::Get().offline = true;
    engine::Launch::Get().mute = true;
    engine::Launch::Get().start = true;
    engine::Platform::SetDataDir(dir);
    engine::Platform::SetOffline(true);
    engine::Audio::SetMuted(true);
    game::Utils::SetAssetsRoot((SelfDir() / "assets").string());
    engine::EngineOptions eo;
    eo.simulated = false;  // as the windowed executable runs: the real clock, sleeping to the frame rate
    engine::Engine::Init(eo);
    engine::Engine::InstallSignalHandlers();
    if (!engine::Window::Open(false, w, h)) return 1;
    bool spot = false;
    engine::Debug::Subscribe([&](const engine::LogEntry& e) {
        if (e.text.find(kMainSceneLine) != std::string::npos) spot = true;
    });
    engine::SceneManager::LoadScene(game::Boot());
    double spotAt = -1;
    bool opened = false;
    while (!engine::Engine::quitting()) {
        engine::Engine::Step();
        if (spot && spotAt < 0) spotAt = Now();
        if (!opened && spotAt >= 0 && Now() - spotAt > 1.0) {
            const game::PrefabPaths& paths = *game::Main::prefabPaths();
            game::Main::popMgr()->OpenPopup(page == "tank" ? paths.Tank : paths.PageSetting);
            opened = true;
        }
        if (opened && game::Main::popMgr()->IsHaveOpenPopup() && spotAt > 0) {
            std::printf("%s %s\n", kPageOpenLine, page.c_str());
            std::fflush(stdout);
            spotAt = 0;  // said once
        }
    }
    engine::Window::Close();
    engine::Engine::Shutdown();
    return 0;
}
}  // namespace

BENCHMARK(BM_BareSdlLoop60fps)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_GameFishingWindowed)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_GameDimmedPageWindowed)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_GameTankWindowed)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_GameTank1920x1080)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--bare-loop") == 0) return BareLoop(std::atof(argv[2]));
    if (argc == 6 && std::strcmp(argv[1], "--run-game") == 0)
        return RunGame(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
    // For profiling by hand: a data folder whose tutorial is done.
    if (argc == 3 && std::strcmp(argv[1], "--write-tutorial-done") == 0)
        return bench::WriteTutorialDone(argv[2], SelfDir() / "assets") ? 0 : 1;
    if (FindOnPath("Xvfb").empty()) {
        std::printf("bench_window_cpu: skipped: Xvfb is not installed\n");
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
