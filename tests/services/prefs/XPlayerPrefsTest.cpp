/*
 * Checks a key-value store that lives in memory, is saved to a file and is copied into the
 * engine's prefs. Setters change the memory store; Save turns it into JSON, puts a marker,
 * checksum and length in front, and stores the Base64 copy before the file. ResetForTests drops
 * the memory store, so the next access loads again as a new start would. The helpers build file
 * images by hand, which checks the format independently of the code that writes it. Loading falls
 * back to the copy when the file is damaged, but not when it is missing.
 */
#include <filesystem>
#include <string>

#include "engine/platform/Platform.h"
#include "services/framework/Base64.h"
#include "services/prefs/CRC32.h"
#include "services/prefs/XPlayerPrefsAppListener.h"
#include "tests/services/ServicesFixture.h"

using namespace game;
namespace fs = std::filesystem;

namespace {
const char* const kBackupKey = "xplayerprefs.sav_bkdata";
// Logged once for each save that completes, including one that finds the payload unchanged and
// writes nothing. Counting it therefore counts completed saves, not writes.
const char* const kSaved = "XPlayerPref Data saved.";

// Lowest byte first on any host: 300 becomes 2C 01 00 00. Going through uint32_t gives negative
// values their two's complement bytes, so -5 becomes FB FF FF FF.
std::string Int32LE(int32_t v) {
    std::string out;
    for (int i = 0; i < 4; ++i) out += char((uint32_t(v) >> (8 * i)) & 0xFF);
    return out;
}
// A file image made by hand: markers, checksum, length, payload.
std::string Image(const std::string& payload, const std::string& magic = "SAVEDATA") {
    // The marker takes bytes 0 to 7, the checksum 8 to 11, the length 12 to 15, and the payload
    // starts at 16. The checksum covers the payload alone. The tests below cut and alter images by
    // these offsets.
    return magic + Int32LE(CRC32::GetCrc32(payload)) + Int32LE(int32_t(payload.size())) + payload;
}
// Tests compare this text with saved files byte for byte, so the pools must stay in the order the
// store writes them. The last flag tells whether the store was recovered from the backup.
std::string PayloadWithInt(const std::string& key, int value, bool loadedFromBackup = false) {
    return R"({"strPool":{},"floatPool":{},"intPool":{")" + key + R"(":{"Key":")" + key +
           R"(","Value":)" + std::to_string(value) +
           R"(}},"boolPool":{},"vector2Pool":{},"vector3Pool":{},"IsLoaded":)" + (loadedFromBackup ? "true" : "false") + "}";
}

class XPlayerPrefsTest : public ServicesTest {
protected:
    std::string FilePath() const { return XPlayerPrefs::GetSavePath(); }
    // Puts a file and a backup copy in place, as a previous run would have left them.
    void Leave(const std::optional<std::string>& file, const std::optional<std::string>& backup) {
        // The folder may not exist before the first save. An absent argument leaves whatever is
        // already there in place; it deletes nothing. The reset comes last, so that the next
        // access loads what was just put down.
        fs::create_directories(XPlayerPrefs::GetSaveDirectory());
        if (file) WriteFile(FilePath(), *file);
        if (backup) engine::Prefs::SetString(kBackupKey, *backup);
        XPlayerPrefs::ResetForTests();
    }
};
}  // namespace

TEST(CRC32, MatchesTheStandardCheckValue) {
    // The value has its top bit set and would be negative as a signed 32-bit number, so the cast
    // compares the bits.
    EXPECT_EQ(uint32_t(CRC32::GetCrc32("123456789")), 0xCBF43926u);
    EXPECT_EQ(CRC32::GetCrc32(""), 0);
}

