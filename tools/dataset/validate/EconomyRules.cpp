// Economy rules: items do what their function needs, shop goods sell things that exist, the
// hourly decoration offer can always be drawn, upgrade rows carry their effects, and the tuning
// constants are usable.
#include <map>

#include "tools/dataset/validate/CodeReferences.h"
#include "tools/dataset/validate/DataSetRules.h"

namespace game {
namespace {

// A missing or mistyped flag reads as 0 and passes here; the layout check reports such members.
void CheckFlag(const Json& row, std::string_view table, std::string_view member, Report& report) {
    if (int64_t v = IntOr(row, member); v != 0 && v != 1) report.Add(table, IdOf(row), member, "must be 0 or 1");
}

void CheckItemRow(const DataSet& data, const Json& item, Report& report) {
    int64_t id = IdOf(item);
    for (const char* flag : {"enter_backpack", "use_pattern", "consumable", "stackable"}) CheckFlag(item, "Fg_item", flag, report);
    if (IntOr(item, "consumable") == 1 && (IntOr(item, "enter_backpack") != 1 || IntOr(item, "use_pattern") != 1))
        report.Add("Fg_item", id, "consumable",
                   "a consumable must enter the backpack with use_pattern 1, else gaining it is refused as not held");
    auto params = IntsOf(item, "parameter");
    if (params.empty()) {
        report.Add("Fg_item", id, "parameter", "needs at least one element (read without a test)");
        // Puts in a 0 so that params[0] below can be read. A function that needs a parameter may
        // then add a second finding, as 2 does because 0 is no capacity step.
        params.push_back(0);
    }
    int64_t p = params[0];
    switch (IntOr(item, "function")) {
        case 0: case 5: case 7: break;
        case 1:
            if (!data.Has("Fg_spot", p) || p == 2001) report.Add("Fg_item", id, "parameter", "must name a map 2002..2005 to unlock");
            break;
        case 2:
            // The sign is tested apart because 0 and -10 also leave no remainder; 20 passes and 25
            // fails.
            if (p <= 0 || p % 10 != 0)
                report.Add("Fg_item", id, "parameter", "capacity steps must be multiples of 10 (saved capacities are rounded up to 10)");
            break;
        case 3:
            if (p != 1 && !data.Has("Fg_spot", p)) report.Add("Fg_item", id, "parameter", "must be a map id, or 1 for miracle fish");
            break;
        case 4:
            if (!data.Has("Fg_spot", p)) report.Add("Fg_item", id, "parameter", "must name the map that gets the chum");
            break;
        case 6:
            // 6507 gives 65 and entry 7; 6500 gives entry 0 and is refused.
            if (id / 100 != 65 || id % 100 == 0) report.Add("Fg_item", id, "function", "camp decorations are items 6501..6599 (entry id % 100)");
            break;
        case 9:
            if (p <= 0) report.Add("Fg_item", id, "parameter", "must be the seconds taken off the auto-sell interval");
            break;
        default: report.Add("Fg_item", id, "function", "unknown function (0..7 or 9)");
    }
    for (int64_t r : IntsOf(item, "replace_item"))
        if (r == id || !data.Has("Fg_item", r)) report.Add("Fg_item", id, "replace_item", "item " + std::to_string(r) + " is not another Fg_item row");
}

// Items whose effect the code looks up among the held items (`propHold`): they must stay held.
constexpr int64_t kHeldItems[] = {6008, 6010, 6013, 6014, 6021, 6022, 6023, 6024, 6025, 6026, 6028, 6030};
// Items whose part of the HUD shows as soon as they are gained (event `OnUnlockUI`).
constexpr int64_t kHudItems[] = {6008, 6021};

// Absent rows are passed over here, since RequiredRows() lists every id in both arrays.
void CheckItemsTheRulesRead(const DataSet& data, Report& report) {
    for (int64_t id : kHeldItems) {
        const Json* item = data.Find("Fg_item", id);
        // An item wrong in both members gets one finding, which names enter_backpack.
        if (item && (IntOr(*item, "enter_backpack") != 1 || IntOr(*item, "consumable") != 0))
            report.Add("Fg_item", id, IntOr(*item, "enter_backpack") != 1 ? "enter_backpack" : "consumable",
                       "the rules look for this item among the held items: it must enter the backpack and never be used up");
    }
    for (int64_t id : kHudItems) {
        const Json* item = data.Find("Fg_item", id);
        if (item && (IntOr(*item, "function") != 5 || IntOr(*item, "use_pattern") != 0))
            report.Add("Fg_item", id, "function", "must unlock its part of the HUD when gained (function 5, use_pattern 0)");
    }
}

// Types 1 to 4 pick where the id is looked up. The caller has already sorted out other types, so
// false means that the id is wrong.
bool Sells(const DataSet& data, int64_t type, int64_t itemId) {
    switch (type) {
        case 1: return data.Has("Fg_bait", itemId);
        case 2: return data.Has("Fg_item", itemId);
        case 3: return data.Has("Fg_catdec", itemId) || (itemId >= kFirstHat && itemId <= kLastHat);
        // IsTankDecoration() accepts 1, the starter light, which exists but must not be sold.
        case 4: return itemId != 1 && IsTankDecoration(data, itemId);
    }
    return false;
}

// Absent members read as 0, which is judged differently per member: a price of 0 is reported,
// while a stock of 0 means a one-time good and a condition of 0 means merchant level 0.
void CheckCommodityRow(const DataSet& data, const Json& good, Report& report) {
    int64_t id = IdOf(good), type = IntOr(good, "type"), itemId = IntOr(good, "item_id");
    if (type < 1 || type > 4)
        report.Add("Fg_commodity", id, "type", "must be 1 bait, 2 item, 3 cat decoration or 4 tank decoration");
    else if (!Sells(data, type, itemId))
        report.Add("Fg_commodity", id, "item_id", std::to_string(itemId) + " is nothing of type " + std::to_string(type));
    if (IntOr(good, "price") <= 0) report.Add("Fg_commodity", id, "price", "must be above 0");
    int64_t stock = IntOr(good, "stock");
    if (stock < -1) report.Add("Fg_commodity", id, "stock", "must be -1 (unlimited), 0 (one-time) or a stock per hour");
    if (type == 3 && stock != 0) report.Add("Fg_commodity", id, "stock", "a cat decoration is owned once: sell it as a one-time good");
    if (int64_t c = IntOr(good, "condition"); c < 0 || c > 10) report.Add("Fg_commodity", id, "condition", "merchant levels are 0..10");
    CheckFlag(good, "Fg_commodity", "discount", report);
    CheckFlag(good, "Fg_commodity", "isdiamodshop", report);
    if (IntOr(good, "isdiamodshop") == 1 && IntOr(good, "diamondprice") <= 0)
        report.Add("Fg_commodity", id, "diamondprice", "a good of the diamond store needs a diamond price");
    for (int64_t pre : IntsOf(good, "prerequisite")) {
        const Json* other = data.Find("Fg_commodity", pre);
        if (!other || IntOr(*other, "stock") != 0)
            report.Add("Fg_commodity", id, "prerequisite", std::to_string(pre) + " is not a one-time good (only those are banned when bought)");
    }
    if (id == 5033 && (type != 2 || itemId != 6030))
        report.Add("Fg_commodity", id, "item_id", "5033 must sell the auto-purchase switch 6030 (buying it switches auto-purchase off)");
}

// The hourly decoration offer draws (level + 1) / 2 + 3 candidates; from level 1 only one of
// the first fourteen candidates counts.
void CheckDecorationOffer(const DataSet& data, Report& report) {
    for (int64_t level = 0; level <= 10; ++level) {
        int64_t candidates = 0;
        // Each comparison result adds 0 or 1. A stock of at least 1 leaves out one-time goods (0)
        // and unlimited ones (-1).
        for (const Json* good : data.Rows("Fg_commodity"))
            candidates += IntOr(*good, "type") == 4 && IntOr(*good, "stock") >= 1 && IntOr(*good, "condition") <= level;
        // Of the first fourteen candidates one counts, so the other offer - 1 must come after
        // them: 14 + offer - 1 is offer + 13. Level 0 offers 3 and needs 3, level 1 offers 4 and
        // needs 17, level 10 offers 8 and needs 21.
        int64_t offer = (level + 1) / 2 + 3, needed = level == 0 ? offer : offer + 13;
        if (candidates < needed)
            report.Add("Fg_commodity", "-", "condition",
                       "merchant level " + std::to_string(level) + " offers " + std::to_string(offer) +
                       " decorations and needs " + std::to_string(needed) + " stocked tank decorations, has " +
                       std::to_string(candidates));
    }
}

void CheckProperties(const DataSet& data, Report& report) {
    constexpr size_t attached[] = {0, 4, 2, 0, 2, 1};  // by kind: distance 4, strength 2, size 2, tank 1
    std::map<int64_t, const Json*> previous;             // kind -> row of the level before
    for (const Json* row : data.Rows("Fg_property")) {
        // The hundreds digit is the kind: 40109 gives 401 and then 1, 40503 gives 5.
        int64_t id = IdOf(*row), kind = (id / 100) % 10;
        // Also keeps kind inside the bounds of attached, which has indexes 0 to 5.
        if (kind < 1 || kind > 5) continue;
        if (IntsOf(*row, "attached_value").size() < attached[kind])
            report.Add("Fg_property", id, "attached_value", "needs " + std::to_string(attached[kind]) + " values for this kind");
        if (IntOr(*row, "value") < 0) report.Add("Fg_property", id, "value", "must not be negative");
        // A row is the top of its kind when the next id has no row, and then needs no cost. 40599
        // stands before 40500, so its next row is not 40600.
        bool top = !data.Has("Fg_property", id == 40599 ? 40500 : id + 1);
        if (!top && IntOr(*row, "cost") <= 0) report.Add("Fg_property", id, "cost", "an upgrade must cost gold");
        // 40599 has a high id but comes before the first tank level, so it takes no part in the
        // comparison of values.
        if (id == 40599) continue;
        // Compares with the row of this kind that came before in file order; equal values pass. A
        // low row still becomes the next base, so of 5, 3, 4 only the 3 is reported.
        if (auto prev = previous.find(kind); prev != previous.end() && IntOr(*row, "value") < IntOr(*prev->second, "value"))
            report.Add("Fg_property", id, "value", "an upgrade must not lower the value");
        previous[kind] = row;
    }
    // With 40500 gone the loop takes 40599 for a top row and skips its cost, so the gap is
    // reported here.
    if (data.Has("Fg_property", 40599) && !data.Has("Fg_property", 40500))
        report.Add("Fg_property", 40599, "id", "the tank unlock leads to 40500, which is missing");
}

void CheckConsts(const DataSet& data, Report& report) {
    // Empty for a missing row or a value of the wrong type, so the tests of that constant are
    // skipped; a fallback of 0 would be reported as a bad 1003 or 1006.
    auto value = [&](int64_t id) -> std::optional<int64_t> {
        const Json* row = data.Find("Fg_const", id);
        return row ? IntOf(*row, "value") : std::nullopt;
    };
    auto minWait = value(1001), waitBound = value(1002), loss = value(1003), glitter = value(1004), basket = value(1006);
    if (minWait && *minWait < 0) report.Add("Fg_const", 1001, "value", "the shortest bite wait must not be negative");
    if (minWait && waitBound && *waitBound <= *minWait) report.Add("Fg_const", 1002, "value", "the wait bound must lie above 1001");
    if (loss && *loss <= 0) report.Add("Fg_const", 1003, "value", "the distance loss must be above 0");
    if (glitter && *glitter < 0) report.Add("Fg_const", 1004, "value", "the glitter factor must not be negative");
    if (basket && (*basket <= 0 || *basket % 10 != 0))
        report.Add("Fg_const", 1006, "value", "the starting basket capacity must be a positive multiple of 10");
}

}  // namespace

// No step uses another's result, so their order only sets the order of the findings.
// CheckItemRow() and CheckCommodityRow() judge one row at a time, while the others look at whole
// tables or fixed ids.
void CheckEconomy(const DataSet& data, Report& report) {
    for (const Json* item : data.Rows("Fg_item")) CheckItemRow(data, *item, report);
    CheckItemsTheRulesRead(data, report);
    for (const Json* good : data.Rows("Fg_commodity")) CheckCommodityRow(data, *good, report);
    CheckDecorationOffer(data, report);
    CheckProperties(data, report);
    CheckConsts(data, report);
}

}  // namespace game
