// A real window under Xvfb draws the same pixels as the headless display: once for
// a scene of sprites, images and text drawn by this test binary in a child process,
// once for the pebblecast executable itself. Skipped when Xvfb is not installed.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/WindowFit.h"
#include "engine/text/Font.h"
#include "tests/engine/render/ScreenFixture.h"

extern char** environ;

using namespace engine;

namespace {
std::string FindOnPath(const std::string& exe) {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        std::string dir = p.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string full = dir + "/" + exe;
        if (!dir.empty() && access(full.c_str(), X_OK) == 0) return full;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {};
}

// An Xvfb on a display number it picks itself; stopped with the object.
class Xvfb {
public:
    bool Start(const std::string& screen = "1280x800x24") {
        std::string exe = FindOnPath("Xvfb");
        if (exe.empty()) return false;
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execl(exe.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string num;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            num += c;
        }
        close(fds[0]);
        if (num.empty()) return false;
        display_ = ":" + num;
        return true;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// Runs a program with DISPLAY set and the x11 video driver forced; returns its exit code.
int RunOnDisplay(const std::vector<std::string>& argv, const std::string& display,
                 const std::vector<std::string>& extraEnv = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string s = *e;
        if (s.rfind("DISPLAY=", 0) == 0 || s.rfind("SDL_VIDEODRIVER=", 0) == 0) continue;
        env.push_back(s);
    }
    if (!display.empty()) {
        env.push_back("DISPLAY=" + display);
        env.push_back("SDL_VIDEODRIVER=x11");
    }
    for (auto& e : extraEnv) env.push_back(e);
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> a, ev;
        for (auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        for (auto& s : env) ev.push_back(const_cast<char*>(s.c_str()));
        ev.push_back(nullptr);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        execve(a[0], a.data(), ev.data());
        _exit(127);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

std::string TempDir() {
    char tmpl[] = "/tmp/pebblecast-xvfb-XXXXXX";
    return mkdtemp(tmpl) ? tmpl : "/tmp";
}

// Sprites (tint, flip, additive), a canvas with a plain, a radial-filled and a sliced image, and text.
void BuildScene() {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -10});
    camObj->AddComponent<Camera>()->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    std::vector<uint8_t> px(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &px[(y * 64 + x) * 4];
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = static_cast<uint8_t>(y * 4);
            p[2] = 128;
            p[3] = 255;
        }
    SpriteHandle grad = Textures::SpriteOf(Textures::FromPixels(64, 64, px.data()), 32);
    for (int i = 0; i < 3; ++i) {
        GameObject* s = GameObject::Create("sprite" + std::to_string(i));
        s->transform()->SetPosition({-4.f + 2.5f * i, -2, 0});
        s->transform()->SetLocalEulerAngles({0, 0, 15.f * i});
        auto* sr = s->AddComponent<SpriteRenderer>();
        sr->sprite = grad;
        sr->flipX = i == 1;
        sr->color = i == 2 ? Color{1, 0.5f, 0.5f, 0.8f} : Color::white();
        if (i == 2) sr->material = Material::Additive();
    }
    GameObject* cg = GameObject::CreateWith<RectTransform>("Canvas");
    cg->AddComponent<Canvas>();
    auto mk = [&](const char* name, Vector2 pos, Vector2 size) {
        auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, cg->transform())->transform());
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return rt->gameObject();
    };
    mk("plain", {-220, 100}, {120, 60})->AddComponent<Image>()->color = {0.9f, 0.4f, 0.1f, 0.7f};
    auto* radial = mk("radial", {-60, 100}, {100, 100})->AddComponent<Image>();
    radial->type = Image::Type::Filled;
    radial->fillAmount = 0.6f;
    radial->sprite = grad;
    auto* t = mk("text", {120, 100}, {260, 80})->AddComponent<Text>();
    t->SetText("Pebblecast <color=#FFCC00>釣り</color> 낚시");
    t->font = Fonts::ForLanguage("ja");
    t->fontSize = 26;
    t->alignment = TextAnchor::MiddleCenter;
}

const char* kHelperOut = "PEBBLECAST_XVFB_CAPTURE";
}  // namespace

// In the child started on the Xvfb display (kHelperOut set): the scene drawn in a real
// window, its pixels written to the file named by kHelperOut.
static void DrawSceneInRealWindow(const std::string& out) {
    Window::Close();
    ASSERT_TRUE(Window::Open(false, ScreenTest::kWidth, ScreenTest::kHeight));
    ASSERT_NE(Window::sdlWindow(), nullptr);
    EXPECT_EQ(Window::rendererName(), "software");
    BuildScene();
    Engine::RunFrames(3);
    Capture cap = Screenshot::CaptureNow();
    EXPECT_TRUE(Screenshot::SavePng(cap, out));
}

