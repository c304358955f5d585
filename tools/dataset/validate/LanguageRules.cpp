// Language rules: every key a row holds, every fixed key of the screens and every key the code
// builds from an id ("L_" + id) exists, and each text has the same placeholders in every language.
#include <set>

#include "tools/dataset/validate/CodeReferences.h"
#include "tools/dataset/validate/DataSetRules.h"
#include "tools/dataset/validate/RecordLayouts.h"

namespace game {
namespace {

// The form is tested before the lookup, so an empty or misspelt key gets one finding about its
// form and not a second one about a missing entry.
void RequireKey(const DataSet& data, const std::string& key, std::string_view table, const std::string& row,
                std::string_view member, Report& report) {
    if (key.empty() || key[0] != 'L')
        report.Add(table, row, member, "\"" + key + "\" is not a language key (keys begin with L)");
    else if (!data.HasText(key))
        report.Add(table, row, member, "language key " + key + " has no entry in Fg_language");
}

void CheckRowKeys(const DataSet& data, Report& report) {
    // The record layouts decide which members hold keys, so a key member is covered here once its
    // layout gives it the kind Key or KeyArray.
    for (const auto& layout : AllRecordLayouts()) {
        if (layout.keyed) continue;
        for (const Json* row : data.Rows(layout.table)) {
            std::string id = std::to_string(IdOf(*row));
            for (const auto& m : layout.members) {
                // A Key member that is absent or not a string is passed over; only keys that are
                // there get checked.
                if (m.kind == MemberKind::Key && row->contains(m.name) && row->at(m.name).is_string())
                    RequireKey(data, KeyOf(*row, m.name), layout.table, id, m.name, report);
                if (m.kind == MemberKind::KeyArray)
                    for (const auto& key : KeysOf(*row, m.name)) RequireKey(data, key, layout.table, id, m.name, report);
            }
        }
    }
}

// Keys the code builds from ids: maps, baits, NPCs (with their catalogue brief "L_" + id + "0"),
// tank decorations, hats and the fish kinds of the tank bonus tip.
std::set<std::pair<std::string, std::string>> BuiltKeys(const DataSet& data) {
    // The purpose is part of the set's element: one key needed for two purposes is kept, and
    // reported if missing, once for each, while exact repeats collapse.
    std::set<std::pair<std::string, std::string>> keys;  // key, what it names
    auto add = [&](int64_t id, const std::string& suffix, const char* what) {
        keys.insert({"L_" + std::to_string(id) + suffix, what});
    };
    for (const Json* row : data.Rows("Fg_spot")) add(IdOf(*row), "", "the map name");
    for (const Json* row : data.Rows("Fg_bait")) add(IdOf(*row), "", "the bait name");
    // The NPCs come from the friends of the spots. NPC 802 needs L_802 for its name and L_8020 for
    // its brief.
    for (const auto& [npc, spot] : NpcHomeSpots(data)) {
        add(npc, "", "the NPC name of the catalogue");
        add(npc, "0", "the NPC brief of the catalogue");
    }
    for (const auto& range : TankDecorationRanges())
        for (int64_t id = range.first; id <= range.last; ++id)
            if (id != 1) add(id, "", "the tank decoration name");
    for (int64_t id = kFirstHat; id <= kLastHat; ++id) add(id, "", "the hat name");
    for (const Json* row : data.Rows("Fg_fish")) {
        int64_t id = IdOf(*row);
        // The limit takes in ordinary and miracle fish; treasures are added by the next line, and
        // task items and trash need no key here.
        if (id <= 16999) add(id, "", "the fish kind of the tank bonus tip");
        if (IsTreasure(id)) add(id, "", "the treasure in the tank decoration list");
    }
    return keys;
}

void CheckCodeKeys(const DataSet& data, Report& report) {
    for (std::string_view key : CodeLanguageKeys())
        if (!data.HasText(std::string(key))) report.Add("Fg_language", std::string(key), "-", "missing; the code reads this key");
    // Built keys are reported on the language table itself, because no single data row holds them.
    for (const auto& [key, what] : BuiltKeys(data))
        if (!data.HasText(key)) report.Add("Fg_language", key, "-", "missing; the code builds it for " + what);
}

void CheckPlaceholders(const DataSet& data, Report& report) {
    const Json& file = data.Table("Fg_language");
    if (!file.is_object()) return;
    for (const auto& [key, entry] : file.items()) {
        // English is the yardstick, so an entry without an English string cannot be compared and
        // is skipped.
        if (!entry.is_object() || !entry.contains("en") || !entry["en"].is_string()) continue;
        int expected = CountPlaceholders(entry["en"].get<std::string>());
        for (std::string_view code : LanguageCodes()) {
            auto it = entry.find(code);
            // A language that is absent from the entry passes. Only the number of "%s" is
            // compared: with "%s: %s" in English, a translation with one "%s" is reported.
            if (it != entry.end() && it->is_string() && CountPlaceholders(it->get<std::string>()) != expected)
                report.Add("Fg_language", key, code, "has another number of %s than the English text (" + std::to_string(expected) + ")");
        }
    }
}

}  // namespace

int CountPlaceholders(std::string_view text) {
    int n = 0;
    // The search goes on two characters after each hit, so no hit is counted twice: "%s of %s"
    // gives 2 and an empty text 0.
    for (size_t at = text.find("%s"); at != std::string_view::npos; at = text.find("%s", at + 2)) ++n;
    return n;
}

// Returns an empty string in each failing case: no table object, no entry for the key, or no
// English string. Callers therefore take empty as "nothing to count" and leave the finding to the
// checks in CheckLanguage.
std::string EnglishText(const DataSet& data, const std::string& key) {
    const Json& file = data.Table("Fg_language");
    if (!file.is_object()) return {};
    auto entry = file.find(key);
    if (entry == file.end() || !entry->is_object()) return {};
    auto en = entry->find("en");
    return en != entry->end() && en->is_string() ? en->get<std::string>() : std::string();
}

// The three checks share no state, so their order only sets the order of the findings.
void CheckLanguage(const DataSet& data, Report& report) {
    CheckRowKeys(data, report);
    CheckCodeKeys(data, report);
    CheckPlaceholders(data, report);
}

}  // namespace game
