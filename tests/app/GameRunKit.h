// Support for the whole-process tests: running the executable headless, offline and
// muted in a data folder under a wall-time limit, and an in-process reader and writer
// of that folder (a simulated engine with the game's tables loaded).
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UI.h"
#include "framework/config/Consts.h"
#include "framework/core/Main.h"
#include "framework/core/Utils.h"
#include "framework/model/Model.h"
#include "framework/model/ModelConfig.h"
#include "framework/model/SaveRecords.h"
#include "framework/save/DataSaveLoadFile.h"
#include "framework/save/SaveRecordMembers.h"
#include "world/title/GameSave.h"

namespace testutil {

// The whole text of a file (empty when it cannot be read).
inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A fresh folder under /tmp for each test, removed afterwards.
class TempDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/pebblecast-app-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

struct GameRun {
    int status = -1;
    std::string out;  // stdout and stderr: the game's log lines
};

// Runs the executable with `--headless --offline --mute --seed 7 --data-dir dir` and
// `args`, killed after `wallLimitSeconds`.
inline GameRun RunGame(const std::filesystem::path& dir, const std::string& args, int wallLimitSeconds) {
    const std::filesystem::path logFile = dir / "run.log";
    const std::string cmd = "timeout -k 3 " + std::to_string(wallLimitSeconds) + " " + PEBBLECAST_BINARY_DIR +
                            "/pebblecast --headless --offline --mute --seed 7 --data-dir " + dir.string() + " " + args +
                            " >" + logFile.string() + " 2>&1";
    GameRun r;
    const int st = std::system(cmd.c_str());
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    r.out = ReadText(logFile);
    std::filesystem::remove(logFile);
    return r;
}

// A simulated engine and a fresh service root in this process, reading the data folder `dir`.
struct InProcessGame {
    explicit InProcessGame(const std::filesystem::path& dir) {
        engine::EngineOptions o;
        o.simulated = true;
        engine::Engine::Init(o);
        // The service root starts with scene objects of its own: a scene must be active.
        engine::SceneManager::Register("Reader", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Reader");
        game::Main::ResetForTests();
        engine::Platform::SetDataDir(dir.string());
        game::Utils::SetAssetsRoot(std::string(PEBBLECAST_SOURCE_DIR) + "/assets");
        game::Main::utils()->LoadConfigData([this](game::ObjArray*) { tablesLoaded = true; });
        for (int i = 0; i < 10 && !tablesLoaded; ++i) engine::Engine::Step();
        EXPECT_TRUE(tablesLoaded) << "the configuration tables";
    }
    bool tablesLoaded = false;
    ~InProcessGame() {
        engine::Engine::Shutdown();
        game::Main::ResetForTests();
    }
};

// A player who has been through the tutorial: its six guides done, the opening seen
// (a new game waits for the first guide before the cat lands its first catch).
inline void WriteTutorialDone(const std::filesystem::path& dir) {
    InProcessGame session(dir);
    game::GuideData guide;
    guide.isFirstOpeningGame = false;
    guide.completedGuides = std::vector<int>{9801, 9802, 9803, 9804, 9805, 9806};
    game::DataSaveLoadFile::Instance()->Save(&guide, game::Consts::Instance()->GUIDEDATA_FILE_NAME, false, "");
}

// Fills a tank with one fish of each row id in turn, each of its row's lightest weight or,
// with `heaviest`, its heaviest (drawn largest in the tank).
template <class Ids>
inline void FillTank(game::FishTankInfo& tank, const Ids& ids, bool heaviest = false) {
    tank.fishInfos.clear();
    for (int id : ids) {
        auto row = game::ModelConfig::Fish(id);
        ASSERT_NE(row, nullptr) << id;
        tank.fishInfos.push_back(std::make_shared<game::FishInfo>(*row, heaviest ? row->MaxWeight() : row->MinWeight(),
                                                                  game::FishVersion::Normal));
    }
}

// A returning player's five files in `dir`: a new game's models in English with the
// tutorial done, then `edit`, saved as the game saves.
inline void SaveReturningPlayer(const std::filesystem::path& dir, const std::function<void(game::Model&)>& edit) {
    InProcessGame session(dir);
    game::Model& m = *game::Main::model();
    m.playerModel.Init(nullptr);
    m.mapModel.Init(nullptr);
    m.backPackModel.Init(nullptr);
    m.guideModel.Init(nullptr);
    m.settingModel.Init(nullptr);
    m.settingModel.languageType = game::LanguageType::English;
    m.guideModel.isFirstOpeningGame = false;
    m.guideModel.completedGuides = {9801, 9802, 9803, 9804, 9805, 9806};
    if (edit) edit(m);
    game::GameSave::SaveAllData(false, "");
}

// The middle of a button on screen, through the camera of the canvas it is drawn on.
inline engine::Vector2 ScreenMiddle(const engine::Component& c) {
    auto* rt = static_cast<engine::RectTransform*>(c.transform());
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    const engine::Vector3 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2,
                                 (corners[0].z + corners[2].z) / 2};
    const engine::Camera* camera = nullptr;
    for (engine::Transform* t = rt; t; t = t->parent())
        if (auto* canvas = t->gameObject()->GetComponent<engine::Canvas>())
            camera = canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera.get();
    return engine::RectTransformUtility::WorldToScreenPoint(camera, middle);
}

// The rectangle of a UI rectangle on the screenshot (pixels, rows from the top of a
// 1280 x 720 picture), through the camera of the canvas it is drawn on.
struct PixelRect {
    int x0, y0, x1, y1;
};
inline PixelRect PictureRect(const engine::Component& c, int screenHeight = 720) {
    auto* rt = static_cast<engine::RectTransform*>(c.transform());
    engine::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    const engine::Camera* camera = nullptr;
    for (engine::Transform* t = rt; t; t = t->parent())
        if (auto* canvas = t->gameObject()->GetComponent<engine::Canvas>())
            camera = canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera.get();
    const engine::Vector2 a = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    const engine::Vector2 b = engine::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    return {static_cast<int>(a.x), static_cast<int>(screenHeight - b.y), static_cast<int>(b.x),
            static_cast<int>(screenHeight - a.y)};
}

}  // namespace testutil
