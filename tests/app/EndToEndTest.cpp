// The whole game as a player meets it, run headless and offline by the executable in a
// fresh data folder (holding only the tutorial's file, done): the title, Start, the network-error page confirmed, the main
// scene for 600 s of game time, quit; the five save files exist and load; a second
// run, stopped right after the main scene's first save, holds the same gold, basket
// and catalogue as the first run left. Budget: under 60 s of wall time for both runs
// (each run is killed at 50 s).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "framework/config/Consts.h"
#include "framework/core/Main.h"
#include "framework/core/Utils.h"
#include "framework/model/Model.h"
#include "framework/model/SaveRecords.h"
#include "framework/save/DataSaveLoadFile.h"
#include "framework/save/ProgressLoad.h"
#include "framework/save/SaveRecordMembers.h"
#include "tests/app/GameRunKit.h"

#if __has_include("world/title/Login.h") && __has_include("world/fishing/Game.h")
#define PEBBLECAST_WHOLE_GAME 1
#else
#define PEBBLECAST_WHOLE_GAME 0
#endif

namespace fs = std::filesystem;

namespace {
using testutil::GameRun;
using testutil::InProcessGame;
using testutil::WriteTutorialDone;
constexpr int kWallLimitSeconds = 50;

GameRun RunGame(const fs::path& dir, const std::string& args) { return testutil::RunGame(dir, args, kWallLimitSeconds); }

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// What the player keeps, as the models hold it once the progress files are read.
struct Progress {
    int gold = 0;
    std::vector<int> basket;        // fish ids in basket order
    std::map<int, int> catalogue;   // fish id -> number caught
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Progress& p) {
    os << "gold " << p.gold << ", basket " << p.basket.size() << ", catalogue " << p.catalogue.size();
    return os;
}

// Reads the four progress files of `dir` as the title screen does (tables first).
Progress LoadProgress(const fs::path& dir) {
    InProcessGame session(dir);
    Progress p;
    if (session.tablesLoaded) {
        game::LoadProgressModels(true);
        game::Model& m = *game::Main::model();
        p.gold = m.backPackModel.goldCoin();
        for (const auto& f : m.backPackModel.fishBasket)
            if (f) p.basket.push_back(f->fishCfgId);
        for (const auto& [id, entry] : m.playerModel.collection)
            if (entry) p.catalogue[id] = entry->gotNum;
    }
    return p;
}

// Each of the five files gives its record.
void ExpectFilesLoad(const fs::path& dir) {
    InProcessGame session(dir);
    game::DataSaveLoadFile& files = *game::DataSaveLoadFile::Instance();
    const game::Consts& c = *game::Consts::Instance();
    std::unique_ptr<game::PlayerData> player;
    std::unique_ptr<game::MapData> map;
    std::unique_ptr<game::BackPackData> backpack;
    std::unique_ptr<game::GuideData> guide;
    std::unique_ptr<game::SettingData> setting;
    EXPECT_TRUE(files.TryLoad(c.FISHPOLEDATA_FILE_NAME, player));
    EXPECT_TRUE(files.TryLoad(c.MAPDATA_FILE_NAME, map));
    EXPECT_TRUE(files.TryLoad(c.BACKPACKDATA_FILE_NAME, backpack));
    EXPECT_TRUE(files.TryLoad(c.GUIDEDATA_FILE_NAME, guide));
    EXPECT_TRUE(files.TryLoadSetting(c.SETTINGDATA_FILE_NAME, setting));
    EXPECT_TRUE(fs::exists(engine::Platform::PersistentDataPath() + c.FISHPOLEDATA_FILE_NAME));
    EXPECT_TRUE(fs::exists(engine::Platform::DataPath() + c.SETTINGDATA_FILE_NAME));
}

class EndToEnd : public testutil::TempDirTest {};
}  // namespace

TEST_F(EndToEnd, TitleStartTenMinutesQuitAndTheSecondRunHoldsTheSameProgress) {
    if (!PEBBLECAST_WHOLE_GAME) GTEST_SKIP() << "the title screen or the fishing scene is not part of the game yet";

    WriteTutorialDone(dir);
    // 600 s of game time in the main scene: saves at its start and every 60 s, and at quit.
    GameRun first = RunGame(dir, "--start --run-for 615");
    ASSERT_EQ(first.status, 0) << first.out.substr(0, 4000);
    EXPECT_GE(Count(first.out, "配置表加载完毕"), 1);
    EXPECT_GE(Count(first.out, "数据加载完毕"), 1);
    EXPECT_GE(Count(first.out, "地点加载完毕：2001"), 1) << "the spot of a new game";
    EXPECT_GE(Count(first.out, "保存完毕！"), 11) << "ten autosaves in 600 s and the quit save";
    EXPECT_GE(Count(first.out, "本次钓鱼时间："), 5) << "the cat fished on its own";
    ExpectFilesLoad(dir);
    Progress after = LoadProgress(dir);
    EXPECT_FALSE(after.catalogue.empty()) << after;

    // The second run's main scene saves the models as it read them, before its cat lands a catch.
    GameRun second = RunGame(dir, "--start --run-for 12");
    ASSERT_EQ(second.status, 0) << second.out.substr(0, 4000);
    EXPECT_GE(Count(second.out, "保存完毕！"), 1) << "the main scene's first save";
    EXPECT_EQ(Count(second.out, "本次钓鱼时间："), 0) << "stopped before a cast ended";
    EXPECT_EQ(LoadProgress(dir), after);
}
