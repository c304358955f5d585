// The holder of the fourteen configuration tables (Main::config): each table
// is built from the loaded texts on its first use and kept until ClearTables.
#pragma once
#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "framework/config/ConfigData.h"
#include "framework/config/ConfigRecords.h"

namespace game {

class ConfigDataMan {
public:
    template <class T>
    using Table = std::shared_ptr<ConfigData<T>>;

    // The table names, in the holder's order; each file is the name + ".json".
    static constexpr std::array<std::string_view, 14> kTableNames = {
        "Fg_bait", "Fg_catdec", "Fg_commodity", "Fg_const", "Fg_dialog", "Fg_fish", "Fg_friends",
        "Fg_guide", "Fg_guide_text", "Fg_item", "Fg_language", "Fg_property", "Fg_spot", "Fg_task"};

    Table<::game::Fg_bait> Fg_bait() { return Get<::game::Fg_bait>(); }
    Table<::game::Fg_catdec> Fg_catdec() { return Get<::game::Fg_catdec>(); }
    Table<::game::Fg_commodity> Fg_commodity() { return Get<::game::Fg_commodity>(); }
    Table<::game::Fg_const> Fg_const() { return Get<::game::Fg_const>(); }
    Table<::game::Fg_dialog> Fg_dialog() { return Get<::game::Fg_dialog>(); }
    Table<::game::Fg_fish> Fg_fish() { return Get<::game::Fg_fish>(); }
    Table<::game::Fg_friends> Fg_friends() { return Get<::game::Fg_friends>(); }
    Table<::game::Fg_guide> Fg_guide() { return Get<::game::Fg_guide>(); }
    Table<::game::Fg_guide_text> Fg_guide_text() { return Get<::game::Fg_guide_text>(); }
    Table<::game::Fg_item> Fg_item() { return Get<::game::Fg_item>(); }
    Table<::game::Fg_language> Fg_language() { return Get<::game::Fg_language>(); }
    Table<::game::Fg_property> Fg_property() { return Get<::game::Fg_property>(); }
    Table<::game::Fg_spot> Fg_spot() { return Get<::game::Fg_spot>(); }
    Table<::game::Fg_task> Fg_task() { return Get<::game::Fg_task>(); }

    // The table of record type T, built on first use from the text of T's file.
    template <class T>
    Table<T> Get() {
        Table<T>& slot = std::get<Table<T>>(tables_);
        if (!slot) slot = std::make_shared<ConfigData<T>>(std::string(T::kTable) + ".json");
        return slot;
    }

    // The tables that did not load whole, each as "<file>: <why>", in the holder's
    // order. Builds the tables not built yet; one whose last build failed is built again
    // from the text now loaded (it may have been built before its text arrived).
    std::vector<std::string> TableErrors();

    // Drops every built table, so that each is built again, from the texts then
    // loaded, on its next use. Tables a caller still holds stay as they were.
    void ClearTables() { tables_ = {}; }

    // Stores the text of one table under its file name (table name + ".json"),
    // replacing an earlier text. The loader of the "configs" texts calls this.
    static void SetTableText(std::string_view tableName, std::string text);

    // Stores the text of every "*.json" file of a folder under its file stem,
    // in file-name order; returns how many were stored. A folder or file that
    // cannot be read is logged as a warning.
    static size_t LoadFolder(const std::filesystem::path& folder);

private:
    std::tuple<Table<::game::Fg_bait>, Table<::game::Fg_catdec>, Table<::game::Fg_commodity>,
               Table<::game::Fg_const>, Table<::game::Fg_dialog>, Table<::game::Fg_fish>,
               Table<::game::Fg_friends>, Table<::game::Fg_guide>, Table<::game::Fg_guide_text>,
               Table<::game::Fg_item>, Table<::game::Fg_language>, Table<::game::Fg_property>,
               Table<::game::Fg_spot>, Table<::game::Fg_task>>
        tables_;
};

}  // namespace game
