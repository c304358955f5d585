/*
 * Fills the shared text map from files and reports the tables that cannot be built from it.
 * Storing a text leaves a table that is already built unchanged, so texts belong in the map before
 * first use or before ClearTables. TableErrors gives a failed table one more build before listing
 * it.
 */
#include "framework/config/ConfigDataMan.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace game {

void ConfigDataMan::SetTableText(std::string_view tableName, std::string text) {
    ConfigDataBase::dataDic()[std::string(tableName) + ".json"] = std::move(text);
}

std::vector<std::string> ConfigDataMan::TableErrors() {
    std::vector<std::string> errors;
    std::apply(
        [&](auto&... slots) {
            auto check = [&](auto& slot) {
                using T = typename std::remove_reference_t<decltype(slot)>::element_type;
                // The reference outlives the temporary pointer because Get leaves the table owned
                // by its slot in tables_.
                ConfigDataBase& table = *Get<typename T::RecordType>();
                if (!table.IsWhole()) table.UpdateData();
                if (!table.IsWhole()) errors.push_back(table.dataDicKey + ": " + table.LoadError());
            };
            (check(slots), ...);
        },
        tables_);
    return errors;
}

size_t ConfigDataMan::LoadFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().extension() == ".json" && it->is_regular_file()) files.push_back(it->path());
    }
    // An error midway drops the names gathered so far, so a partly listed folder stores nothing.
    if (error) {
        engine::Debug::LogWarning("配置目录无法读取: " + folder.string() + " (" + error.message() + ")");
        return 0;
    }
    std::sort(files.begin(), files.end());
    size_t stored = 0;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // A file that did not open fails here. An empty file sets the fail bit on the output
        // stream only, so it is stored as an empty text.
        if (!in || in.bad()) {
            engine::Debug::LogWarning("配置文件无法读取: " + file.string());
            continue;
        }
        // The stem drops the extension that SetTableText adds again: "Fg_fish.json" becomes
        // "Fg_fish" and is stored under "Fg_fish.json".
        SetTableText(file.stem().string(), text.str());
        ++stored;
    }
    return stored;
}

}  // namespace game
