// The fourteen configuration table texts of a folder, parsed once, with lookups by row id and
// tolerant member accessors for the checks.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/dataset/validate/DataSetMessage.h"

namespace game {

using Json = nlohmann::ordered_json;

class DataSet {
public:
    // file name ("Fg_fish.json") -> file text; a table without a text is reported as missing.
    using Texts = std::map<std::string, std::string>;

    static Texts ReadFolder(const std::filesystem::path& folder);
    // Parses every table; parse failures and rows that are not objects with an integer id go to
    // `messages`.
    DataSet(const Texts& texts, DataSetMessages& messages);

    // The parsed table (an array, or the language object); null when missing or unreadable.
    const Json& Table(std::string_view table) const;
    // Rows that are objects carrying an integer id, in file order.
    const std::vector<const Json*>& Rows(std::string_view table) const;
    // The first row with that id, or null.
    const Json* Find(std::string_view table, int64_t id) const;
    bool Has(std::string_view table, int64_t id) const { return Find(table, id) != nullptr; }
    bool HasText(const std::string& key) const;

private:
    struct Parsed {
        Json json;
        std::vector<const Json*> rows;
        std::map<int64_t, const Json*> byId;
    };
    std::map<std::string, Parsed, std::less<>> tables_;
};

// Member accessors that tolerate wrong types (the layout check reports those); an integer
// member written false/true reads as 0/1.
std::optional<int64_t> IntOf(const Json& row, std::string_view member);
int64_t IntOr(const Json& row, std::string_view member, int64_t fallback = 0);
std::string KeyOf(const Json& row, std::string_view member);
std::vector<int64_t> IntsOf(const Json& row, std::string_view member);
std::vector<std::vector<int64_t>> IntListsOf(const Json& row, std::string_view member);
std::vector<double> NumbersOf(const Json& row, std::string_view member);
std::vector<std::string> KeysOf(const Json& row, std::string_view member);
int64_t IdOf(const Json& row);

}  // namespace game
