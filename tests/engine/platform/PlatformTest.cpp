/*
 * Checks how the platform layer finds its folders, identifies the device, reads the locale and
 * starts a link opener. Platform keeps its settings in static state, so tests steer it through
 * setters and environment variables and work inside temporary folders. Setting the data folder,
 * even to the same path, also drops the cached device identifier, which is how the tests force a
 * fresh read from disk. Setters given an empty string go back to the default behaviour.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/platform/AtomicFile.h"
#include "tests/engine/platform/TempDataDir.h"
#include "tests/engine/util/ScopedEnv.h"

using engine::Platform;
using engine::SystemLanguage;
namespace fs = std::filesystem;

namespace {
// Silences the console for one scope. The destructor switches it on without regard to the earlier
// state, so an inner instance would end the silence of an outer one.
class QuietLog {
public:
    QuietLog() { engine::Debug::SetConsole(false); }
    ~QuietLog() { engine::Debug::SetConsole(true); }
};
}  // namespace

TEST(Platform, FoldersFollowXdgAndTheDataDirOverride) {
    testutil::TempDataDir tmp;
    const std::string root = tmp.Path();
    testutil::ScopedEnv env;
    env.Set("XDG_DATA_HOME", (root + "/xdg-data").c_str());
    env.Set("XDG_CONFIG_HOME", (root + "/xdg-config").c_str());
    // Removes the override, so that the XDG variables decide the folders.
    Platform::SetDataDir("");
    EXPECT_EQ(Platform::PersistentDataPath(), root + "/xdg-data/pebblecast");
    EXPECT_EQ(Platform::DataPath(), root + "/xdg-config/pebblecast/Assets");
    // Nothing here made these folders: asking for the paths above created them.
    EXPECT_TRUE(fs::is_directory(root + "/xdg-data/pebblecast"));
    EXPECT_TRUE(fs::is_directory(root + "/xdg-config/pebblecast/Assets"));

    // Relative XDG values are ignored in favour of the home defaults.
    env.Set("HOME", (root + "/home").c_str());
    // No SetDataDir call comes between, so a change of the environment alone must be noticed. A
    // relative value counts as unset, just like the cleared variable below.
    env.Set("XDG_DATA_HOME", "relative/data");
    env.Set("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(Platform::PersistentDataPath(), root + "/home/.local/share/pebblecast");
    EXPECT_EQ(Platform::DataPath(), root + "/home/.config/pebblecast/Assets");

    const uint64_t before = Platform::DataDirGeneration();
    // The trailing slash must not show up as a double slash in the paths below.
    Platform::SetDataDir(root + "/dd/");
    EXPECT_GT(Platform::DataDirGeneration(), before);
    EXPECT_EQ(Platform::PersistentDataPath(), root + "/dd/data");
    EXPECT_EQ(Platform::DataPath(), root + "/dd/app/Assets");
    EXPECT_TRUE(fs::is_directory(root + "/dd/app/Assets"));
    // The log folder is the application data folder without "Assets", plus "Logs".
    std::string logs = Platform::DataPath();
    // Cuts the six letters of "Assets" and keeps the slash before them, so ".../dd/app/Assets"
    // becomes ".../dd/app/".
    logs.erase(logs.find("Assets"), 6);
    EXPECT_EQ(logs + "Logs", root + "/dd/app/Logs");
}

TEST(Platform, DeviceIdentifierIsMadeOnceAndKeptInTheDataFolder) {
    QuietLog quiet;
    testutil::TempDataDir tmp;
    const std::string id = Platform::DeviceUniqueIdentifier();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    const std::string file = Platform::PersistentDataPath() + "/device-id";
    std::string stored;
    ASSERT_TRUE(engine::ReadWholeFile(file, stored));
    // The file holds the identifier and a closing newline, which is not part of the value
    // returned.
    EXPECT_EQ(stored, id + "\n");
    EXPECT_EQ(Platform::DeviceUniqueIdentifier(), id);

    Platform::SetDataDir(tmp.Path());  // forgets the cached value; the file still holds it
    EXPECT_EQ(Platform::DeviceUniqueIdentifier(), id);

    { std::ofstream(file) << "not an id"; }  // a damaged file gets a new identifier
    // Without this the cached identifier would be returned and the damage never seen.
    Platform::SetDataDir(tmp.Path());
    const std::string fresh = Platform::DeviceUniqueIdentifier();
    EXPECT_NE(fresh, id);
    EXPECT_EQ(fresh.size(), 32u);

    Platform::SetDataDir(tmp.Path() + "/other");  // another installation, another id
    EXPECT_NE(Platform::DeviceUniqueIdentifier(), fresh);
}

TEST(Platform, SystemLanguageFromTheLocale) {
    struct Case { const char* locale; SystemLanguage language; };
    // The rows cover tags with a script, a region, both or neither. For Chinese the script or
    // region picks the variant, and a bare "zh" stays neutral. Encoding and "@" suffixes are
    // ignored, as is letter case ("TR_tr").
    const Case cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified}, {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional}, {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},    {"zh_Hans_CN", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},                    {"en_US.UTF-8", SystemLanguage::English},
        {"ja_JP", SystemLanguage::Japanese},                {"ko_KR.eucKR", SystemLanguage::Korean},
        {"de_DE@euro", SystemLanguage::German},             {"ru_RU", SystemLanguage::Russian},
        {"fr_CA", SystemLanguage::French},                  {"es_MX", SystemLanguage::Spanish},
        {"pt_BR", SystemLanguage::Portuguese},              {"TR_tr", SystemLanguage::Turkish},
        {"it_IT", SystemLanguage::Unknown},                 {"", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(Platform::LanguageFromLocale(c.locale), c.language) << c.locale;

    testutil::ScopedEnv env;
    // Clears the variables of the machine running the test. They are then set from weakest to
    // strongest, and the earlier ones stay in place, so each new result shows which variable wins.
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) env.Set(v, nullptr);
    EXPECT_EQ(Platform::GetSystemLanguage(), SystemLanguage::Unknown);
    // A list of languages in order of preference; the first entry counts.
    env.Set("LANGUAGE", "ja:en");
    EXPECT_EQ(Platform::GetSystemLanguage(), SystemLanguage::Japanese);
    env.Set("LANG", "zh_TW.UTF-8");
    EXPECT_EQ(Platform::GetSystemLanguage(), SystemLanguage::ChineseTraditional);
    // "C" is passed over, so the answer still comes from LANG.
    env.Set("LC_MESSAGES", "C.UTF-8");  // the plain C locale says nothing
    EXPECT_EQ(Platform::GetSystemLanguage(), SystemLanguage::ChineseTraditional);
    env.Set("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(Platform::GetSystemLanguage(), SystemLanguage::German);
    EXPECT_EQ(engine::SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
}

TEST(Platform, OpenUrlPassesTheLinkAsOneArgumentWithoutAShell) {
    QuietLog quiet;
    testutil::TempDataDir tmp;
    const std::string out = tmp.Path() + "/argv.txt";
    const std::string marker = tmp.Path() + "/pwned";
    const std::string opener = tmp.Path() + "/fake-opener";
    {
        std::ofstream script(opener);
        // The script writes its argument count and then each argument on a line of its own. It
        // writes to a temporary name and renames it, so the wait below, which looks for the final
        // name, cannot read a half-written file.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out << ".tmp' && mv '" << out << ".tmp' '"
               << out << "'\n";
    }
    ::chmod(opener.c_str(), 0755);
    Platform::SetUrlOpener(opener);

    // Holds spaces, semicolons, quotes, backticks and $(...). A shell would split the text or run
    // the touch commands and so create the marker file.
    const std::string url = "https://example.com/a b;rm -rf " + tmp.Path() + "/x;touch " + marker +
                            "&q=$(touch " + marker + ")`touch " + marker + "`'\"";
    ASSERT_TRUE(Platform::OpenURL(url));
    // The opener runs on its own; wait (bounded) for what it wrote.
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::string seen;
    ASSERT_TRUE(engine::ReadWholeFile(out, seen));
    // The leading 1 is the argument count: the link arrived whole and unchanged.
    EXPECT_EQ(seen, "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(marker));

    // These are refused before an opener is started: an empty link, one that the opener would read
    // as an option, and one with a line break.
    EXPECT_FALSE(Platform::OpenURL(""));
    EXPECT_FALSE(Platform::OpenURL("--help"));
    EXPECT_FALSE(Platform::OpenURL("https://example.com/\nx"));
    // Three ways for the start to fail: a missing path, a name not found in PATH, and an
    // executable file that is not a program. The opener runs on its own, yet OpenURL must still
    // report each of them.
    Platform::SetUrlOpener(tmp.Path() + "/no-such-opener");
    EXPECT_FALSE(Platform::OpenURL("https://example.com/"));
    Platform::SetUrlOpener("pebblecast-no-such-program-in-path");
    EXPECT_FALSE(Platform::OpenURL("https://example.com/"));
    { std::ofstream(tmp.Path() + "/not-a-program") << "plain text\n"; }
    ::chmod((tmp.Path() + "/not-a-program").c_str(), 0755);
    Platform::SetUrlOpener(tmp.Path() + "/not-a-program");  // exec itself fails
    EXPECT_FALSE(Platform::OpenURL("https://example.com/"));
    // Back to the default opener, since the setting would outlast this test.
    Platform::SetUrlOpener("");
}

TEST(Platform, ApplicationAndDeviceFacts) {
    EXPECT_EQ(Platform::Version(), PEBBLECAST_VERSION);
    EXPECT_EQ(Platform::PlatformName(), "Linux");
    // The forced name replaces the detected one until it is cleared with an empty string; left in
    // place, it would carry over into later tests.
    Platform::ForcePlatformForTests("Android");
    EXPECT_TRUE(Platform::IsAndroid());
    Platform::ForcePlatformForTests("");
    EXPECT_EQ(Platform::PlatformName(), "Linux");
    EXPECT_TRUE(Platform::OperatingSystem().starts_with("Linux "));
    EXPECT_FALSE(Platform::DeviceName().empty());
    EXPECT_FALSE(Platform::DeviceModel().empty());
    EXPECT_FALSE(Platform::ProcessorType().empty());
    EXPECT_GE(Platform::ProcessorCount(), 1);
    EXPECT_GT(Platform::SystemMemorySize(), 0);
    EXPECT_EQ(Platform::Graphics().name, "software");

    EXPECT_TRUE(Platform::InternetReachable());
    // The switch overrides the answer without any change to the real network.
    Platform::SetOffline(true);
    EXPECT_FALSE(Platform::InternetReachable());
    Platform::SetOffline(false);
    EXPECT_TRUE(Platform::InternetReachable());

    const std::string a = Platform::NewGuidHex(), b = Platform::NewGuidHex();
    EXPECT_NE(a, b);
    ASSERT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    // In a random (version 4) GUID the 13th hex digit is the version, so index 12 is always '4'.
    EXPECT_EQ(a[12], '4');
}