class XvfbWindow : public ScreenTest {};

TEST_F(XvfbWindow, MatchesHeadlessPixels) {
    if (const char* out = std::getenv(kHelperOut)) return DrawSceneInRealWindow(out);
    Xvfb x;
    if (!x.Start()) GTEST_SKIP() << "Xvfb is not installed or did not start";
    std::string dir = TempDir();
    std::string file = dir + "/window.png";
    int rc = RunOnDisplay({"/proc/self/exe", "--gtest_filter=XvfbWindow.MatchesHeadlessPixels"}, x.display(),
                          {std::string(kHelperOut) + "=" + file});
    ASSERT_EQ(rc, 0);
    Capture windowed;
    ASSERT_TRUE(Screenshot::LoadImage(file, windowed));
    BuildScene();
    Engine::RunFrames(3);
    Capture headless = Screenshot::CaptureNow();
    EXPECT_EQ(windowed.width, headless.width);
    EXPECT_EQ(windowed.height, headless.height);
    int diff = windowed.MaxRgbDifference(headless);
    EXPECT_GE(diff, 0);
    EXPECT_LE(diff, 2);
    std::filesystem::remove_all(dir);
}

TEST(XvfbExecutable, WindowScreenshotMatchesHeadless) {
    Xvfb x;
    if (!x.Start()) GTEST_SKIP() << "Xvfb is not installed or did not start";
    std::string dir = TempDir();
    std::string exe = std::string(PEBBLECAST_BINARY_DIR) + "/pebblecast";
    // The first frame: the same picture whatever the clock (later the title follows real loading time).
    std::vector<std::string> common = {"--offline", "--data-dir", dir + "/data", "--at", "0", "--run-for", "0.2"};
    auto args = [&](const std::string& shot, bool headless) {
        std::vector<std::string> a = {exe};
        if (headless) a.push_back("--headless");
        a.insert(a.end(), common.begin(), common.end());
        a.push_back("--screenshot");
        a.push_back(shot);
        return a;
    };
    ASSERT_EQ(RunOnDisplay(args(dir + "/headless.png", true), ""), 0);
    ASSERT_EQ(RunOnDisplay(args(dir + "/window.png", false), x.display()), 0);
    Capture h, w;
    ASSERT_TRUE(Screenshot::LoadImage(dir + "/headless.png", h));
    ASSERT_TRUE(Screenshot::LoadImage(dir + "/window.png", w));
    EXPECT_EQ(w.width, 1280);
    EXPECT_EQ(w.height, 720);
    int diff = w.MaxRgbDifference(h);
    EXPECT_GE(diff, 0);
    EXPECT_LE(diff, 2);
    std::filesystem::remove_all(dir);
}

// On a display smaller than the game's 1280 x 720 the window opens at the largest size of
// the same aspect that fits, and the game draws its whole picture into it.
TEST(XvfbExecutable, TheWindowFitsASmallerDisplay) {
    struct Case {
        const char* screen;
        int width, height;  // of the window
    };
    for (const Case& c : {Case{"1024x600x24", 1024, 576}, Case{"800x800x24", 800, 450}, Case{"1920x1080x24", 1280, 720}}) {
        SCOPED_TRACE(c.screen);
        Xvfb x;
        if (!x.Start(c.screen)) GTEST_SKIP() << "Xvfb is not installed or did not start";
        std::string dir = TempDir();
        const std::string shot = dir + "/window.png";
        ASSERT_EQ(RunOnDisplay({std::string(PEBBLECAST_BINARY_DIR) + "/pebblecast", "--offline", "--data-dir", dir + "/data",
                                "--at", "0", "--run-for", "0.2", "--screenshot", shot},
                               x.display()),
                  0);
        Capture w;
        ASSERT_TRUE(Screenshot::LoadImage(shot, w));
        EXPECT_EQ(w.width, c.width);
        EXPECT_EQ(w.height, c.height);
        std::filesystem::remove_all(dir);
    }
}

TEST(WindowFit, TheAskedSizeOrTheLargestOfItsAspectInsideTheDisplay) {
    struct Case {
        WindowSize usable, expected;
    };
    for (const Case& c : {Case{{1920, 1080}, {1280, 720}}, Case{{1280, 720}, {1280, 720}}, Case{{1024, 600}, {1024, 576}},
                          Case{{1366, 700}, {1244, 700}}, Case{{0, 0}, {1280, 720}}}) {
        EXPECT_EQ(FitWindowToDisplay({1280, 720}, c.usable), c.expected) << c.usable.width << "x" << c.usable.height;
    }
}
