/*
 * Exercises a static key-value store that lives in memory and reaches its JSON file on Save. The
 * fixture gives each test a temporary data folder, and the tests go through save, reload and read
 * to tell stored values from those merely held in memory. Others edit the file behind the store's
 * back, block its replacement or switch folders, then check both the values and the logged
 * problems.
 */
#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/platform/AtomicFile.h"
#include "tests/engine/platform/TempDataDir.h"

using engine::Prefs;
namespace fs = std::filesystem;

namespace {

// A temporary data folder, a store read afresh from it, and the log lines of the test.
class PrefsTest : public ::testing::Test {
protected:
    // The store outlives a test, so Reload drops what an earlier one left and reads from the new
    // folder. dir_ is a member and exists by this point. The listener comes last and therefore
    // hears nothing of this set-up.
    void SetUp() override {
        Prefs::UseMemoryOnly(false);
        Prefs::Reload();
        engine::Debug::SetConsole(false);
        listener_ = engine::Debug::Subscribe([this](const engine::LogEntry& e) {
            // Plain messages are skipped; what remains are the entries a test must expect or rule
            // out.
            if (e.kind != engine::LogKind::Message) problems_.push_back(e.text);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it must go before the fixture is destroyed.
        engine::Debug::Unsubscribe(listener_);
        engine::Debug::SetConsole(true);
        Prefs::UseMemoryOnly(false);
    }
    std::string FileText() {
        std::string text;
        engine::ReadWholeFile(Prefs::FilePath(), text);
        return text;
    }
    // Files in the persistent folder other than the store itself.
    std::vector<std::string> StrayFiles() {
        std::vector<std::string> out;
        // Iterating over a missing folder throws, so this needs an earlier Save to have created
        // it.
        for (const auto& e : fs::directory_iterator(fs::path(Prefs::FilePath()).parent_path())) {
            const std::string name = e.path().filename().string();
            if (name != "prefs.json") out.push_back(name);
        }
        return out;
    }

    testutil::TempDataDir dir_;
    std::vector<std::string> problems_;
    int listener_ = 0;
};

}  // namespace

TEST_F(PrefsTest, ValuesSurviveSaveAndReload) {
    EXPECT_EQ(Prefs::FilePath(), dir_.Path() + "/data/prefs.json");
    EXPECT_FALSE(Prefs::HasKey("NextDecorId"));
    EXPECT_EQ(Prefs::GetInt("NextDecorId", 1), 1);
    Prefs::SetInt("NextDecorId", 8);
    Prefs::SetInt("min", INT32_MIN);
    Prefs::SetFloat("volume", 0.1f);
    // JSON has no number for NaN or infinity, so these two show that the store keeps them in a
    // form it can read back.
    Prefs::SetFloat("odd", NAN);
    Prefs::SetFloat("far", -INFINITY);
    Prefs::SetString("player-uuid", "player0123456789abcdef");
    Prefs::SetString("name", "小猫 \"cat\"\n");
    Prefs::SetString("empty", "");
    Prefs::SetString("gone", "x");
    Prefs::DeleteKey("gone");
    ASSERT_TRUE(Prefs::Save());

    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("NextDecorId"), 8);
    EXPECT_EQ(Prefs::GetInt("min"), INT32_MIN);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.1f);
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("odd")));
    EXPECT_EQ(Prefs::GetFloat("far"), -INFINITY);
    EXPECT_EQ(Prefs::GetString("player-uuid"), "player0123456789abcdef");
    EXPECT_EQ(Prefs::GetString("name"), "小猫 \"cat\"\n");
    EXPECT_TRUE(Prefs::HasKey("empty"));
    EXPECT_FALSE(Prefs::HasKey("gone"));
    // The shortest text that gives the same float is written: 0.1f widened to double would print
    // as 0.10000000149. The newline follows directly because "volume" sorts last in its group.
    EXPECT_NE(FileText().find("\"volume\": 0.1\n"), std::string::npos) << FileText();

    // One key, one type: another type's getter gives its default; a set replaces it.
    EXPECT_EQ(Prefs::GetInt("volume", -1), -1);
    EXPECT_EQ(Prefs::GetString("NextDecorId", "none"), "none");
    // The key held the integer 8 until now. Storing a string removes that entry, so GetInt falls
    // back to its default.
    Prefs::SetString("NextDecorId", "9");
    EXPECT_EQ(Prefs::GetInt("NextDecorId", -1), -1);
    EXPECT_EQ(Prefs::GetString("NextDecorId"), "9");

    Prefs::DeleteAll();
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("player-uuid"));
    EXPECT_TRUE(problems_.empty());
}

