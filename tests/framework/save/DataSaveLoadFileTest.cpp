/*
 * Checks what saving, loading, repairing, backing up and pruning game records leave on disk, in
 * the log and among the load notices. Tests write numbered profiles through the saves object, or
 * put damaged text straight into the files, and compare the bytes with the profile expected there.
 * A progress load goes from the file to its .bak and then to the backup folders, and the copy that
 * reads is written back over the file. The settings file has its own calls, lies in another folder
 * and keeps no .bak. Replace errors and waits are simulated through static hooks.
 */
#include "framework/save/DataSaveLoadFile.h"

#include <cerrno>

#include "tests/framework/save/SaveTestSupport.h"

namespace game::testing {
namespace {

// The leading slash lets the name be joined straight to a folder name. Where a test builds dir +
// "/" + kFile the path has a double slash, which the file system reads as one.
const std::string kFile = "/SteamCloud_MapData.sav";

class DataSaveLoadFileTest : public SaveFilesTest {
protected:
    void TearDown() override {
        // The reset comes before the base teardown, so that saves is put back while the rest of
        // the fixture is still in place.
        saves.ResetForTests();
        SaveFilesTest::TearDown();
    }
    // The number alone fixes the record's contents, so a later check can tell from the bytes which
    // save a file came from: after saves 1 and 2 the file must equal Text(Numbered(2)). With
    // backUp false, dir has no effect.
    void SaveNumbered(int n, bool backUp = false, const std::string& dir = "") {
        Profile p = Profile::Numbered(n);
        saves.Save(&p, kFile, backUp, dir);
    }
    // Hands back the record and leaves TryLoad's own answer in loaded, so a test can check that
    // the two agree. A load can change the disk: when another copy had to be used the file is
    // repaired, and a second call then reads the repaired file.
    std::unique_ptr<Profile> Load() {
        std::unique_ptr<Profile> out;
        loaded = saves.TryLoad(kFile, out);
        return out;
    }
    bool loaded = false;
};

// The first save has no older version to keep, so a .bak appears with the second save, which moves
// version 1 there before version 2 takes the name.
TEST_F(DataSaveLoadFileTest, FirstSaveMakesNoBakAndTheSecondKeepsTheFirstVersion) {
    SaveNumbered(1);
    EXPECT_EQ(ReadFile(Persistent(kFile)), Text(Profile::Numbered(1)));
    EXPECT_FALSE(std::filesystem::exists(Persistent(kFile + ".bak")));

    SaveNumbered(2);
    EXPECT_EQ(ReadFile(Persistent(kFile)), Text(Profile::Numbered(2)));
    EXPECT_EQ(ReadFile(Persistent(kFile + ".bak")), Text(Profile::Numbered(1)));
    // The new text passes through a temporary file in Temp. A finished save must not leave it
    // behind.
    EXPECT_TRUE(FilesIn(Persistent("/Temp")).empty());

    const std::string text = ReadFile(Persistent(kFile));
    // The text is a single line without a byte order mark. Both are part of the format on disk,
    // which the byte comparisons with Text() depend on.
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
        // True when reading the text raises an exception that is logged ahead of the fallback
        // warning. Text that holds no record at all is not an exception, so the first three cases
        // expect false.
        bool logged;
    };
    // The number cases sit just past different limits. 2147483648 is one more than a 32-bit int
    // holds, 1e999 is beyond a double, and 1e300 fits a double but not a float, whose largest
    // value is about 3.4e38. In the UTF-8 case 0xC3 opens a two-byte sequence and 0x28 cannot
    // continue it. The last case begins with a complete object, so a reader that stopped at its
    // closing brace would wrongly accept it.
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
        // Both copies are written anew on each pass, because the pass before has repaired the
        // file. The log is cleared as well, so that its first and last entries belong to this
        // case.
        WriteFile(Persistent(kFile + ".bak"), Text(Profile::Numbered(7)));
        WriteFile(Persistent(kFile), c.text);
        log.Clear();
        auto p = Load();
        EXPECT_TRUE(loaded);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(*p, Profile::Numbered(7));
        EXPECT_EQ(ReadFile(Persistent(kFile)), Text(Profile::Numbered(7)));
        // Order matters in the log: the exception comes first and the fallback warning last. For
        // an empty file the first entry is already the warning, so this is false.
        const bool exceptionLogged = !log.entries.empty() && log.entries[0].kind == engine::LogKind::Exception;
        EXPECT_EQ(exceptionLogged, c.logged);
        // The fallback itself names the file, the reason and the copy used.
        ASSERT_FALSE(log.entries.empty());
        const engine::LogEntry& fallback = log.entries.back();
        EXPECT_EQ(fallback.kind, engine::LogKind::Warning);
        EXPECT_NE(fallback.text.find(Persistent(kFile) + " was not used ("), std::string::npos) << fallback.text;
        EXPECT_NE(fallback.text.find(Persistent(kFile) + ".bak was read instead"), std::string::npos);
        // Taking the notices also removes them. Without that the second pass would find two here
        // instead of one.
        const auto notices = saves.TakeLoadNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].used, Persistent(kFile) + ".bak");
    }
}

