/*
 * Checks the autosave by running the engine frame by frame and counting the save lines in the log
 * and the folders under Backups. GameSave::Instance() creates an object that lives as long as its
 * scene; it saves in its first frame and then after each 60 s of scaled time, with backups at save
 * 1 and save 15. Quitting adds one more save without a backup. The models outlive an engine
 * restart, so a test that restarts the engine must undo its changes to them.
 */
#include "world/title/GameSave.h"

#include <csignal>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/core/DateManager.h"
#include "tests/framework/save/ModelSaveSupport.h"

namespace game::testing {
namespace {

// The main scene's autosave under the simulated clock (1/60 s a frame).
class GameSaveTest : public ModelSaveTest {
protected:
    void SetUp() override {
        ModelSaveTest::SetUp();
        StartEngine();
        for (IModel* m : std::initializer_list<IModel*>{&player(), &maps(), &backPack(), &model().guideModel}) {
            m->Init(nullptr);
        }
    }
    void TearDown() override {
        engine::Engine::Shutdown();
        ModelSaveTest::TearDown();
    }
    void StartEngine() {
        engine::EngineOptions o;
        o.startUnixMs = kTestNow;
        engine::Engine::Init(o);
        engine::SceneManager::Register("Main", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Main");
    }

    // How many times all files were saved ("保存中..." lines).
    int Saves() const {
        int n = 0;
        for (const auto& e : log.entries) n += e.text.find("保存中...") != std::string::npos;
        return n;
    }
    std::vector<std::string> BackupFolders() const {
        return FilesIn(engine::Platform::PersistentDataPath() + "/Backups");
    }
    // `seconds` is a point on the engine's unscaled clock and not a span. That clock runs on at
    // time scale 0, so the loop ends there too, and the 1e-9 absorbs the rounding of added-up
    // frame times.
    static void RunUntil(double seconds) {
        while (engine::Time::unscaledTime() < seconds - 1e-9) engine::Engine::Step();
    }
};

TEST_F(GameSaveTest, SavesAtOnceThenEveryMinuteWithBackupsAtTheFirstAndEveryFifteenth) {
    ASSERT_NE(GameSave::Instance(), nullptr);
    EXPECT_EQ(GameSave::Instance(), GameSave::Instance());
    EXPECT_EQ(Saves(), 0);
    engine::Engine::Step();
    EXPECT_EQ(Saves(), 1);
    EXPECT_EQ(FileTexts().size(), 5u);
    EXPECT_TRUE(BackupFolders().empty());

    RunUntil(59.9);
    EXPECT_EQ(Saves(), 1);
    RunUntil(60.1);
    EXPECT_EQ(Saves(), 2);
    // The folder name has whole seconds, so at 60.1 s it still equals the name given when the save
    // ran at 60 s.
    const std::string first = GameSave::BackupFolderName(DateManager::Instance()->SafeNow());
    ASSERT_EQ(BackupFolders(), (std::vector<std::string>{first}));
    EXPECT_EQ(first, "20240312233100");  // 23:30:00 local at the start, one minute on
    EXPECT_EQ(FilesIn(engine::Platform::PersistentDataPath() + "/Backups/" + first),
              (std::vector<std::string>{"SteamCloud_BackPackData.sav", "SteamCloud_FishPoleData.sav",
                                        "SteamCloud_GuideData.sav", "SteamCloud_MapData.sav"}));

    RunUntil(899.9);  // saves 2 to 14: no backup
    EXPECT_EQ(Saves(), 15);
    EXPECT_EQ(BackupFolders().size(), 1u);
    // Save 0 ran in the first frame, so save 15 falls at 900 s and is the sixteenth in the log.
    // Its folder is named 23:45:00, 15 minutes after the start.
    RunUntil(900.1);  // save 15
    EXPECT_EQ(Saves(), 16);
    EXPECT_EQ(BackupFolders(), (std::vector<std::string>{first, "20240312234500"}));
}

TEST_F(GameSaveTest, NoAutosaveWhileTheTimeScaleIsZero) {
    GameSave::Instance();
    engine::Engine::Step();
    engine::Time::SetTimeScale(0);
    RunUntil(300);
    EXPECT_EQ(Saves(), 1);
    engine::Time::SetTimeScale(1);
    // The time spent at scale 0 counts for nothing. The next save needs its 60 s of scaled time,
    // which are complete shortly before 361.
    RunUntil(361);
    EXPECT_EQ(Saves(), 2);
}

TEST_F(GameSaveTest, PausingAndLosingFocusSaveNothing) {
    GameSave::Instance();
    engine::Engine::Step();
    engine::Engine::NotifyPause(true);
    engine::Engine::NotifyFocus(false);
    engine::Engine::Step();
    EXPECT_EQ(Saves(), 1);
}

TEST_F(GameSaveTest, EveryWayOfQuittingSavesOnceWithoutBackup) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"window closed", [] { engine::Engine::Quit(); }},
        {"SIGINT", [] { std::raise(SIGINT); }},
        {"SIGTERM", [] { std::raise(SIGTERM); }},
        {"SIGHUP", [] { std::raise(SIGHUP); }},
    };
    for (const auto& [what, quit] : ways) {
        SCOPED_TRACE(what);
        engine::Engine::Shutdown();
        StartEngine();
        // The handlers must be in place before std::raise, because the default action of these
        // signals would end the test program.
        engine::Engine::InstallSignalHandlers();
        log.Clear();
        GameSave::Instance();
        RunUntil(70);  // saves 0 and 1 (a backup)
        ASSERT_EQ(Saves(), 2);
        const auto folders = BackupFolders();
        backPack().AddCoin(77, false);
        // Two requests in a row must still give a single save. The 77 coins found in the file show
        // that it was made after the last change.
        quit();
        quit();
        engine::Engine::Step();
        engine::Engine::Step();
        EXPECT_EQ(Saves(), 3);
        EXPECT_EQ(BackupFolders(), folders);
        EXPECT_NE(FileTexts().at(Consts::Instance()->BACKPACKDATA_FILE_NAME).find("\"goldCoin\":77,"),
                  std::string::npos);
        // The next pass looks for exactly 77 coins in the same model, so the amount goes back to
        // 0.
        backPack().AddCoin(-77, false);
    }
    // Signal handlers belong to the whole process, so the default actions are restored for
    // whatever runs next.
    for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
}

