// Damaged tables and save files met by the game as it boots (headless, offline,
// simulated clock, 1280 x 720): the title says what went wrong, nothing read from a
// broken table reaches the player's files, and a save whose two copies are damaged is
// read from the newest complete dated backup.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/Window.h"
#include "engine/ui/Text.h"
#include "framework/config/ConfigData.h"
#include "framework/config/Consts.h"
#include "framework/core/Boot.h"
#include "framework/core/Main.h"
#include "framework/core/Utils.h"
#include "framework/model/Model.h"
#include "tests/app/GameRunKit.h"
#include "tests/engine/platform/TempDataDir.h"
#include "world/title/GameSave.h"
#include "world/title/Login.h"
#include "world/title/LoginScene.h"
#include "services/framework/QuenbyRec.h"
#include "services/prefs/XPlayerPrefs.h"

namespace {

namespace fs = std::filesystem;
using engine::Engine;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Every file under `dir` with its content.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file() && e.path().filename() != "prefs.json" && e.path().parent_path().filename() != "Logs")
            files[fs::relative(e.path(), dir).string()] = ReadAll(e.path());
    }
    return files;
}

class DataSafety : public ::testing::Test {
protected:
    void TearDown() override { Stop(); }

    // A copy of the shipped assets whose tables `damage` may break.
    void CopyAssets(const std::function<void(const fs::path& configs)>& damage = {}) {
        fs::remove_all(assets);
        fs::copy(fs::path(PEBBLECAST_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
        if (damage) damage(assets / "configs");
    }
    // Boots the game as the executable does and runs until the title is ready or `seconds` pass.
    void Boot(double seconds) {
        engine::EngineOptions o;
        o.simulated = true;
        o.startUnixMs = 1782900000000;
        o.seed = 7;
        Engine::Init(o);
        running = true;
        game::ConfigDataBase::dataDic().clear();  // the title loads the texts of `assets`
        engine::Platform::SetOffline(true);
        engine::Audio::SetMuted(true);
        game::Utils::SetAssetsRoot(assets.string());
        ASSERT_TRUE(engine::Window::Open(true, 1280, 720));
        logId = engine::Debug::Subscribe([this](const engine::LogEntry& e) { log += e.text + "\n"; });
        engine::SceneManager::LoadScene(game::Boot());
        for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
            if (game::FindLogin() && game::FindLogin()->IsReady()) break;
            Engine::Step();
        }
    }
    // Quits as a window close does (the quit save runs) and shuts the engine down.
    void Stop() {
        if (!running) return;
        Engine::Quit();
        Engine::Step();
        engine::Debug::Unsubscribe(logId);
        engine::Window::Close();
        Engine::Shutdown();
        game::Main::ResetForTests();
        game::QuenbyRec::ResetForTests();  // the title scene's service bootstrap
        game::ConfigDataBase::dataDic().clear();  // no damaged text stays for later tests
        engine::Platform::SetOffline(false);
        running = false;
    }
    static std::string Shown(const engine::Ref<engine::Text>& text) {
        return text && text->gameObject()->activeInHierarchy() ? text->GetText() : std::string();
    }
    // The five save files of a played game, with ".bak" copies, written by the game itself.
    void WritePlayedGame() {
        testutil::InProcessGame session(data.Path());
        game::Model& m = *game::Main::model();
        m.settingModel.Init(nullptr);
        m.settingModel.languageType = game::LanguageType::English;
        m.playerModel.Init(nullptr);
        m.mapModel.Init(nullptr);
        m.backPackModel.Init(nullptr);
        m.guideModel.Init(nullptr);
        m.guideModel.isFirstOpeningGame = false;
        m.backPackModel.AddCoin(777, false);
        game::GameSave::SaveAllData(false, "");
        game::GameSave::SaveAllData(true, backups + "/20260701080000");
        m.backPackModel.AddCoin(1000, false);
        game::GameSave::SaveAllData(false, "");
    }

    testutil::TempDataDir data;
    fs::path assets = fs::path(data.Path()) / "assets";
    std::string backups = data.Path() + "/data/Backups";
    std::string log;
    int logId = 0;
    bool running = false;
};

// A table that does not load whole: the title shows which, its buttons stay hidden, and
// no file of the player changes, not even on quitting.
TEST_F(DataSafety, ATableThatDoesNotLoadWholeStopsAtTheTitleAndSavesNothing) {
    WritePlayedGame();
    auto cut = [](const fs::path& file) {
        const std::string text = ReadAll(file);
        WriteAll(file, text.substr(0, text.size() / 2));
    };
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        const char* shown;
    };
    const Case cases[] = {
        {"cut fish table", [&](const fs::path& c) { cut(c / "Fg_fish.json"); },
         "The game could not read its tables (Fg_fish.json)"},
        {"missing spot table", [](const fs::path& c) { fs::remove(c / "Fg_spot.json"); },
         "The game could not read its tables (Fg_spot.json)"},
        {"a refused row", [](const fs::path& c) {
             auto rows = nlohmann::ordered_json::parse(ReadAll(c / "Fg_item.json"));
             rows[1]["enter_backpack"] = "yes";
             WriteAll(c / "Fg_item.json", rows.dump());
         },
         "The game could not read its tables (Fg_item.json)"},
        {"cut language table", [&](const fs::path& c) { cut(c / "Fg_language.json"); },
         "The game could not load its configuration tables: Fg_language.json: "},
    };
    const auto before = Snapshot(data.Path() + "/data");
    const std::string settings = ReadAll(data.Path() + "/app/Assets/SteamCloud_SettingDatas.sav");
    ASSERT_GE(before.size(), 12u);  // four files, their ".bak" copies and one backup folder of four
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CopyAssets(c.damage);
        log.clear();
        Boot(15.0);
        game::Login* login = game::FindLogin();
        ASSERT_NE(login, nullptr);
        EXPECT_FALSE(login->IsReady());
        EXPECT_FALSE(login->btnGroup->activeInHierarchy());
        EXPECT_NE(Shown(login->errorText).find(c.shown), std::string::npos) << Shown(login->errorText);
        EXPECT_NE(log.find("[Login] The game could not load its configuration tables"), std::string::npos);
        game::GameSave::SaveAllData(true, backups + "/20260701090000");  // what a save would do
        Stop();
        // The service layer's prefs store is no game save: the quit writes it whatever the tables.
        auto after = Snapshot(data.Path() + "/data");
        after.erase(game::XPlayerPrefs::SaveFileName);
        EXPECT_EQ(after, before);
        EXPECT_EQ(ReadAll(data.Path() + "/app/Assets/SteamCloud_SettingDatas.sav"), settings);
    }
}