TEST_F(DataSaveLoadFileTest, EmptyCopiesSayWhatTheyHeld) {
    // The reason must tell an empty file from white space and from a bare null. A byte order mark
    // before null makes no difference to the reason. In that literal the escape \xBF ends at the n
    // because n is no hex digit; a text starting with a letter from a to f would be swallowed into
    // the escape.
    const std::pair<const char*, const char*> cases[] = {
        {"", "the file is empty"},
        {" \t\n", "the file holds only white space"},
        {"null", "the file holds only \"null\""},
        {"\xEF\xBB\xBFnull", "the file holds only \"null\""},
    };
    for (auto [text, reason] : cases) {
        SCOPED_TRACE(reason);
        WriteFile(Persistent(kFile), text);
        WriteFile(Persistent(kFile + ".bak"), Text(Profile::Numbered(3)));
        log.Clear();
        ASSERT_NE(Load(), nullptr);
        // One line means the fallback warning stands alone, with no exception entry before it.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(reason), std::string::npos) << log.Lines()[0];
        // Drops the notice of this pass so that none are carried into the next one.
        saves.TakeLoadNotices();
    }
}

TEST_F(DataSaveLoadFileTest, NothingUsableGivesNoRecord) {
    auto p = Load();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(p, nullptr);

    // Each pair leaves neither copy readable, in different mixes of broken text, null and blanks,
    // and there is no backup folder to turn to.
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

// Both copies damaged: the newest backup folder that holds all four progress files and
// whose copy reads is used, written back over the file, logged and kept as a notice.
TEST_F(DataSaveLoadFileTest, BothCopiesDamagedReadTheNewestCompleteBackup) {
    const std::string backups = Persistent("/Backups");
    // Writes one backup folder. With complete false it gets the map file alone, so the copy that
    // would be read is good and the folder can be passed over just for its missing files. A
    // non-empty text replaces the contents of the map file; the other files stay readable.
    auto backup = [&](const std::string& name, int n, bool complete, const std::string& text = "") {
        for (const std::string& file : DataSaveLoadFile::ProgressFileNames()) {
            if (file != kFile && !complete) continue;
            WriteFile(backups + "/" + name + file, file == kFile && !text.empty() ? text : Text(Profile::Numbered(n)));
        }
    };
    // Going back from the newest name, folder 4 is complete but its map copy is cut, folder 3
    // lacks files, and folder 2 is the first to pass both tests. Folder 1 would read too, so
    // getting profile 2 shows that the newer one wins.
    backup("20240101000000", 1, true);
    backup("20240102000000", 2, true);
    backup("20240103000000", 3, false);               // incomplete: never used
    backup("20240104000000", 4, true, "{\"level\":");  // its copy is cut
    struct Case {
        const char* what;
        const char* file;  // nullptr: missing
        const char* bak;
    };
    const Case cases[] = {
        {"cut file, null .bak", "{\"level\":3,", "null"},
        {"cut file, no .bak", "{\"level\"", nullptr},
        {"no file, empty .bak", nullptr, ""},
        {"both broken", "[", "{"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pass before has written profile 2 back over the file. Both copies are removed first,
        // so that a nullptr case really starts without that file.
        std::filesystem::remove(Persistent(kFile));
        std::filesystem::remove(Persistent(kFile + ".bak"));
        if (c.file) WriteFile(Persistent(kFile), c.file);
        if (c.bak) WriteFile(Persistent(kFile + ".bak"), c.bak);
        log.Clear();
        auto p = Load();
        EXPECT_TRUE(loaded);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(*p, Profile::Numbered(2));
        EXPECT_EQ(ReadFile(Persistent(kFile)), Text(Profile::Numbered(2)));
        const auto notices = saves.TakeLoadNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].file, Persistent(kFile));
        // For a backup, used names the folder. For a .bak it names the file itself, as the
        // fallback test above expects.
        EXPECT_EQ(notices[0].used, backups + "/20240102000000");
        EXPECT_NE(notices[0].reason.find(".bak"), std::string::npos);
        const std::string used = Persistent(kFile) + " and its .bak are damaged (";
        EXPECT_TRUE(std::any_of(log.entries.begin(), log.entries.end(), [&](const engine::LogEntry& e) {
            return e.kind == engine::LogKind::Warning && e.text.find(used) != std::string::npos &&
                   e.text.find("the backup " + backups + "/20240102000000" + kFile + " was read instead") !=
                       std::string::npos;
        })) << ::testing::PrintToString(log.Lines());
    }

    // No backup reads: a new game, said as an error and a notice; the damaged file stays.
    std::filesystem::remove_all(backups);
    // The one folder left is complete, but its map copy is cut, so the search finds a candidate
    // and still ends without a record.
    backup("20240104000000", 4, true, "{");
    WriteFile(Persistent(kFile), "{");
    WriteFile(Persistent(kFile + ".bak"), "null");
    log.Clear();
    EXPECT_EQ(Load(), nullptr);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(ReadFile(Persistent(kFile)), "{");
    const auto notices = saves.TakeLoadNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].newGame());
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.back().kind, engine::LogKind::Error);
    EXPECT_NE(log.entries.back().text.find("no backup could be read; this part of the game starts anew"),
              std::string::npos);

    // Neither copy exists (a first start): a new game without looking at the backups.
    std::filesystem::remove(Persistent(kFile));
    std::filesystem::remove(Persistent(kFile + ".bak"));
    // This backup is complete and readable. A null record therefore shows that the search was not
    // begun, rather than that it found nothing.
    backup("20240105000000", 5, true);
    log.Clear();
    EXPECT_EQ(Load(), nullptr);
    EXPECT_TRUE(saves.TakeLoadNotices().empty());
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"I:" + Persistent(kFile) +
                                                     ": no saved file; this part of the game starts anew"}));
}