TEST_F(XPlayerPrefsTest, FirstStartReadsDefaultsAndFirstSaveWritesFileAndBackup) {
    EXPECT_EQ(XPlayerPrefs::GetInt("tx_ad_remove"), 0);
    EXPECT_EQ(XPlayerPrefs::GetString("name", "dflt"), "dflt");
    // Reading defaults must not create a file.
    EXPECT_FALSE(fs::exists(FilePath()));

    XPlayerPrefs::SetInt("tx_ad_remove", 1);
    XPlayerPrefs::SetFloat("totalRevenue", 0.015f);
    XPlayerPrefs::Save();

    // The float must appear as 0.015, not with the longer digits that 0.015f shows once widened to
    // double.
    const std::string payload =
        R"({"strPool":{},"floatPool":{"totalRevenue":{"Key":"totalRevenue","Value":0.015}},)"
        R"("intPool":{"tx_ad_remove":{"Key":"tx_ad_remove","Value":1}},"boolPool":{},"vector2Pool":{},)"
        R"("vector3Pool":{},"IsLoaded":false})";
    std::string file = ReadFile(FilePath());
    // Stops here on a short file, since substr past the end would throw.
    ASSERT_GE(file.size(), 16u);
    EXPECT_EQ(file.substr(0, 8), "SAVEDATA");
    EXPECT_EQ(file.substr(8, 4), Int32LE(CRC32::GetCrc32(payload)));
    EXPECT_EQ(file.substr(12, 4), Int32LE(int32_t(payload.size())));
    EXPECT_EQ(file.substr(16), payload);
    // The backup is the whole file image in Base64, header included, so it can be checked in the
    // same way as the file.
    EXPECT_EQ(DecodeBase64(engine::Prefs::GetString(kBackupKey)), file);
    EXPECT_EQ(LogCount(kSaved), 1u);
    EXPECT_EQ(fs::path(FilePath()).parent_path(), fs::weakly_canonical(engine::Platform::PersistentDataPath()));

    XPlayerPrefs::ResetForTests();
    EXPECT_EQ(XPlayerPrefs::GetInt("TX_AD_REMOVE"), 1);  // the one-argument get loads first
    EXPECT_FLOAT_EQ(XPlayerPrefs::GetFloat("totalRevenue"), 0.015f);
}

TEST_F(XPlayerPrefsTest, DamagedFileFallsBackToTheBackupCopy) {
    const std::string good = Image(PayloadWithInt("APPSTART_TIMES", 6));
    std::string alteredPayload = good;
    // Hits the "s" of the closing "false}", turning it into "r". The length still fits, so only
    // the checksum can notice.
    alteredPayload[alteredPayload.size() - 3] ^= 0x01;
    std::string alteredCrc = good;
    // Byte 9 lies inside the checksum.
    alteredCrc[9] ^= 0x40;
    std::string negativeLength = good;
    negativeLength.replace(12, 4, Int32LE(-5));
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"truncated to 10 bytes", good.substr(0, 10)},
        {"header only", good.substr(0, 15)},
        {"cut inside the payload", good.substr(0, good.size() - 4)},
        {"wrong first marker", "SAVX" + good.substr(4)},
        {"wrong second marker", "SAVEDATX" + good.substr(8)},
        {"altered payload byte", alteredPayload},
        {"altered checksum", alteredCrc},
        {"negative length", negativeLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is damaged in a new way each time, and the backup is whole each time.
        Leave(c.file, EncodeBase64(good));
        log.clear();
        EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES"), 6);
        // The flag marks a store that came from the backup. The fallback itself logs no error.
        EXPECT_TRUE(XPlayerPrefs::Model().IsLoaded());
        EXPECT_FALSE(LoggedError());
        // The next save rewrites the file from the recovered store (which says it came
        // from the backup).
        XPlayerPrefs::Save();
        EXPECT_EQ(ReadFile(FilePath()), Image(PayloadWithInt("APPSTART_TIMES", 6, true)));
    }
}

