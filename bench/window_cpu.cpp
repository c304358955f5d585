// CPU use of the windowed game while the cat fishes, under a private Xvfb display
// (1280x720x24): the game process and the X server together, in percent of one core,
// over 20 s after start-up settles, and the game's peak memory (VmHWM). The baseline is
// a bare SDL2 loop redrawing a 1280x720 window at 60 fps on the software framebuffer.
// Targets: the game under 10 % of one core and under 150 MB peak.
//
// The game is the pebblecast executable beside this program (or $PEBBLECAST_BIN), run
// with --start --offline --mute in a fresh data folder whose tutorial is done, at its
// default frame rate. Without Xvfb the benchmark is skipped with a message.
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
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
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

namespace fs = std::filesystem;

namespace {
constexpr double kWindowSeconds = 20.0;
constexpr double kBareSettleSeconds = 2.0;
constexpr double kGameSettleSeconds = 3.0;   // after the main scene's spot is loaded
constexpr double kGameStartLimit = 60.0;     // wall seconds for the game to reach its main scene
constexpr const char* kMainSceneLine = "地点加载完毕：";
constexpr const char* kCastEndLine = "本次钓鱼时间：";

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

fs::path SelfDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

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

// VmHWM of a process in MB (0 when unknown).
double PeakMegabytes(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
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
    bool Start(std::string& error) {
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
        pid_ = Spawn({bin, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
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

// The tutorial's file of a player who has been through it, so that the cat fishes at once.
bool WriteTutorialDone(const fs::path& dir, const fs::path& assets) {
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
    }
    state.SetLabel("bare SDL2 loop, 1280x720 at 60 fps, software framebuffer");
}

void BM_GameFishingWindowed(benchmark::State& state) {
    fs::path game = std::getenv("PEBBLECAST_BIN") ? fs::path(std::getenv("PEBBLECAST_BIN")) : SelfDir() / "pebblecast";
    if (access(game.c_str(), X_OK) != 0) {
        state.SkipWithError(("the game is not built: " + game.string()).c_str());
        return;
    }
    for (auto _ : state) {
        char tmpl[] = "/tmp/pebblecast-window-cpu-XXXXXX";
        if (!mkdtemp(tmpl)) {
            state.SkipWithError("no temporary folder");
            return;
        }
        fs::path dir = tmpl;
        struct Cleanup {
            fs::path dir;
            ~Cleanup() {
                std::error_code ec;
                fs::remove_all(dir, ec);
            }
        } cleanup{dir};
        if (!WriteTutorialDone(dir, game.parent_path() / "assets")) {
            state.SkipWithError("the configuration tables could not be read");
            return;
        }
        Xvfb x;
        std::string error;
        if (!x.Start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        fs::path log = dir / "run.log";
        pid_t pid = Spawn({game.string(), "--start", "--offline", "--mute", "--data-dir", dir.string()}, x.display(),
                          log.string());
        double until = Now() + kGameStartLimit;
        while (Now() < until && ReadFile(log).find(kMainSceneLine) == std::string::npos && CpuSeconds(pid) >= 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (ReadFile(log).find(kMainSceneLine) == std::string::npos) {
            Stop(pid, 5);
            state.SkipWithError("the game did not reach its main scene");
            return;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(kGameSettleSeconds));
        int castsBefore = Count(ReadFile(log), kCastEndLine);
        Usage u = Measure(pid, x.pid(), kWindowSeconds);
        double peak = PeakMegabytes(pid);
        int casts = Count(ReadFile(log), kCastEndLine) - castsBefore;
        Stop(pid, 10);
        if (!u.ok) {
            state.SkipWithError("the game or Xvfb ended early");
            return;
        }
        Report(state, u);
        state.counters["peak_MB"] = peak;
        state.counters["casts_ended"] = casts;
        state.counters["over_cpu_target"] = u.clientPercent + u.serverPercent >= 10.0 ? 1 : 0;
        state.counters["over_mem_target"] = peak >= 150.0 ? 1 : 0;
    }
    state.SetLabel("pebblecast --start, fishing, default frame rate; targets < 10 % and < 150 MB");
}
}  // namespace

BENCHMARK(BM_BareSdlLoop60fps)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_GameFishingWindowed)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--bare-loop") == 0) return BareLoop(std::atof(argv[2]));
    // For profiling by hand: a data folder whose tutorial is done.
    if (argc == 3 && std::strcmp(argv[1], "--write-tutorial-done") == 0)
        return WriteTutorialDone(argv[2], SelfDir() / "assets") ? 0 : 1;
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
