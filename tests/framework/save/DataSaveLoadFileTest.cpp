#include "framework/save/DataSaveLoadFile.h"

#include <cerrno>

#include "tests/framework/save/SaveTestSupport.h"

namespace game::testing {
namespace {

const std::string kFile = "/SteamCloud_MapData.sav";

class DataSaveLoadFileTest : public SaveFilesTest {
protected:
    void SaveNumbered(int n, bool backUp = false, const std::string& dir = "") {
        Profile p = Profile::Numbered(n);
        saves.Save(&p, kFile, backUp, dir);
    }
    std::unique_ptr<Profile> Load() {
        std::unique_ptr<Profile> out;
        loaded = saves.TryLoad(kFile, out);
        return out;
    }
    bool loaded = false;
};

TEST_F(DataSaveLoadFileTest, FirstSaveMakesNoBakAndTheSecondKeepsTheFirstVersion) {
    SaveNumbered(1);
    EXPECT_EQ(ReadFile(Persistent(kFile)), Text(Profile::Numbered(1)));
    EXPECT_FALSE(std::filesystem::exists(Persistent(kFile + ".bak")));

    SaveNumbered(2);
    EXPECT_EQ(ReadFile(Persistent(kFile)), Text(Profile::Numbered(2)));
    EXPECT_EQ(ReadFile(Persistent(kFile + ".bak")), Text(Profile::Numbered(1)));
    EXPECT_TRUE(FilesIn(Persistent("/Temp")).empty());

    const std::string text = ReadFile(Persistent(kFile));
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(*Load(), Profile::Numbered(2));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(DataSaveLoadFileTest, UnusableFileFallsBackToBakAndIsRepaired) {
    struct Case {
        const char* what;
        std::string text;
        bool logged;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"spaces", "   \n\t ", false},
        {"null", "null", false},
        {"broken JSON", "{\"level\":3,\"items\":[1,2", true},
        {"truncated in a text", "{\"name\":\"ca", true},
        {"a number", "42", true},
        {"an array", "[1,2,3]", true},
        {"wrong member type", "{\"level\":\"three\"}", true},
        {"integer too large", "{\"level\":2147483648}", true},
        {"huge number", "{\"weight\":1e999}", true},
        {"float too large", "{\"weight\":1e300}", true},
        {"fraction for an integer", "{\"level\":1.5}", true},
        {"map key not a number", "{\"counts\":{\"x\":1}}", true},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), true},
        {"invalid UTF-8", "{\"name\":\"\xC3\x28\"}", true},
        {"trailing text", "{\"level\":1} {", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(Persistent(kFile + ".bak"), Text(Profile::Numbered(7)));
        WriteFile(Persistent(kFile), c.text);
        log.Clear();
        auto p = Load();
        EXPECT_TRUE(loaded);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(*p, Profile::Numbered(7));
        EXPECT_EQ(ReadFile(Persistent(kFile)), Text(Profile::Numbered(7)));
        const bool exceptionLogged = !log.entries.empty() && log.entries[0].kind == engine::LogKind::Exception;
        EXPECT_EQ(exceptionLogged, c.logged);
    }
}

TEST_F(DataSaveLoadFileTest, NothingUsableGivesNoRecord) {
    auto p = Load();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(p, nullptr);

    const std::pair<const char*, const char*> pairs[] = {{"{bad", "null"}, {"{bad", "{worse"}, {"null", "  "}};
    for (auto [file, bak] : pairs) {
        SCOPED_TRACE(std::string(file) + " / " + bak);
        WriteFile(Persistent(kFile), file);
        WriteFile(Persistent(kFile + ".bak"), bak);
        EXPECT_EQ(Load(), nullptr);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(ReadFile(Persistent(kFile)), file);  // nothing to repair it with
    }
}

TEST_F(DataSaveLoadFileTest, MembersMissingFromTheFileKeepTheirStartingValues) {
    WriteFile(Persistent(kFile), "{\"level\":9,\"unknown\":{\"deep\":[1]}}");
    auto p = Load();
    ASSERT_NE(p, nullptr);
    Profile expected;
    expected.level = 9;
    EXPECT_EQ(*p, expected);
}

TEST_F(DataSaveLoadFileTest, ReplaceIsTriedAgainAfter50And100Ms) {
    SaveNumbered(1);
    std::vector<int> waits;
    int attempts = 0;
    DataSaveLoadFile::SetFaultsForTests({[&](int) { return ++attempts <= 2 ? EIO : 0; },
                                         [&](int ms) { waits.push_back(ms); }});
    SaveNumbered(2);
    EXPECT_EQ(waits, (std::vector<int>{50, 100}));
    EXPECT_EQ(ReadFile(Persistent(kFile)), Text(Profile::Numbered(2)));
    EXPECT_EQ(ReadFile(Persistent(kFile + ".bak")), Text(Profile::Numbered(1)));
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(DataSaveLoadFileTest, ThreeFailuresKeepTheOldFilesAndRemoveTheTemporaryFile) {
    SaveNumbered(1);
    SaveNumbered(2);
    std::vector<int> waits;
    DataSaveLoadFile::SetFaultsForTests({[](int) { return EIO; }, [&](int ms) { waits.push_back(ms); }});
    SaveNumbered(3);
    EXPECT_EQ(waits, (std::vector<int>{50, 100}));
    EXPECT_EQ(ReadFile(Persistent(kFile)), Text(Profile::Numbered(2)));
    EXPECT_EQ(ReadFile(Persistent(kFile + ".bak")), Text(Profile::Numbered(1)));
    EXPECT_TRUE(FilesIn(Persistent("/Temp")).empty());
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].kind, engine::LogKind::Error);
    EXPECT_EQ(log.entries[0].text.rfind("保存失败：", 0), 0u) << log.entries[0].text;
}