// A write the reader would refuse for its size is refused, keeping the old files.
TEST_F(DataSaveLoadFileTest, WritesOverTheReadLimitAreRefused) {
    // A whole record of exactly `size` bytes.
    auto textOf = [](size_t size) {
        // The head has 9 characters and the tail 2, so the name gets size minus 11. At the limit
        // of 8388608 that is 8388597, the length checked at the end. A size below 11 would wrap
        // around, since the subtraction is unsigned.
        const std::string head = "{\"name\":\"", tail = "\"}";
        return head + std::string(size - head.size() - tail.size(), 'x') + tail;
    };
    for (const bool settings : {false, true}) {
        SCOPED_TRACE(settings ? "settings" : "progress");
        const std::string file = settings ? AppData("/SteamCloud_SettingDatas.sav") : Persistent(kFile);
        // Sends one text down either save path, past the serialising of a Profile, so that its
        // length is exact. The callback refers to text and has to be run before write returns.
        auto write = [&](const std::string& text) {
            const DataSaveLoadFile::Serialise serialise = [&text] { return text; };
            if (settings) {
                saves.SaveSettingText("/SteamCloud_SettingDatas.sav", serialise);
            } else {
                saves.SaveText(kFile, serialise, false, "");
            }
        };
        // Two small saves give the progress file a .bak with version 1, so the refusal can be seen
        // to leave both copies alone.
        write(Text(Profile::Numbered(1)));
        write(Text(Profile::Numbered(2)));
        log.Clear();
        write(textOf(kMaxSaveTextBytes + 1));
        ASSERT_EQ(log.Lines().size(), 1u);
        // A search with rfind from position 0 can match at the very start or not at all, so this
        // tests the prefix.
        EXPECT_EQ(log.Lines()[0].rfind("E:保存失败：", 0), 0u) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find("more than the 8388608 a save may hold"), std::string::npos);
        EXPECT_EQ(ReadFile(file), Text(Profile::Numbered(2)));
        if (!settings) EXPECT_EQ(ReadFile(file + ".bak"), Text(Profile::Numbered(1)));
        EXPECT_TRUE(FilesIn(settings ? AppData("/Temp") : Persistent("/Temp")).empty());

        write(textOf(kMaxSaveTextBytes));  // the largest that reads back
        EXPECT_EQ(ReadFile(file).size(), kMaxSaveTextBytes);
        std::unique_ptr<Profile> back;
        EXPECT_TRUE(settings ? saves.TryLoadSetting("/SteamCloud_SettingDatas.sav", back) : saves.TryLoad(kFile, back));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->name.size(), kMaxSaveTextBytes - 11);
    }
}

