// The rule groups of the configuration data-set check; each adds its findings to a report.
#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "tools/dataset/validate/DataSet.h"

namespace game {

class Report {
public:
    explicit Report(DataSetMessages& out) : out_(out) {}
    void Add(std::string_view table, int64_t row, std::string_view member, std::string text) {
        Add(table, std::to_string(row), member, std::move(text));
    }
    void Add(std::string_view table, std::string row, std::string_view member, std::string text) {
        out_.push_back({std::string(table), std::move(row), std::string(member), std::move(text)});
    }

private:
    DataSetMessages& out_;
};

void CheckLayouts(const DataSet& data, Report& report);        // members, JSON types, duplicate ids
void CheckIdRanges(const DataSet& data, Report& report);       // id blocks and row order
void CheckRequiredRows(const DataSet& data, Report& report);   // ids the code reads by number
void CheckFishAndSpots(const DataSet& data, Report& report);   // Fg_fish, Fg_spot, Fg_bait
void CheckEconomy(const DataSet& data, Report& report);        // Fg_item, Fg_commodity, Fg_property, Fg_const
void CheckFriendsAndTasks(const DataSet& data, Report& report);  // Fg_friends, Fg_task, Fg_dialog
void CheckGuides(const DataSet& data, Report& report);         // Fg_guide, Fg_guide_text
void CheckLanguage(const DataSet& data, Report& report);       // every key used exists in all languages

// NPC id -> the spot whose first or second friend it is.
std::map<int64_t, int64_t> NpcHomeSpots(const DataSet& data);

inline bool Contains(const std::vector<int64_t>& list, int64_t v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// The number of "%s" placeholders in a text.
int CountPlaceholders(std::string_view text);
// The English text of a key, or empty.
std::string EnglishText(const DataSet& data, const std::string& key);

}  // namespace game