TEST_F(DataSaveLoadFileTest, RefusedPermissionIsNotTriedAgain) {
    std::vector<int> waits;
    DataSaveLoadFile::SetFaultsForTests({[](int) { return EACCES; }, [&](int ms) { waits.push_back(ms); }});
    SaveNumbered(1);
    EXPECT_TRUE(waits.empty());
    EXPECT_FALSE(std::filesystem::exists(Persistent(kFile)));
    EXPECT_TRUE(FilesIn(Persistent("/Temp")).empty());
}

TEST_F(DataSaveLoadFileTest, NoRecordWritesNothing) {
    saves.Save<Profile>(nullptr, kFile, false, "");
    saves.SaveSetting<Profile>(nullptr, "/SteamCloud_SettingDatas.sav");
    EXPECT_FALSE(std::filesystem::exists(Persistent(kFile)));
    EXPECT_FALSE(std::filesystem::exists(AppData("/SteamCloud_SettingDatas.sav")));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"E:保存失败：data 为 null", "E:保存失败：data 为 null"}));
}

TEST_F(DataSaveLoadFileTest, UnwritableFolderLogsAndKeepsNothingHalfWritten) {
    // The file's name is taken by a folder: the replace fails, the rest stays clean.
    std::filesystem::create_directories(Persistent(kFile));
    std::vector<int> waits;
    DataSaveLoadFile::SetFaultsForTests({nullptr, [&](int ms) { waits.push_back(ms); }});
    SaveNumbered(1);
    EXPECT_TRUE(std::filesystem::is_directory(Persistent(kFile)));
    EXPECT_TRUE(FilesIn(Persistent("/Temp")).empty());
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.back().text.rfind("保存失败：", 0), 0u);
}

TEST_F(DataSaveLoadFileTest, SettingsLiveInTheApplicationFolderWithoutBak) {
    const std::string name = "/SteamCloud_SettingDatas.sav";
    Profile a = Profile::Numbered(3), b = Profile::Numbered(4);
    saves.SaveSetting(&a, name);
    saves.SaveSetting(&b, name);
    EXPECT_EQ(ReadFile(AppData(name)), Text(b));
    EXPECT_FALSE(std::filesystem::exists(AppData(name + ".bak")));
    EXPECT_FALSE(std::filesystem::exists(Persistent(name)));
    EXPECT_TRUE(FilesIn(AppData("/Temp")).empty());

    std::unique_ptr<Profile> out;
    EXPECT_TRUE(saves.TryLoadSetting(name, out));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(*out, b);

    WriteFile(AppData(name), "{\"level\":");
    log.Clear();
    EXPECT_FALSE(saves.TryLoadSetting(name, out));
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].kind, engine::LogKind::Exception);

    std::filesystem::remove(AppData(name));
    EXPECT_FALSE(saves.TryLoadSetting(name, out));
}

