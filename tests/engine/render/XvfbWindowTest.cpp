// A real window under Xvfb draws the same pixels as the headless display: once for
// a scene of sprites, images and text drawn by this test binary in a child process,
// once for the pebblecast executable itself. Skipped when Xvfb is not installed.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/WindowFit.h"
#include "engine/text/Font.h"
#include "tests/engine/render/ScreenFixture.h"
#include "tests/engine/render/XvfbKit.h"

using namespace engine;
using namespace testutil;

namespace {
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
