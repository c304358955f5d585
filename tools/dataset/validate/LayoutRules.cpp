// Layout rules: every row carries every member of its record type with the right JSON type, no
// member the record does not have, and a unique id; the language file maps keys to all codes.
#include <set>

#include "tools/dataset/validate/DataSetRules.h"
#include "tools/dataset/validate/RecordLayouts.h"

namespace game {
namespace {

bool IsMember(const RecordLayout& layout, std::string_view key) {
    for (const auto& m : layout.members)
        if (m.name == key) return true;
    return false;
}

// Ids must be unique within one table only, since seen starts empty on each call. A row with a
// repeated id is reported and its members are still checked, so one run lists all its faults.
void CheckRows(const DataSet& data, const RecordLayout& layout, Report& report) {
    std::set<int64_t> seen;
    for (const Json* row : data.Rows(layout.table)) {
        int64_t id = IdOf(*row);
        if (!seen.insert(id).second) report.Add(layout.table, id, "id", "duplicate id: lookups by id fail for the whole table");
        for (const auto& m : layout.members) {
            auto it = row->find(m.name);
            if (it == row->end())
                report.Add(layout.table, id, m.name, "member missing");
            else if (!HasMemberKind(*it, m.kind))
                report.Add(layout.table, id, m.name, "must be " + std::string(MemberKindName(m.kind)));
        }
        // The loop above finds members the row lacks; this one goes the other way and finds keys
        // the layout lacks.
        for (const auto& [key, value] : row->items())
            if (!IsMember(layout, key)) report.Add(layout.table, id, key, "no such member (ignored when read)");
    }
}

void CheckLanguageFile(const DataSet& data, const RecordLayout& layout, Report& report) {
    const Json& file = data.Table(layout.table);
    // items() on an array would give the indices "0", "1" and so on as keys, and each would be
    // reported as a bad text key.
    if (!file.is_object()) return;
    for (const auto& [key, entry] : file.items()) {
        if (key.empty() || key[0] != 'L') report.Add(layout.table, key, "id", "a text key must begin with L");
        // Skipping the rest keeps this to one report: find() on a string or number returns end(),
        // so every code would be reported as missing too.
        if (!entry.is_object()) {
            report.Add(layout.table, key, "-", "an entry must be an object of language code -> text");
            continue;
        }
        for (std::string_view code : LanguageCodes()) {
            auto it = entry.find(code);
            if (it == entry.end())
                report.Add(layout.table, key, code, "text missing");
            else if (!it->is_string() || it->get<std::string>().empty())
                report.Add(layout.table, key, code, "must be a non-empty string");
        }
        // For the language file layout.members holds the same names as LanguageCodes(), without
        // "id", so an "id" inside an entry is reported here.
        for (const auto& [code, text] : entry.items())
            if (!IsMember(layout, code)) report.Add(layout.table, key, code, "no such language code");
    }
}

}  // namespace

void CheckLayouts(const DataSet& data, Report& report) {
    for (const auto& layout : AllRecordLayouts()) {
        if (layout.keyed)
            CheckLanguageFile(data, layout, report);
        else
            CheckRows(data, layout, report);
    }
}

}  // namespace game
