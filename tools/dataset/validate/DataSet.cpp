/*
 * Turns table texts into JSON and indexes their rows, so that checks can look rows up without
 * testing for broken input. The constructor walks the record layouts, parses each text, reports
 * what it cannot use and leaves an empty table in place of an unusable one; the lookups then
 * answer with null or an empty list. The free accessors do the same for single members, falling
 * back when a member is absent or of the wrong kind.
 */
#include "tools/dataset/validate/DataSet.h"

#include <fstream>
#include <sstream>

#include "tools/dataset/validate/RecordLayouts.h"

namespace game {
namespace {

const Json kNull;
const std::vector<const Json*> kNoRows;

}  // namespace

DataSet::Texts DataSet::ReadFolder(const std::filesystem::path& folder) {
    Texts texts;
    for (const auto& layout : AllRecordLayouts()) {
        std::string file = TableFileName(layout.table);
        std::ifstream in(folder / file, std::ios::binary);
        // A file that cannot be opened gets no entry, which the constructor later reports as a
        // missing table.
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        texts[file] = text.str();
    }
    return texts;
}

DataSet::DataSet(const Texts& texts, DataSetMessages& messages) {
    for (const auto& layout : AllRecordLayouts()) {
        std::string table(layout.table);
        // The entry is made before any test, so a table that fails to load is still known and
        // reads as null with no rows.
        Parsed& parsed = tables_[table];
        auto text = texts.find(TableFileName(table));
        if (text == texts.end()) {
            messages.push_back({table, "-", "-", "the table file " + TableFileName(table) + " is missing"});
            continue;
        }
        try {
            parsed.json = Json::parse(text->second);
        } catch (const Json::parse_error& e) {
            messages.push_back({table, "-", "-", std::string("the table text is not valid JSON: ") + e.what()});
            parsed.json = Json();
            continue;
        }
        if (layout.keyed) {
            if (!parsed.json.is_object()) {
                messages.push_back({table, "-", "-", "the language file must be one JSON object of text keys"});
                parsed.json = Json();
            }
            continue;
        }
        if (!parsed.json.is_array()) {
            messages.push_back({table, "-", "-", "the table text must be a JSON array of row objects"});
            parsed.json = Json();
            continue;
        }
        size_t index = 0;
        for (const auto& row : parsed.json) {
            // Counts from 0 and advances for skipped rows too, so "#2" is the third array element
            // even when the first is bad.
            std::string where = "#" + std::to_string(index++);
            if (!row.is_object()) {
                messages.push_back({table, where, "-", "a row must be a JSON object"});
                continue;
            }
            auto id = row.find("id");
            if (id == row.end() || !HasMemberKind(*id, MemberKind::Int)) {
                messages.push_back({table, where, "id", "a row needs an integer id"});
                continue;
            }
            // The pointers lead into parsed.json, which therefore must not change once its rows
            // are indexed.
            parsed.rows.push_back(&row);
            // emplace keeps the entry already there: of two rows with id 5, Find() gives the
            // first, while Rows() holds both.
            parsed.byId.emplace(id->get<int64_t>(), &row);
        }
    }
}

const Json& DataSet::Table(std::string_view table) const {
    auto it = tables_.find(table);
    return it == tables_.end() ? kNull : it->second.json;
}

const std::vector<const Json*>& DataSet::Rows(std::string_view table) const {
    auto it = tables_.find(table);
    return it == tables_.end() ? kNoRows : it->second.rows;
}

const Json* DataSet::Find(std::string_view table, int64_t id) const {
    auto it = tables_.find(table);
    if (it == tables_.end()) return nullptr;
    auto row = it->second.byId.find(id);
    return row == it->second.byId.end() ? nullptr : row->second;
}

bool DataSet::HasText(const std::string& key) const {
    const Json& language = Table("Fg_language");
    return language.is_object() && language.contains(key);
}

// Empty for an absent or mistyped member, which lets callers tell that from a real 0; IntOr()
// hides the difference.
std::optional<int64_t> IntOf(const Json& row, std::string_view member) {
    auto it = row.find(member);
    if (it == row.end() || !HasMemberKind(*it, MemberKind::IntOrBool)) return std::nullopt;
    return it->is_boolean() ? int64_t{it->get<bool>()} : it->get<int64_t>();
}

int64_t IntOr(const Json& row, std::string_view member, int64_t fallback) {
    return IntOf(row, member).value_or(fallback);
}

std::string KeyOf(const Json& row, std::string_view member) {
    auto it = row.find(member);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A list of the wrong kind reads as empty as a whole; no elements are picked out of it.
std::vector<int64_t> IntsOf(const Json& row, std::string_view member) {
    auto it = row.find(member);
    if (it == row.end() || !HasMemberKind(*it, MemberKind::IntArray)) return {};
    return it->get<std::vector<int64_t>>();
}

std::vector<std::vector<int64_t>> IntListsOf(const Json& row, std::string_view member) {
    auto it = row.find(member);
    if (it == row.end() || !HasMemberKind(*it, MemberKind::IntArrayArray)) return {};
    return it->get<std::vector<std::vector<int64_t>>>();
}

std::vector<double> NumbersOf(const Json& row, std::string_view member) {
    auto it = row.find(member);
    if (it == row.end() || !HasMemberKind(*it, MemberKind::FloatArray)) return {};
    return it->get<std::vector<double>>();
}

std::vector<std::string> KeysOf(const Json& row, std::string_view member) {
    auto it = row.find(member);
    if (it == row.end() || !HasMemberKind(*it, MemberKind::KeyArray)) return {};
    return it->get<std::vector<std::string>>();
}

// Rows() holds only rows with an integer id, so the fallback 0 does not occur for them.
int64_t IdOf(const Json& row) { return IntOr(row, "id"); }

}  // namespace game