TEST_F(XPlayerPrefsTest, DamagedFileAndDamagedOrAbsentBackupGiveAnEmptyStore) {
    const std::string good = Image(PayloadWithInt("APPSTART_TIMES", 6));
    std::string badCrc = good;
    badCrc[8] ^= 0x01;
    // Each backup fails at a different point: absent, empty, not decodable, cut inside the header,
    // wrong checksum, and last a correct image around broken JSON.
    const std::optional<std::string> backups[] = {
        std::nullopt, std::string(), std::string("%%%not base64%%%"), EncodeBase64(good.substr(0, 12)),
        EncodeBase64(badCrc), EncodeBase64(Image("{not json"))};
    for (const auto& backup : backups) {
        SCOPED_TRACE(backup ? *backup : "absent");
        // Leave does not touch the key when no backup is given, so it is removed here first.
        engine::Prefs::DeleteKey(kBackupKey);
        Leave(good.substr(0, 10), backup);
        log.clear();
        EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES", -1), -1);
        EXPECT_FALSE(XPlayerPrefs::HasKey("APPSTART_TIMES"));
        EXPECT_FALSE(LoggedError());
    }
}

TEST_F(XPlayerPrefsTest, MissingFileIgnoresTheBackupAndUnreadablePayloadIsLogged) {
    // Without a file this counts as a first start, and even a whole backup is not read.
    Leave(std::nullopt, EncodeBase64(Image(PayloadWithInt("kept", 3))));
    EXPECT_FALSE(XPlayerPrefs::HasKey("kept"));

    // Intact markers and checksum over a payload that is no store: an error, an empty store.
    Leave(Image("[1,2]"), EncodeBase64(Image(PayloadWithInt("kept", 3))));
    log.clear();
    // The header and checksum are in order, so the good backup is not tried and "kept" stays
    // unknown.
    EXPECT_FALSE(XPlayerPrefs::HasKey("kept"));
    EXPECT_TRUE(LoggedError());
}

TEST_F(XPlayerPrefsTest, KeysIgnoreCaseAndTypesLiveSideBySide) {
    XPlayerPrefs::SetInt("Coins", 5);
    EXPECT_EQ(XPlayerPrefs::GetInt("coins"), 5);
    EXPECT_TRUE(XPlayerPrefs::HasKey("COINS"));
    XPlayerPrefs::SetInt("COINS", 6);  // updates the entry first stored as "Coins"
    XPlayerPrefs::SetFloat("coins", 2.5f);
    // Integers and floats have separate pools, so one key holds 6 and 2.5 at once.
    EXPECT_EQ(XPlayerPrefs::GetInt("Coins"), 6);
    EXPECT_FLOAT_EQ(XPlayerPrefs::GetFloat("Coins"), 2.5f);
    // The entry keeps the spelling it was first stored under, even after the update through
    // "COINS".
    EXPECT_EQ(XPlayerPrefs::Model().intPool.Find("coins")->Key, "Coins");

    // Deleting ignores case as well and clears the key from both pools.
    XPlayerPrefs::DeleteKey("cOiNs");
    EXPECT_FALSE(XPlayerPrefs::HasKey("Coins"));
    EXPECT_FLOAT_EQ(XPlayerPrefs::GetFloat("Coins", -1), -1);

    XPlayerPrefs::SetVector2("v2", 1, 2);
    XPlayerPrefs::SetVector3("v3", 1, 2, 3);
    XPlayerPrefs::SetVector3("V3", 4, 5, 6);  // a vector update replaces the record, Key included
    EXPECT_EQ(XPlayerPrefs::Model().vector3Pool.Find("v3")->Key, "V3");
    XPlayerPrefs::Model().SetBool("flag", true);
    XPlayerPrefs::SetString("name", "鲤鱼");
    XPlayerPrefs::Save();

    XPlayerPrefs::ResetForTests();
    engine::Vector2 v2 = XPlayerPrefs::GetVector2("v2");
    engine::Vector3 v3 = XPlayerPrefs::GetVector3("v3");
    EXPECT_EQ(v2.x, 1);
    EXPECT_EQ(v2.y, 2);
    EXPECT_EQ(v3.x, 4);
    EXPECT_EQ(v3.z, 6);
    EXPECT_TRUE(XPlayerPrefs::Model().GetBool("FLAG", false));
    EXPECT_EQ(XPlayerPrefs::GetString("name"), "鲤鱼");
}