// While writes are refused, a progress save and a settings save each log one error with the given
// reason and go no further. The progress save asks for a backup as well, and even its folder must
// not be created.
TEST_F(DataSaveLoadFileTest, RefusedWritesLeaveEveryFileAsItWas) {
    SaveNumbered(1);
    SaveNumbered(2);
    Profile setting = Profile::Numbered(5);
    saves.SaveSetting(&setting, "/SteamCloud_SettingDatas.sav");
    saves.RefuseWrites("the tables did not load whole");
    log.Clear();
    SaveNumbered(3, true, Persistent("/Backups/20250101000000"));
    saves.SaveSetting(&setting, "/SteamCloud_SettingDatas.sav");
    saves.ResetForTests();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>(2, "E:保存失败：the tables did not load whole")));
    EXPECT_EQ(ReadFile(Persistent(kFile)), Text(Profile::Numbered(2)));
    EXPECT_EQ(ReadFile(Persistent(kFile + ".bak")), Text(Profile::Numbered(1)));
    EXPECT_FALSE(std::filesystem::exists(Persistent("/Backups")));
}

// A temporary file is known by its name and place, not by its contents. The cleaner looks in both
// Temp folders, beside the progress files and inside the backup folders.
TEST_F(DataSaveLoadFileTest, LeftoverTemporaryFilesAreRemoved) {
    // The names that go carry 32 lowercase hex digits between .sav and .tmp. The same digits in
    // capitals are among the kept files, so the match is case sensitive. In the settings Temp
    // folder a plain .sav name is removed too.
    const std::string guid = "0f3c9a1b2c3d4e5f60718293a4b5c6d7";
    const std::vector<std::string> leftovers = {
        Persistent("/Temp/SteamCloud_MapData.sav." + guid + ".tmp"),
        Persistent("/Temp/SteamCloud_GuideData.sav." + guid + ".tmp"),
        Persistent("/SteamCloud_MapData.sav." + guid + ".tmp"),  // a repair cut short
        Persistent("/Backups/20240101000000/SteamCloud_MapData.sav." + guid + ".tmp"),
        AppData("/Temp/SteamCloud_SettingDatas.sav"),
    };
    const std::vector<std::string> kept = {
        Persistent(kFile), Persistent(kFile + ".bak"), Persistent("/Temp/notes.tmp"),
        Persistent("/SteamCloud_MapData.sav.0F3C9A1B2C3D4E5F60718293A4B5C6D7.tmp"),
        Persistent("/Backups/20240101000000" + kFile), AppData("/SteamCloud_SettingDatas.sav"),
    };
    for (const auto& f : leftovers) WriteFile(f, "{\"level\":");
    for (const auto& f : kept) WriteFile(f, "{}");
    EXPECT_EQ(saves.RemoveLeftoverTemporaryFiles(), static_cast<int>(leftovers.size()));
    for (const auto& f : leftovers) EXPECT_FALSE(std::filesystem::exists(f)) << f;
    for (const auto& f : kept) EXPECT_TRUE(std::filesystem::exists(f)) << f;
    // A second run finds nothing, so the first count of 5 was of files really deleted.
    EXPECT_EQ(saves.RemoveLeftoverTemporaryFiles(), 0);
}