TEST_F(PrefsTest, SaveReplacesTheFileAtomicallyAndOnlyWhenChanged) {
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    // Values are grouped by type in the file, with integers under "ints".
    const auto doc = nlohmann::json::parse(FileText());
    EXPECT_EQ(doc["ints"]["a"], 1);
    EXPECT_TRUE(StrayFiles().empty());

    // Nothing changed: the file is not rewritten.
    { std::ofstream(Prefs::FilePath()) << R"({"ints": {"a": 5}})"; }
    // Memory still holds 1 while the file says 5; the untouched 5 proves that an unchanged store
    // skips the write.
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(FileText(), R"({"ints": {"a": 5}})");

    // A replace that fails leaves the target alone, no temporary file behind, and says so.
    fs::remove(Prefs::FilePath());
    // A folder standing at the target path makes the final rename fail. The SetInt that follows is
    // needed too, because without a change Save would not try to write.
    fs::create_directory(Prefs::FilePath());
    Prefs::SetInt("a", 2);
    EXPECT_FALSE(Prefs::Save());
    EXPECT_TRUE(fs::is_directory(Prefs::FilePath()));
    EXPECT_TRUE(StrayFiles().empty());
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_NE(problems_[0].find("cannot save the preferences"), std::string::npos);
    fs::remove(Prefs::FilePath());
    // The failed attempt must not mark the store as saved, or this call would write nothing and
    // the 2 would be lost on reload.
    EXPECT_TRUE(Prefs::Save());  // still unsaved, so the next Save writes it
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("a"), 2);
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Nothing has been saved yet, and opening a stream does not create missing folders.
    fs::create_directories(fs::path(Prefs::FilePath()).parent_path());
    { std::ofstream(Prefs::FilePath()) << "{\"ints\": {\"a\": 1"; }
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("a"));
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_TRUE(fs::exists(Prefs::FilePath() + ".bad"));
    // The store has to stay usable after the damage: a new value is saved and read back as usual.
    Prefs::SetInt("b", 3);
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("b"), 3);

    // Wrong shapes inside a valid file are skipped, the rest is read.
    { std::ofstream(Prefs::FilePath()) << R"({"ints": {"a": 1.5, "b": 4, "c": 99999999999}, "floats": [], "strings": {"s": 1}})"; }
    // 1.5 is not an integer, 99999999999 does not fit in 32 bits, "floats" is a list and "s" holds
    // a number. Each is dropped by itself, so "b" survives among them.
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("b"), 4);
    EXPECT_FALSE(Prefs::HasKey("c"));
    EXPECT_FALSE(Prefs::HasKey("s"));
}

TEST_F(PrefsTest, MemoryOnlyModeNeverTouchesTheFile) {
    Prefs::SetInt("kept", 1);
    ASSERT_TRUE(Prefs::Save());
    const std::string before = FileText();

    Prefs::UseMemoryOnly(true);
    EXPECT_FALSE(Prefs::HasKey("kept"));  // starts empty, the file is not read
    Prefs::SetInt("bench", 5);
    EXPECT_EQ(Prefs::GetInt("bench"), 5);
    // Reports success although nothing is written, so callers need not know about the mode.
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(FileText(), before);

    // Leaving the mode discards what was set in it and reads the file again, which brings back
    // "kept".
    Prefs::UseMemoryOnly(false);
    EXPECT_EQ(Prefs::GetInt("kept"), 1);
    EXPECT_FALSE(Prefs::HasKey("bench"));
}

TEST_F(PrefsTest, StoreFollowsTheDataFolder) {
    Prefs::SetInt("here", 1);
    ASSERT_TRUE(Prefs::Save());
    engine::Platform::SetDataDir(dir_.Path() + "/elsewhere");
    // No Reload is called: the store must notice by itself that the data folder changed. It starts
    // empty there, and after the switch back it reads the saved 1 again.
    EXPECT_FALSE(Prefs::HasKey("here"));
    EXPECT_EQ(Prefs::FilePath(), dir_.Path() + "/elsewhere/data/prefs.json");
    engine::Platform::SetDataDir(dir_.Path());
    EXPECT_EQ(Prefs::GetInt("here"), 1);
}