TEST_F(XPlayerPrefsTest, SaveWritesOnlyWhatChanged) {
    XPlayerPrefs::SetInt("a", 1);
    XPlayerPrefs::Save();
    // Nothing changed since the first save, so this one does nothing and logs nothing.
    XPlayerPrefs::Save();
    EXPECT_EQ(LogCount(kSaved), 1u);

    // A change and its reversal: same payload, so no write, but the save completes.
    fs::remove(FilePath());
    // With the file and the copy both gone, a write would show by bringing them back.
    engine::Prefs::DeleteKey(kBackupKey);
    XPlayerPrefs::SetInt("a", 2);
    XPlayerPrefs::SetInt("a", 1);
    XPlayerPrefs::Save();
    EXPECT_EQ(LogCount(kSaved), 2u);
    EXPECT_FALSE(fs::exists(FilePath()));
    EXPECT_FALSE(engine::Prefs::HasKey(kBackupKey));
}

TEST_F(XPlayerPrefsTest, FailedWriteIsRetriedByTheNextSave) {
    XPlayerPrefs::SetInt("a", 1);
    // The folder makes opening the file for writing fail.
    fs::create_directories(FilePath());  // a folder where the file should be
    XPlayerPrefs::Save();
    EXPECT_TRUE(LoggedError());
    EXPECT_EQ(LogCount(kSaved), 0u);
    EXPECT_TRUE(engine::Prefs::HasKey(kBackupKey));  // the copy went first

    fs::remove(FilePath());
    XPlayerPrefs::Save();  // no further change
    // The failed save left the change pending, so this one writes it without another set.
    EXPECT_EQ(LogCount(kSaved), 1u);
    EXPECT_EQ(ReadFile(FilePath()).substr(16), PayloadWithInt("a", 1));
}

TEST_F(XPlayerPrefsTest, FirstSaveAfterALoadAlwaysWritesAndDeleteAllWritesTheEmptyStore) {
    XPlayerPrefs::SetInt("a", 1);
    XPlayerPrefs::Save();
    XPlayerPrefs::ResetForTests();
    engine::Prefs::DeleteKey(kBackupKey);
    // After a load the first save writes even without a change. The backup key was deleted just
    // before, so its return proves the write.
    XPlayerPrefs::Save();  // nothing set since the load
    EXPECT_TRUE(engine::Prefs::HasKey(kBackupKey));

    XPlayerPrefs::DeleteAll();
    // No Save call is needed after DeleteAll, which writes the file itself.
    EXPECT_EQ(ReadFile(FilePath()).substr(16),
              R"({"strPool":{},"floatPool":{},"intPool":{},"boolPool":{},"vector2Pool":{},"vector3Pool":{},"IsLoaded":false})");
}

TEST_F(XPlayerPrefsTest, ListenerSavesOnQuitAndOnFocusLossWhilePaused) {
    XPlayerPrefs::Init();
    XPlayerPrefsAppListener* listener = XPlayerPrefsAppListener::Instance();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->gameObject()->name(), "[Singleton]XPlayerPrefsAppListener");

    XPlayerPrefs::SetInt("a", 1);
    // Losing focus alone must not save; the file appears only once the game is paused as well.
    engine::Engine::NotifyFocus(false);  // not paused: nothing
    EXPECT_FALSE(fs::exists(FilePath()));
    engine::Engine::NotifyPause(true);
    engine::Engine::NotifyFocus(false);
    EXPECT_TRUE(fs::exists(FilePath()));

    XPlayerPrefs::SetInt("a", 2);
    // No Save call follows the change, so the value 2 can reach the file only through the quit.
    engine::Engine::Quit();
    engine::Engine::Step();
    EXPECT_EQ(ReadFile(FilePath()).substr(16), PayloadWithInt("a", 2));
}
