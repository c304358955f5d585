/*
 * Checks the helper class TXCoreUtils from outside: reading the game's flags and asset files,
 * forwarding calls to the native layer, and MD5. The fixture supplies a data folder, an asset
 * folder and a captured log. Tests write real files there and then call the static methods, so
 * what is checked is the path from disk to result. Calls for the platform are checked by the
 * class, method and arguments that NativeLayer recorded. The MD5 test needs none of this and runs
 * without the fixture.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "services/framework/NativeLayer.h"
#include "services/framework/TXCoreUtils.h"
#include "tests/services/ServicesFixture.h"

using namespace game;
namespace fs = std::filesystem;

namespace {
class TXCoreUtilsTest : public ServicesTest {
protected:
    // Replaces the whole GameConf file, so flags from an earlier call in the same test do not
    // linger.
    void Flags(const std::string& text) { WriteGameConf(text); }
};
}  // namespace

TEST_F(TXCoreUtilsTest, GameConfDefaultsWhenTheFileIsMissingOrBroken) {
    const GameConf defaults;
    EXPECT_TRUE(defaults.IsCn && defaults.EnableIap && defaults.ShowQuenbyAd && !defaults.EnableFcm);
    EXPECT_EQ(defaults.AnalyticsChannelID, "AppStore");
    EXPECT_EQ(TXCoreUtils::GetGameConf(), defaults);  // no file

    // A damaged file says so and gives this build's flags, not those of another build.
    GameConf build = defaults;
    // The two fallbacks differ in IsCn, so the test can tell them apart: a missing file gives
    // true, a damaged one gives false.
    build.IsCn = false;
    EXPECT_EQ(TXCoreUtils::BuildFlags(), build);
    // Covers empty and blank text, a cut-off object, valid JSON that is not an object, a member of
    // the wrong type, and a byte order mark with nothing after it.
    const char* broken[] = {"", "   ", "{\"IsCn\": true", "null", "[1, 2]", "{\"IsCn\": \"no\"}", "\xEF\xBB\xBF"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        Flags(text);
        // Cleared in each round, so that a size of 1 means this one read logged exactly one error.
        log.clear();
        EXPECT_EQ(TXCoreUtils::GetGameConf(), build);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].kind, engine::LogKind::Error);
        // With a start position of 0, rfind can match only at the very beginning, so a result of 0
        // means the message starts with the file's path.
        EXPECT_EQ(log[0].text.rfind(AssetDir() + "/GameConf.json: ", 0), 0u) << log[0].text;
        EXPECT_NE(log[0].text.find("; the flags of this build are used"), std::string::npos);
    }
}

TEST_F(TXCoreUtilsTest, GameConfReadsTheMembersTheFileHolds) {
    // A byte order mark and a line comment are both accepted. Members the file does not name keep
    // their defaults, so only IsCn differs.
    Flags("\xEF\xBB\xBF{\n  // the store build\n  \"IsCn\": false\n}");
    GameConf onlyCn;
    onlyCn.IsCn = false;
    EXPECT_EQ(TXCoreUtils::GetGameConf(), onlyCn);

    Flags(R"({"ShowQuenbyAd":false,"ShowExternalLinks":false,"ShowContact":false,"EnableFcm":true,)"
          R"("EnableIap":false,"IsCn":false,"AnalyticsChannelID":"GooglePlay","Unknown":1})");
    // Filled by position, so the values follow the declaration order of the members; the fourth,
    // true, is EnableFcm. The file's Unknown member is ignored and is not written back.
    GameConf all{false, false, false, true, false, false, "GooglePlay"};
    EXPECT_EQ(TXCoreUtils::GetGameConf(), all);
    // Written back in the file's order.
    EXPECT_EQ(FrameworkUtils::JsonSerialize(all, false),
              R"({"ShowQuenbyAd":false,"ShowExternalLinks":false,"ShowContact":false,"EnableFcm":true,)"
              R"("EnableIap":false,"IsCn":false,"AnalyticsChannelID":"GooglePlay"})");

    // Read anew on every call.
    Flags(R"({"EnableIap":false})");
    EXPECT_FALSE(TXCoreUtils::GetGameConf().EnableIap);
    // IsCn was false in the previous file and is absent from this one, so true shows that nothing
    // is carried over between reads.
    EXPECT_TRUE(TXCoreUtils::GetGameConf().IsCn);
}

TEST_F(TXCoreUtilsTest, AssetReadsStayInsideTheAssetFolder) {
    // This file really exists, so an empty answer below means that the name was refused, not that
    // the file was absent.
    WriteFile(DataDir() + "/outside.txt", "secret");
    fs::create_directories(AssetDir() + "/sub");
    WriteFile(AssetDir() + "/sub/inside.txt", "ok");
    EXPECT_EQ(TXCoreUtils::ReadTextFileFromAssets("sub/inside.txt"), "ok");
    // A climbing path, one that climbs out through a real subfolder, an absolute path and an empty
    // name each give an empty string.
    for (const std::string& name : std::vector<std::string>{"../outside.txt", "sub/../../outside.txt", DataDir() + "/outside.txt", ""})
        EXPECT_EQ(TXCoreUtils::ReadTextFileFromAssets(name), "") << name;

    // An empty root selects the default, a folder named assets beside the running executable,
    // which the test locates through /proc/self/exe.
    TXCoreUtils::SetAssetRoot("");
    EXPECT_EQ(fs::path(TXCoreUtils::AssetRoot()).filename(), "assets");
    EXPECT_EQ(fs::path(TXCoreUtils::AssetRoot()).parent_path(), fs::canonical("/proc/self/exe").parent_path());
}

TEST_F(TXCoreUtilsTest, AchievementsAndShareGoToTheNativeLayer) {
    TXCoreUtils::UnlockAchievement("ach_first_fish");
    TXCoreUtils::ShowAchievement();
    EXPECT_TRUE(Logged("UnlockAchievement: ach_first_fish"));
    auto commands = NativeLayer::CallsTo("broadcastCommand");
    // Both calls use the same native method and differ in the first argument: 1003 carries the
    // achievement id, 1004 an empty second argument.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].className, TXCoreUtils::JAVA_CLASS);
    EXPECT_EQ(commands[0].args, (std::vector<std::string>{"1003", "ach_first_fish"}));
    EXPECT_EQ(commands[1].args, (std::vector<std::string>{"1004", ""}));

    TXCoreUtils::SocialShare("", "Big catch", "https://example.org/x", "/tmp/a.jpg");
    TXCoreUtils::SocialShare("Pebblecast", "Big catch", "https://example.org/x", "");
    auto shares = NativeLayer::CallsTo("openShareDialog");
    ASSERT_EQ(shares.size(), 2u);
    // Text and link are joined by a space. An empty title adds no bracketed heading, while a given
    // one goes on a line of its own.
    EXPECT_EQ(shares[0].args, (std::vector<std::string>{"Big catch https://example.org/x", "/tmp/a.jpg"}));
    EXPECT_EQ(shares[1].args[0], "【Pebblecast】\nBig catch https://example.org/x");
}

// Callers get a fixed answer instead of an exception: "unknown" for names and versions, false for
// yes or no questions, an empty string for Base64. The alert ends up in the log.
TEST_F(TXCoreUtilsTest, UnavailableNativeServicesGiveTheirFailureAnswers) {
    EXPECT_EQ(TXCoreUtils::GetDeviceCRC(), "unknown");
    EXPECT_EQ(TXCoreUtils::GetAppName(), "unknown");
    EXPECT_EQ(TXCoreUtils::GetAppVersion(), "unknown");
    EXPECT_FALSE(TXCoreUtils::IsDebugVersion());
    EXPECT_FALSE(TXCoreUtils::IsAppOnDevice("com.example.app"));
    EXPECT_FALSE(TXCoreUtils::JoinQQGroup());
    EXPECT_EQ(TXCoreUtils::EncodeBase64("abc"), "");
    EXPECT_EQ(TXCoreUtils::DecodeBase64("YWJj"), "");
    TXCoreUtils::ShowAlertDialog("Title", "Body");
    EXPECT_TRUE(Logged("[Title]Body"));
}

TEST(TXCoreUtilsMd5, KnownDigests) {
    // The 80-digit input is longer than one 64-byte MD5 block, so it exercises the step from block
    // to block. The last row checks that the UTF-8 bytes are what is hashed.
    const char* cases[][2] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"鲤鱼", "b9abd982e7936ba88c3f8bbf47df9034"},
    };
    for (auto& c : cases) EXPECT_EQ(TXCoreUtils::GetMD5Hash(c[0]), c[1]) << c[0];
}
