// F12 screenshots, the paper look over the real game, and sharing a picture, in the
// booted game.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Launch.h"
#include "engine/platform/Platform.h"
#include "engine/util/DateTime.h"
#include "screens/desktop/PaperTexture.h"
#include "services/framework/NativeLayer.h"
#include "services/framework/TesselNativeShare.h"
#include "tests/app/PictureChecks.h"
#include "tests/screens/MainSceneFixture.h"
#include "tests/screens/RecordingOpener.h"

namespace {

namespace fs = std::filesystem;

// Drives the booted game through F12 capture, the paper look and picture sharing, and checks what
// is left on disk, on screen and in the list of native calls. Keys are injected as input events
// and the engine is stepped after each one, so the game handles them as it would a player's.
// Written pictures are decoded again and judged by size and pixels. The offline flag and the
// recorded native calls are global, so TearDown resets them before the scene goes.
class DesktopInGame : public MainSceneTest {
protected:
    void TearDown() override {
        engine::Launch::Get().offline = false;
        game::NativeLayer::Clear();
        MainSceneTest::TearDown();
    }
    // Press and release get a step each: the frame that handles the press does not already see the
    // key up, and a second call is a fresh press.
    void PressKey(engine::KeyCode key) {
        engine::Input::Inject(engine::InputEvent::KeyDown(key));
        engine::Engine::Step();
        engine::Input::Inject(engine::InputEvent::KeyUp(key));
        engine::Engine::Step();
    }
    // A missing folder gives an empty list, where directory_iterator would throw. The order is
    // unspecified, so index the result only when it holds one file.
    static std::vector<fs::path> Files(const fs::path& dir) {
        std::vector<fs::path> out;
        if (fs::exists(dir))
            for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path());
        return out;
    }
};

TEST_F(DesktopInGame, F12WritesTheScreenUnderTheLocalTimeAndASecondPressReplacesIt) {
    const fs::path folder = fs::path(data.Path()) / "app" / "SaveData";
    ASSERT_TRUE(fs::is_directory(folder)) << "made before the first frame";
    // The second can turn over during the press, so the stamp is taken on both sides and either
    // one is accepted as the file name.
    const std::string before = engine::DateTime::Now().Format("yyyy_MM_dd_HH_mm_ss");
    PressKey(engine::KeyCode::F12);
    const std::string after = engine::DateTime::Now().Format("yyyy_MM_dd_HH_mm_ss");
    std::vector<fs::path> shots = Files(folder);
    ASSERT_EQ(shots.size(), 1u) << LogTail();
    const std::string name = shots[0].stem().string();
    EXPECT_TRUE(name == before || name == after) << name;
    EXPECT_EQ(shots[0].extension(), ".png");
    // The log keeps the path with its /../ step unresolved, so the text is put together here and
    // not taken from shots[0].
    EXPECT_TRUE(Logged("Screenshot saved to: " + engine::Platform::DataPath() + "/../SaveData/" + name + ".png"));
    engine::Capture picture;
    ASSERT_TRUE(engine::Screenshot::LoadImage(shots[0].string(), picture));
    EXPECT_EQ(picture.width, 1280);
    EXPECT_EQ(picture.height, 720);
    EXPECT_GT(shots::Ink(picture, {0, 0, 1280, 720}), 1000) << "the game is on it";

    // Within the same second: the same name, one file.
    if (engine::DateTime::Now().Format("yyyy_MM_dd_HH_mm_ss") == name) {
        PressKey(engine::KeyCode::F12);
        EXPECT_EQ(Files(folder).size(), 1u);
    }
    // Long enough for the stamp to move on, so this press adds a file. The repeated press above
    // added none, so the total is 2 whether or not that branch ran.
    RunSeconds(1.1);
    PressKey(engine::KeyCode::F12);
    EXPECT_EQ(Files(folder).size(), 2u);
}