TEST_F(GameSaveTest, ThePlayerFileHoldsTheTimeOfTheSave) {
    player().lastSaveTime = 123;
    GameSave::Instance();
    RunUntil(30);
    // The time of the save goes into the file and not into the model: the file gets the start plus
    // 30,000 ms, while the player's lastSaveTime stays 123.
    GameSave::SaveFishPoleData(false, "");
    const SaveJson json = ParseSaveText(FileTexts().at(Consts::Instance()->FISHPOLEDATA_FILE_NAME));
    EXPECT_EQ(json["lastSaveTime"], DateManager::Instance()->SafeNow());
    EXPECT_EQ(json["lastSaveTime"], kTestNow + 30000);
    EXPECT_EQ(json["basketLevel"], 0);
    EXPECT_EQ(player().lastSaveTime, 123);
}

TEST_F(GameSaveTest, ANewSceneGetsANewAutosaveThatCountsFromZero) {
    GameSave::Instance();
    RunUntil(70);
    EXPECT_EQ(Saves(), 2);
    engine::SceneManager::Register("Login", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Login");
    engine::Engine::Step();
    RunUntil(200);
    EXPECT_EQ(Saves(), 2);  // the old object ended with its scene
    GameSave::Instance();
    engine::Engine::Step();
    EXPECT_EQ(Saves(), 3);
    // The new object makes its first backup at its own save 1, about 60 s after its first frame.
    // Had the count gone on from the old object, this would be save 2, which makes no backup.
    RunUntil(engine::Time::unscaledTime() + 59);
    EXPECT_EQ(BackupFolders().size(), 1u);
    RunUntil(engine::Time::unscaledTime() + 2);
    EXPECT_EQ(BackupFolders().size(), 2u);
}

}  // namespace
}  // namespace game::testing
