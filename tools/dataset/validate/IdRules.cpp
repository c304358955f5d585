// Id rules: every table's ids lie in their block, the fish table is ordered the way its scans
// expect, level rows have no gaps, and the rows the code fetches by number exist.
#include <map>

#include "tools/dataset/validate/CodeReferences.h"
#include "tools/dataset/validate/DataSetRules.h"

namespace game {
namespace {

// Returns an empty string for a good id and otherwise the reason. The borders are tested first so
// that they get their own message whatever the block tests say about them. 18150 gets the task
// item hint, 15000 the general list of blocks.
std::string FishBlockProblem(int64_t id) {
    if (id == 13000 || id == 14000 || id == 17000) return "id on a block border: scans disagree on its block";
    if (IsOrdinaryFish(id) || IsMiracleFish(id) || IsTreasure(id) || IsTaskItem(id) || IsTrash(id)) return {};
    if (id >= 18100 && id <= 18999) return "task items must use 18000..18099 (their owner NPC is ambiguous above)";
    return "not in a fish block (ordinary 1..12999, miracle 13001..13999, treasure 17001..17999, "
           "task item 18000..18099, trash 19901..19904 and 19990)";
}

void CheckFishOrder(const DataSet& data, Report& report) {
    // The lowest possible values let the first row pass both order checks.
    int64_t lastId = INT64_MIN, lastSpot = INT64_MIN;
    for (const Json* row : data.Rows("Fg_fish")) {
        int64_t id = IdOf(*row);
        if (auto problem = FishBlockProblem(id); !problem.empty()) report.Add("Fg_fish", id, "id", problem);
        // Equal ids are reported too. The comparison is with the row just before and not with the
        // highest id so far: in 5, 3, 4 only 3 is reported.
        if (id <= lastId) report.Add("Fg_fish", id, "id", "rows must be in ascending id order");
        lastId = id;
        // Other kinds of fish are free in their spot order and leave lastSpot untouched, so they
        // do not disturb the sequence. Equal spots pass, since many fish share one.
        if (!IsOrdinaryFish(id)) continue;
        int64_t spot = IntOr(*row, "spot");
        if (spot < lastSpot) report.Add("Fg_fish", id, "spot", "ordinary fish must be in ascending spot order");
        lastSpot = spot;
    }
}

void CheckSimpleRanges(const DataSet& data, Report& report) {
    struct Block {
        std::string_view table;
        int64_t first, last;
        std::string_view what;
    };
    // Both ends of a block are inclusive. Fish, property and friend rows are absent because one
    // range cannot describe their ids; CheckFishOrder and CheckLevelSequences handle them.
    constexpr Block blocks[] = {
        {"Fg_spot", 2001, 2005, "maps are 2001..2005"},
        {"Fg_bait", 3001, 3999, "baits are 3001..3999"},
        {"Fg_item", 1, 6999, "items are below 7000"},
        {"Fg_commodity", 5000, 5999, "commodities are 5xxx"},
        {"Fg_catdec", 7000, kFirstHat - 1, "cat decoration rows are 7000..7149 (hats have no rows)"},
        {"Fg_guide", 9801, 9806, "guides are 9801..9806"},
        {"Fg_const", 1000, 1999, "constants are 1xxx"},
        {"Fg_dialog", 1, INT32_MAX, "ids are positive"},
        {"Fg_task", 1, INT32_MAX, "ids are positive"},
        {"Fg_guide_text", 1, INT32_MAX, "ids are positive"},
    };
    for (const auto& b : blocks)
        for (const Json* row : data.Rows(b.table)) {
            int64_t id = IdOf(*row);
            if (id < b.first || id > b.last) report.Add(b.table, id, "id", std::string(b.what));
        }
}

// Level rows: the next level of a row is the row with the next id, so each sequence starts at its
// first level and has no gap.
void CheckLevelSequences(const DataSet& data, std::string_view table, Report& report) {
    // The inner map sorts by level, so the gap search below works in whatever order the table
    // holds its rows.
    std::map<int64_t, std::map<int64_t, int64_t>> levels;  // owner -> level -> row id
    for (const Json* row : data.Rows(table)) {
        int64_t id = IdOf(*row);
        if (table == "Fg_property") {
            // 40203 splits into kind 2 and level 3.
            int64_t kind = (id - 40000) / 100, level = id % 100;
            if (id < 40100 || kind < 1 || kind > 5) {
                report.Add(table, id, "id", "property rows are 40000 + 100 x kind (1..5) + level");
                continue;
            }
            // As level 99 of kind 5 it would look like the end of a long gap.
            if (id == 40599) continue;  // the state without a tank, upgraded to 40500
            levels[kind][level] = id;
        } else {
            bool merchant = id >= 80100 && id <= 80199;
            // 80105 gives the merchant at level 5, 8023 gives NPC 802 at level 3. Ids that fit
            // neither form are reported and kept out of the sequences.
            int64_t npc = merchant ? kMerchant : id / 10, level = merchant ? id - 80100 : id % 10;
            if (merchant ? level > 10 : (npc < 802 || npc > 899 || level < 1)) {
                report.Add(table, id, "id", "friend rows are NPC (802..899) x 10 + level (1..9), the merchant 80100..80110");
                continue;
            }
            levels[npc][level] = id;
        }
    }
    for (const auto& [owner, rows] : levels) {
        // Property kinds and the merchant start at level 0, other NPCs at level 1.
        int64_t expected = table == "Fg_property" || owner == kMerchant ? 0 : 1;
        for (const auto& [level, id] : rows) {
            // The finding stands on the row after the gap and names only the first missing level:
            // NPC levels 1, 2, 5 give one finding on the row of level 5, saying that level 3 is
            // missing. The count then goes on from 6.
            if (level != expected) report.Add(table, id, "id", "level " + std::to_string(expected) + " of this sequence is missing");
            expected = level + 1;
        }
    }
}

}  // namespace

void CheckIdRanges(const DataSet& data, Report& report) {
    CheckFishOrder(data, report);
    CheckSimpleRanges(data, report);
    CheckLevelSequences(data, "Fg_property", report);
    CheckLevelSequences(data, "Fg_friends", report);
}

void CheckRequiredRows(const DataSet& data, Report& report) {
    // The finding carries the id of the absent row, together with the use that needs it.
    for (const auto& r : RequiredRows())
        if (!data.Has(r.table, r.id)) report.Add(r.table, r.id, "id", "row missing; the code reads it: " + std::string(r.use));
}

}  // namespace game
