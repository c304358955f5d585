/*
 * Checks the panel that lists backup folders and restores one of them over the current save.
 * OnShow takes a snapshot of the folders, Restore picks from it by index, and OnHide drops it, so
 * a folder created later appears after the next OnShow. The long test makes a real backup, changes
 * the game, restores and then runs the engine on to see that nothing overwrites the result.
 * Settings are treated apart: a restore leaves them as they are.
 */
#include "framework/save/BackupRestore.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "tests/framework/save/ModelSaveSupport.h"
#include "world/title/GameSave.h"

namespace game::testing {
namespace {

class BackupRestoreTest : public ModelSaveTest {
protected:
    std::string Backups() const { return engine::Platform::PersistentDataPath() + "/Backups/"; }
    // Writes every progress file with an empty object, or all but the last one, which makes the
    // folder incomplete. The file names are appended directly to the folder name, so they bring
    // their own separator.
    void MakeFolder(const std::string& name, bool complete = true) {
        const auto files = DataSaveLoadFile::ProgressFileNames();
        for (size_t i = 0; i < files.size() - (complete ? 0 : 1); ++i) WriteFile(Backups() + name + files[i], "{}");
    }
    std::string SettingsText() const {
        return ReadFile(engine::Platform::DataPath() + Consts::Instance()->SETTINGDATA_FILE_NAME);
    }
    BackupRestore panel;
};

// The order is by name, descending. A letter sorts after the digits, so notes comes first and
// takes one of the 50 places. The other 49 go to the folders ending in 59 down to 11. The
// incomplete folder is skipped before the limit applies, otherwise it would head the list.
TEST_F(BackupRestoreTest, ListsTheFiftyNewestCompleteFoldersNewestFirst) {
    for (int i = 0; i < 60; ++i) MakeFolder(std::to_string(20240101000000LL + i));
    MakeFolder("20990101000000", false);  // newest, but a file is missing
    MakeFolder("notes");
    panel.OnShow();
    ASSERT_TRUE(panel.backupDirs().has_value());
    const auto texts = panel.OptionTexts();
    ASSERT_EQ(texts.size(), 50u);
    EXPECT_EQ(texts[0], "notes");
    EXPECT_EQ(texts[1], "2024/01/01/000059");
    EXPECT_EQ(texts[49], "2024/01/01/000011");
    panel.OnHide();
    EXPECT_FALSE(panel.backupDirs().has_value());
    EXPECT_TRUE(panel.OptionTexts().empty());
}

// Slashes go after the fourth, sixth and eighth characters, but just for names longer than eight;
// the name of exactly eight stays as it is.
TEST_F(BackupRestoreTest, FolderNamesShowAsDates) {
    const std::pair<const char*, const char*> cases[] = {
        {"20240503140509", "2024/05/03/140509"}, {"123456789", "1234/56/78/9"}, {"12345678", "12345678"}, {"", ""}};
    for (auto [name, text] : cases) EXPECT_EQ(BackupRestore::DisplayText(name), text);
}

TEST_F(BackupRestoreTest, NothingListedOrAnIndexOutsideTheListDoesNothing) {
    EXPECT_FALSE(panel.Restore(0));  // never shown
    panel.OnShow();
    EXPECT_TRUE(panel.OptionTexts().empty());
    EXPECT_FALSE(panel.Restore(0));
    MakeFolder("20240101000000");
    // The folder was made after the last listing, so the panel has to be shown again before an
    // index can refer to it.
    panel.OnShow();
    EXPECT_FALSE(panel.Restore(1));
    EXPECT_FALSE(panel.Restore(-1));
    // Deletes the folder while it is still listed. Restore must then fail, log the folder's name
    // and leave the current save without a new file.
    std::filesystem::remove_all(Backups() + "20240101000000");
    EXPECT_FALSE(panel.Restore(0));
    EXPECT_TRUE(LogHas("20240101000000"));
    EXPECT_FALSE(std::filesystem::exists(engine::Platform::PersistentDataPath() + "/SteamCloud_MapData.sav"));
}

TEST_F(BackupRestoreTest, RestoreCopiesTheFilesStopsTheAutosaveAndReloadsTheModels) {
    engine::EngineOptions o;
    o.startUnixMs = kTestNow;
    engine::Engine::Init(o);
    engine::SceneManager::Register("Login", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Login");

    FillProfile();
    const std::string folder = Backups() + "20240312233000";
    GameSave::SaveAllData(true, folder);
    // Taken straight after the backup, this is the state that the restored files are compared with
    // later.
    const auto backedUp = FileTexts();

    // Play on: the current files and models move away from the backup.
    backPack().AddCoin(1000, false);
    model().guideModel.completedGuides.push_back(9805);
    player().distanceLevel = 40109;
    maps().SetCurMapId(2001);
    model().settingModel.bgmVolume = 0.9f;
    GameSave::Instance();  // an autosave running on the title screen
    engine::Engine::Step();
    const std::string settings = SettingsText();
    // Without a difference at this point, the later comparison would pass even if Restore copied
    // nothing.
    ASSERT_NE(FileTexts(), backedUp);

    panel.OnShow();
    ASSERT_EQ(panel.OptionTexts(), (std::vector<std::string>{"2024/03/12/233000"}));
    ASSERT_TRUE(panel.Restore(0));

    auto now = FileTexts();
    // The settings file is left out of the comparison on both sides, because a restore does not
    // bring it back; its text is checked separately below.
    now.erase(Consts::Instance()->SETTINGDATA_FILE_NAME);
    auto expected = backedUp;
    expected.erase(Consts::Instance()->SETTINGDATA_FILE_NAME);
    EXPECT_EQ(now, expected);
    EXPECT_EQ(FilesIn(folder).size(), 4u);  // the backup keeps its files
    EXPECT_EQ(SettingsText(), settings);
    // The models must return to the backed-up values as well as the files, or the next save would
    // write the newer progress back. The music volume stays at 0.9 since it belongs to the
    // settings.
    EXPECT_EQ(backPack().goldCoin(), 500);
    EXPECT_EQ(player().distanceLevel, 40105);
    EXPECT_EQ(maps().curMapId(), 2002);
    EXPECT_EQ(model().guideModel.completedGuides, (std::vector<int>{9801, 9803}));
    EXPECT_EQ(model().settingModel.bgmVolume, 0.9f);

    // The stopped autosave writes nothing over the restored files.
    log.Clear();
    for (int i = 0; i < 120 * 60; ++i) engine::Engine::Step();
    EXPECT_FALSE(LogHas("保存中..."));
    engine::Engine::Shutdown();
}

}  // namespace
}  // namespace game::testing