TEST_F(DesktopInGame, ThePaperLookDarkensTheGameByItsPaper) {
    RunSeconds(0.5);
    engine::Time::SetTimeScale(0);  // a still picture: the same frame twice
    RunSeconds(0.1);
    const engine::Capture plain = Screenshot("paper_off");
    game::PaperTextureRendererFeature::HLSettings s;
    s.mMat = game::PaperMaterial::Grain();
    s.alpha = 0.5f;
    // Nothing registers the feature by hand; it must stay in scope until the second screenshot is
    // taken.
    game::PaperTextureRendererFeature feature(s);
    const engine::Capture paper = Screenshot("paper_on");
    engine::Time::SetTimeScale(1);
    // Every pixel is the plain one times (1 - a + a x paper), the paper between 0.86 and 0.97 white.
    int checked = 0;
    // The grid has 8 rows (y 5 to 684) and 10 columns (x 7 to 1186), 80 pixels in all.
    for (int y = 5; y < 720; y += 97)
        for (int x = 7; x < 1280; x += 131, ++checked) {
            const engine::Color32 a = plain.At(x, y), b = paper.At(x, y);
            EXPECT_LE(b.r, a.r + 1) << x << "," << y;
            // With a = 0.5 the darkest paper gives 1 - 0.5 + 0.5 x 0.86 = 0.93. A red of 200
            // becomes 186, and the check allows down to 182 for rounding.
            EXPECT_GE(b.r + 2, static_cast<int>(a.r * 0.92f)) << x << "," << y;
            // Blue has to drop visibly: 200 may come out as 198 at most. At 50 the limit is 51, so
            // dark pixels prove little here.
            EXPECT_LE(b.b, static_cast<int>(a.b * 0.98f) + 2) << x << "," << y;
        }
    EXPECT_GT(checked, 50);
}

TEST_F(DesktopInGame, ShareWritesTheJpegHandsItOnAndOpensItsFolder) {
    testutil::RecordingOpener opener(data.Path());
    const std::string folder = engine::Platform::PersistentDataPath() + "/datas";
    const std::string file = folder + "/screencapture.jpg";
    ASSERT_FALSE(fs::exists(folder));
    game::TesselNativeShare::Instance()->ShareScreenShot("Pebblecast", "My catch", "https://pebblecast.example");
    // The share finishes some frames later. The native call is the signal to wait for, and the
    // picture must be on disk by then.
    ASSERT_TRUE(RunUntil([&] { return !game::NativeLayer::CallsTo("openShareDialog").empty(); }, 2.0)) << LogTail();
    EXPECT_TRUE(Logged("create temp screenshot directory"));
    ASSERT_TRUE(fs::exists(file));
    std::ifstream in(file, std::ios::binary);
    // get() returns an int, so 0xFF compares as 255 and an empty file would give -1.
    const int b0 = in.get(), b1 = in.get();
    EXPECT_EQ(b0, 0xFF);
    EXPECT_EQ(b1, 0xD8) << "a JPEG";
    engine::Capture shot;
    ASSERT_TRUE(engine::Screenshot::LoadImage(file, shot));
    EXPECT_EQ(shot.width, 1280);
    EXPECT_EQ(shot.height, 720);
    const game::NativeCall call = game::NativeLayer::CallsTo("openShareDialog")[0];
    EXPECT_EQ(call.args, (std::vector<std::string>{"【Pebblecast】\nMy catch https://pebblecast.example", file}));
    EXPECT_EQ(opener.Take(), folder) << "the opener runs as its own process";

    // A texture shared next overwrites the picture; with --offline no folder opens.
    engine::Launch::Get().offline = true;
    game::TesselNativeShare::Instance()->ShareTexture("", "Red", "u", engine::Textures::Solid(16, 8, {1, 0, 0, 1}));
    ASSERT_TRUE(RunUntil([&] { return game::NativeLayer::CallsTo("openShareDialog").size() == 2; }, 2.0));
    // The list keeps both shares in order, so index 1 is the texture's.
    EXPECT_EQ(game::NativeLayer::CallsTo("openShareDialog")[1].args[0], "Red u");
    ASSERT_TRUE(engine::Screenshot::LoadImage(file, shot));
    EXPECT_EQ(shot.width, 16);
    // JPEG is lossy, so the red is tested near the middle of the 16 x 8 picture against limits,
    // not exact values.
    EXPECT_GT(shot.At(8, 4).r, 240);
    EXPECT_LT(shot.At(8, 4).g, 20);
    // An opener started by mistake would be a separate process, so it gets time to show up before
    // the check.
    RunSeconds(0.5);
    EXPECT_FALSE(opener.Opened());
}

}  // namespace
