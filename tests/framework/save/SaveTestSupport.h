// Test support for the save files: a small record of every member kind, a fixture with a
// fresh data folder and a log capture, and file helpers.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/util/OrderedMap.h"
#include "framework/config/Enums.h"
#include "framework/save/DataSaveLoadFile.h"
#include "tests/engine/platform/TempDataDir.h"
#include "tests/framework/config/ConfigTestSupport.h"

namespace game::testing {

// A record with a field of each kind the save files use.
struct Profile {
    int level = 1;
    int64_t savedAt = 0;
    float weight = 0.5f;
    bool flag = false;
    std::string name = "cat";
    LanguageType language = LanguageType::Chinese;
    std::vector<int> items;
    engine::OrderedMap<int, int> counts;

    bool operator==(const Profile& o) const {
        return level == o.level && savedAt == o.savedAt && weight == o.weight && flag == o.flag &&
               name == o.name && language == o.language && items == o.items && counts.keys() == o.counts.keys() &&
               Values() == o.Values();
    }
    std::vector<int> Values() const {
        std::vector<int> v;
        for (const auto& [k, n] : counts) v.push_back(n);
        return v;
    }
    // A profile that differs in every member from the one of another n.
    static Profile Numbered(int n) {
        Profile p;
        p.level = n;
        p.savedAt = 1700000000000LL + n;
        p.weight = 0.25f * static_cast<float>(n % 400);
        p.flag = n % 2 == 1;
        p.name = "cat " + std::to_string(n);
        p.language = static_cast<LanguageType>(n % 12);
        for (int i = 0; i < n % 50; ++i) p.items.push_back(n + i);
        for (int i = 0; i < n % 7; ++i) p.counts.set(3000 + i, n * i);
        return p;
    }
};

}  // namespace game::testing

namespace game {
template <>
struct SaveMembers<testing::Profile> {
    static std::span<const SaveMember<testing::Profile>> Members() {
        using P = testing::Profile;
        static const SaveMember<P> members[] = {
            SaveField<&P::level>("level"),   SaveField<&P::savedAt>("savedAt"),
            SaveField<&P::weight>("weight"), SaveField<&P::flag>("flag"),
            SaveField<&P::name>("name"),     SaveField<&P::language>("language"),
            SaveField<&P::items>("items"),   SaveField<&P::counts>("counts"),
        };
        return members;
    }
};
}  // namespace game

namespace game::testing {

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A fresh data folder, the save writer without injected faults, and the log.
class SaveFilesTest : public ::testing::Test {
protected:
    void SetUp() override { DataSaveLoadFile::SetFaultsForTests({}); }
    void TearDown() override { DataSaveLoadFile::SetFaultsForTests({}); }

    std::string Persistent(const std::string& name = "") const {
        return engine::Platform::PersistentDataPath() + name;
    }
    std::string AppData(const std::string& name = "") const { return engine::Platform::DataPath() + name; }
    static std::string Text(const Profile& p) { return SaveRecordToText(p); }

    DataSaveLoadFile& saves = *DataSaveLoadFile::Instance();
    testutil::TempDataDir dataDir;
    LogCapture log;
};

}  // namespace game::testing