TEST_F(DataSaveLoadFileTest, MembersMissingFromTheFileKeepTheirStartingValues) {
    // The file sets one member and carries an unknown one with nested contents. The unknown member
    // is skipped, and the rest must equal a default Profile with level 9.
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
    // The first hook stands for the result of a replace: an errno value fails the attempt and 0
    // lets it go ahead. Attempts 1 and 2 return EIO and attempt 3 returns 0. The second hook
    // records the wait instead of sleeping. Both refer to locals of the test, so they must not be
    // called once it has ended.
    DataSaveLoadFile::SetFaultsForTests({[&](int) { return ++attempts <= 2 ? EIO : 0; },
                                         [&](int ms) { waits.push_back(ms); }});
    SaveNumbered(2);
    EXPECT_EQ(waits, (std::vector<int>{50, 100}));
    EXPECT_EQ(ReadFile(Persistent(kFile)), Text(Profile::Numbered(2)));
    EXPECT_EQ(ReadFile(Persistent(kFile + ".bak")), Text(Profile::Numbered(1)));
    EXPECT_TRUE(log.entries.empty());
}

// With every attempt failing there are three attempts but two waits, since nothing follows the
// last one. The .bak must still hold version 1: had version 2 been moved there before the replace
// failed, the older copy would be lost.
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

// EACCES counts as lasting, unlike EIO, so the save gives up at once. No wait is recorded, and the
// temporary file is still cleaned up.
TEST_F(DataSaveLoadFileTest, RefusedPermissionIsNotTriedAgain) {
    std::vector<int> waits;
    DataSaveLoadFile::SetFaultsForTests({[](int) { return EACCES; }, [&](int ms) { waits.push_back(ms); }});
    SaveNumbered(1);
    EXPECT_TRUE(waits.empty());
    EXPECT_FALSE(std::filesystem::exists(Persistent(kFile)));
    EXPECT_TRUE(FilesIn(Persistent("/Temp")).empty());
}

TEST_F(DataSaveLoadFileTest, NoRecordWritesNothing) {
    // The type has to be spelled out, because a bare nullptr gives the template nothing to deduce
    // it from.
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
    // No error is simulated here; just the waits are hooked, so the failure comes from the file
    // system itself.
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

    // The variable out still holds the record read above, so the failed load has to clear it
    // rather than leave old settings in the caller's hands. With no .bak to try, the exception is
    // the single log entry.
    WriteFile(AppData(name), "{\"level\":");
    log.Clear();
    EXPECT_FALSE(saves.TryLoadSetting(name, out));
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].kind, engine::LogKind::Exception);

    std::filesystem::remove(AppData(name));
    EXPECT_FALSE(saves.TryLoadSetting(name, out));
}