TEST_F(DataSaveLoadFileTest, BackupCopiesTheFileIntoItsFolderAndOverwritesAnEarlierCopy) {
    const std::string dir = Persistent("/Backups/") + "20240503140509";
    SaveNumbered(1, true, dir);
    EXPECT_EQ(ReadFile(dir + "/" + kFile), Text(Profile::Numbered(1)));
    SaveNumbered(2, true, dir);
    EXPECT_EQ(ReadFile(dir + "/" + kFile), Text(Profile::Numbered(2)));
    EXPECT_EQ(FilesIn(dir), (std::vector<std::string>{"SteamCloud_MapData.sav"}));
    SaveNumbered(3, false, dir);
    EXPECT_EQ(ReadFile(dir + "/" + kFile), Text(Profile::Numbered(2)));
}

TEST_F(DataSaveLoadFileTest, PruningAt21DeletesTheSmallestNumberedFolder) {
    const std::string backups = Persistent("/Backups");
    // 18 numbered folders, two that do not read as numbers, one with a sign.
    for (int i = 0; i < 18; ++i) std::filesystem::create_directories(backups + "/" + std::to_string(20240101000000LL + i));
    std::filesystem::create_directories(backups + "/notes");
    std::filesystem::create_directories(backups + "/2024-01-01");
    std::filesystem::create_directories(backups + "/+20230101000000");
    WriteFile(backups + "/99.txt", "a file does not count");
    ASSERT_EQ(FilesIn(backups).size(), 22u);

    SaveNumbered(1, true, backups + "/20250101000000");  // the 21st folder
    auto names = FilesIn(backups);
    EXPECT_EQ(names.size(), 22u - 1u + 1u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "+20230101000000"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "notes"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "2024-01-01"), 1);

    SaveNumbered(2, true, backups + "/20250101000000");  // 21 folders again: one more goes
    names = FilesIn(backups);
    EXPECT_EQ(std::count(names.begin(), names.end(), "20240101000000"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "20240101000001"), 1);
}

TEST_F(DataSaveLoadFileTest, PruningNeverDeletesTheFolderBeingWritten) {
    // The clock went back: the new folder has the smallest name of all.
    const std::string backups = Persistent("/Backups");
    for (int i = 0; i < 20; ++i) std::filesystem::create_directories(backups + "/" + std::to_string(20240101000000LL + i));
    const std::string dir = backups + "/20200101000000";
    SaveNumbered(1, true, dir);
    EXPECT_EQ(ReadFile(dir + "/" + kFile), Text(Profile::Numbered(1)));
    EXPECT_FALSE(std::filesystem::exists(backups + "/20240101000000"));
    EXPECT_EQ(FilesIn(backups).size(), 20u);
}

TEST_F(DataSaveLoadFileTest, PruningWithoutNumberedFoldersDeletesNothing) {
    const std::string backups = Persistent("/Backups");
    for (int i = 0; i < 21; ++i) std::filesystem::create_directories(backups + "/old" + std::to_string(i));
    SaveNumbered(1, true, backups + "/newest");
    EXPECT_EQ(FilesIn(backups).size(), 22u);
}

TEST_F(DataSaveLoadFileTest, ClearAllDataDeletesOnlyTheSavFilesOfThePersistentFolder) {
    SaveNumbered(1, true, Persistent("/Backups/1"));
    SaveNumbered(2);
    Profile p;
    saves.SaveSetting(&p, "/SteamCloud_SettingDatas.sav");
    WriteFile(Persistent("/other.txt"), "x");
    saves.ClearAllData();
    EXPECT_EQ(FilesIn(Persistent()), (std::vector<std::string>{"Backups", "SteamCloud_MapData.sav.bak", "Temp", "other.txt"}));
    EXPECT_TRUE(std::filesystem::exists(AppData("/SteamCloud_SettingDatas.sav")));
}

TEST_F(DataSaveLoadFileTest, OneLockPerPath) {
    std::mutex& a = saves.GetFileLock("/x/a.sav");
    EXPECT_EQ(&a, &saves.GetFileLock("/x/a.sav"));
    EXPECT_NE(&a, &saves.GetFileLock("/x/b.sav"));
    EXPECT_NE(&a, &saves.GetFileLock(""));
    EXPECT_EQ(&saves.GetFileLock(""), &saves.GetFileLock(""));
}

}  // namespace
}  // namespace game::testing
