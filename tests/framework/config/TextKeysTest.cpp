// The fixed language keys of the code all go through TextKey(), so the list the data-set check
// reads is the list the code compiles against: a key written bare in a source file would be
// read by the game but never checked in the data.
#include "framework/config/TextKeys.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace game {
namespace {

namespace fs = std::filesystem;

struct KeyUses {
    std::vector<std::string> bare;  // "file:line: text" of keys not written through TextKey()
    std::set<std::string> wrapped;  // keys written through TextKey()
};

KeyUses ScanSources() {
    static const std::regex kKey(R"re("L_[0-9]+")re");
    const fs::path root = PEBBLECAST_SOURCE_DIR;
    KeyUses uses;
    for (const char* folder : {"app", "engine", "framework", "world", "screens", "services"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& path = entry.path();
            if (path.extension() != ".cpp" && path.extension() != ".h") continue;
            if (path.filename() == "TextKeys.h") continue;
            std::ifstream in(path);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const size_t comment = line.find("//");
                for (std::sregex_iterator it(line.begin(), line.end(), kKey), end; it != end; ++it) {
                    const size_t at = static_cast<size_t>(it->position());
                    if (comment != std::string::npos && at > comment) continue;
                    const std::string key = it->str().substr(1, it->length() - 2);
                    if (at >= 8 && line.compare(at - 8, 8, "TextKey(") == 0)
                        uses.wrapped.insert(key);
                    else
                        uses.bare.push_back(fs::relative(path, root).string() + ":" + std::to_string(number) + ": " + line);
                }
            }
        }
    }
    return uses;
}

TEST(TextKeys, EveryFixedKeyOfTheCodeIsListedAndUsed) {
    const KeyUses uses = ScanSources();
    std::string bare;
    for (const std::string& use : uses.bare) bare += "  " + use + "\n";
    EXPECT_TRUE(uses.bare.empty()) << "write these keys as TextKey(\"L_...\"):\n" << bare;

    std::set<std::string> listed;
    for (std::string_view key : kTextKeys) {
        EXPECT_TRUE(listed.insert(std::string(key)).second) << key << " is listed twice";
        EXPECT_TRUE(uses.wrapped.count(std::string(key))) << key << " is listed but no code reads it";
    }
    EXPECT_FALSE(uses.wrapped.empty());
}

}  // namespace
}  // namespace game