// Both copies of the backpack file damaged: the game reads the newest complete backup,
// says so in the log and on the title, and leftover temporary files are gone.
TEST_F(DataSafety, BothCopiesDamagedAreReadFromTheNewestCompleteBackup) {
    WritePlayedGame();
    const std::string file = data.Path() + "/data/SteamCloud_BackPackData.sav";
    const std::string good = ReadAll(backups + "/20260701080000/SteamCloud_BackPackData.sav");
    WriteAll(file, ReadAll(file).substr(0, 40));
    WriteAll(file + ".bak", "null");
    // A newer folder cut short after two files is not complete.
    WriteAll(backups + "/20260701085900/SteamCloud_FishPoleData.sav", "{}");
    WriteAll(backups + "/20260701085900/SteamCloud_MapData.sav", "{}");
    const std::string temp = data.Path() + "/data/Temp/SteamCloud_MapData.sav.0123456789abcdef0123456789abcdef.tmp";
    WriteAll(temp, "{\"mapId\":");
    CopyAssets();
    Boot(15.0);
    game::Login* login = game::FindLogin();
    ASSERT_TRUE(login && login->IsReady()) << log;
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(game::Main::model()->backPackModel.goldCoin(), 777);
    EXPECT_EQ(ReadAll(file), good);
    EXPECT_EQ(Shown(login->noticeText),
              "The save file SteamCloud_BackPackData.sav was damaged; the copy Backups/20260701080000 was used.");
    EXPECT_NE(log.find(file + " and its .bak are damaged ("), std::string::npos) << log;
    EXPECT_NE(log.find("the backup " + backups + "/20260701080000/SteamCloud_BackPackData.sav was read instead"),
              std::string::npos);
    EXPECT_TRUE(Shown(login->errorText).empty());
}

}  // namespace