// The backup folder receives the plain file without its .bak. Saving into the same folder again
// replaces the copy, and a save with backUp false leaves it at version 2 although the folder is
// passed in.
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
    // The 18 dated folders, the two other names and the signed one make 21 folders, and the text
    // file brings the listing to 22 entries. The signed name reads as 20230101000000, which is
    // below every dated one.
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
    // One folder is added and one removed, so the listing stays at 22. A save takes away a single
    // folder, even when more than 20 are left.
    EXPECT_EQ(names.size(), 22u - 1u + 1u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "+20230101000000"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "notes"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "2024-01-01"), 1);

    // The folder exists already, so nothing is added and the count drops by one. With the signed
    // folder gone, the smallest number is 20240101000000.
    SaveNumbered(2, true, backups + "/20250101000000");  // 21 folders again: one more goes
    names = FilesIn(backups);
    EXPECT_EQ(std::count(names.begin(), names.end(), "20240101000000"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "20240101000001"), 1);
}

// A folder missing some of the four files is never listed: it goes before any complete one.
TEST_F(DataSaveLoadFileTest, PruningDeletesAnIncompleteFolderFirst) {
    const std::string backups = Persistent("/Backups");
    for (int i = 0; i < 20; ++i) {
        const std::string dir = backups + "/" + std::to_string(20240101000000LL + i);
        for (const std::string& file : DataSaveLoadFile::ProgressFileNames()) {
            // Folder 12 keeps just the map file. By number it would come after twelve others, so
            // its removal shows that completeness is weighed before age.
            if (i == 12 && file != kFile) continue;  // cut short after its first file
            WriteFile(dir + file, "{}");
        }
    }
    SaveNumbered(1, true, backups + "/20250101000000");
    EXPECT_FALSE(std::filesystem::exists(backups + "/20240101000012"));
    EXPECT_TRUE(std::filesystem::exists(backups + "/20240101000000"));
    EXPECT_EQ(FilesIn(backups).size(), 20u);
}

TEST_F(DataSaveLoadFileTest, PruningNeverDeletesTheFolderBeingWritten) {
    // The clock went back: the new folder has the smallest name of all.
    const std::string backups = Persistent("/Backups");
    for (int i = 0; i < 20; ++i) std::filesystem::create_directories(backups + "/" + std::to_string(20240101000000LL + i));
    // This name is the smallest number, and the folder holds one file of the four, so both pruning
    // rules would pick it. It is spared as the target of the save, and the next smallest goes
    // instead.
    const std::string dir = backups + "/20200101000000";
    SaveNumbered(1, true, dir);
    EXPECT_EQ(ReadFile(dir + "/" + kFile), Text(Profile::Numbered(1)));
    EXPECT_FALSE(std::filesystem::exists(backups + "/20240101000000"));
    EXPECT_EQ(FilesIn(backups).size(), 20u);
}

// Names that do not read as numbers cannot be ranked by age. With 22 such folders the limit is
// passed, yet none is a candidate.
TEST_F(DataSaveLoadFileTest, PruningWithoutNumberedFoldersDeletesNothing) {
    const std::string backups = Persistent("/Backups");
    for (int i = 0; i < 21; ++i) std::filesystem::create_directories(backups + "/old" + std::to_string(i));
    SaveNumbered(1, true, backups + "/newest");
    EXPECT_EQ(FilesIn(backups).size(), 22u);
}

// The match is on the ending .sav, so the .bak left by the second save stays, as do the folders.
// The settings file ends in .sav too but lies in the application folder.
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

// Callers get a reference, so the same path must lead to the same mutex. Two objects for one path
// would let two threads write that file at once. The empty path is a key like any other.
TEST_F(DataSaveLoadFileTest, OneLockPerPath) {
    std::mutex& a = saves.GetFileLock("/x/a.sav");
    EXPECT_EQ(&a, &saves.GetFileLock("/x/a.sav"));
    EXPECT_NE(&a, &saves.GetFileLock("/x/b.sav"));
    EXPECT_NE(&a, &saves.GetFileLock(""));
    EXPECT_EQ(&saves.GetFileLock(""), &saves.GetFileLock(""));
}

}  // namespace
}  // namespace game::testing
