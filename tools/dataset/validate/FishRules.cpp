// Fish, spot and bait rules: every fish is catchable where its row says it lives, limits use
// values the rules know, pools and bait lists agree, and each spot fills its catalogue page.
#include <map>
#include <set>

#include "tools/dataset/validate/CodeReferences.h"
#include "tools/dataset/validate/DataSetRules.h"

namespace game {
namespace {

// The spot completion rate adds 1/36 per caught ordinary fish and 1/108 per goal, so a spot is
// complete with exactly 18 ordinary fish.
constexpr size_t kOrdinaryFishPerSpot = 18;

// Collects the weathers that can really occur on a spot: a pair counts only with two elements and
// a weight above 0, so [[1, 50], [3, 0]] gives {1}. Bad pairs are skipped without a finding
// because CheckSpotRow reports them on the spot row.
std::set<int64_t> SpotWeathers(const Json& spot) {
    std::set<int64_t> weathers;
    for (const auto& pair : IntListsOf(spot, "weather"))
        if (pair.size() == 2 && pair[1] > 0) weathers.insert(pair[0]);
    return weathers;
}

// `spot` may be null; the weathers are then checked for their range alone. The time part can
// return early, so a check added below it would be skipped for fish without time bands.
void CheckLimits(const Json& fish, int64_t id, const Json* spot, Report& report) {
    auto weathers = IntsOf(fish, "weather_limit");
    if (weathers.empty()) report.Add("Fg_fish", id, "weather_limit", "needs at least one element (0 = any weather)");
    // A leading 0 ends the loop below at its first element, so [0, 2, 3] gives one finding and 2
    // and 3 are not looked at. A 0 further back, as in [2, 0], fails the range check instead.
    bool any = !weathers.empty() && weathers[0] == 0;
    for (int64_t w : weathers) {
        if (any && weathers.size() > 1) report.Add("Fg_fish", id, "weather_limit", "0 (any weather) must stand alone");
        if (any) break;
        // The range is tested first, so weather 7 is reported once as out of range and not again
        // as absent from the spot.
        if (w < 1 || w > 6)
            report.Add("Fg_fish", id, "weather_limit", "weather " + std::to_string(w) + " is not 1..6");
        else if (spot && !SpotWeathers(*spot).count(w))
            report.Add("Fg_fish", id, "weather_limit", "its spot never has weather " + std::to_string(w));
    }
    auto times = IntListsOf(fish, "time_limit");
    // Both [] and [[]] stop here, which is what makes times[0] and bands[0] below valid to read.
    if (times.empty() || times[0].empty()) {
        report.Add("Fg_fish", id, "time_limit", "needs a first list with at least one element (0 = any time)");
        return;
    }
    // Only the first list is checked; further lists pass without a look.
    const auto& bands = times[0];
    if (bands[0] == 0 && bands.size() > 1) report.Add("Fg_fish", id, "time_limit", "0 (any time) must stand alone");
    // After a leading 0 the other bands are not range checked, so [0, 9] gives just the finding
    // above, while [1, 5] gives one for band 5.
    if (bands[0] != 0)
        for (int64_t b : bands)
            if (b < 1 || b > 4) report.Add("Fg_fish", id, "time_limit", "time band " + std::to_string(b) + " is not 1..4");
}

// Follows the links from a fish to its baits, its spot and, for task items, its owner NPC. `homes`
// maps NPC to spot as NpcHomeSpots builds it. CheckPool checks the opposite direction, from a pool
// entry to its fish row, so a change to what a pool may hold touches both.
void CheckFishRow(const DataSet& data, const Json& fish, const std::map<int64_t, int64_t>& homes, Report& report) {
    int64_t id = IdOf(fish);
    int64_t rare = IntOr(fish, "rare");
    if (rare < 1 || rare > 6) report.Add("Fg_fish", id, "rare", "rarity must be 1..6");
    if (IntOr(fish, "level") < 1) report.Add("Fg_fish", id, "level", "must be at least 1");
    // The size is tested first because the later terms index the list. Equal bounds pass: [2, 2]
    // is valid, [0, 5] and [5, 2] are not.
    auto weight = NumbersOf(fish, "weight");
    if (weight.size() != 2 || weight[0] <= 0 || weight[1] < weight[0])
        report.Add("Fg_fish", id, "weight", "must be [lightest, heaviest] with 0 < lightest <= heaviest");
    for (const char* member : {"difficulty", "weight_difficulty", "max_distance", "price"})
        if (IntOr(fish, member) < 0) report.Add("Fg_fish", id, member, "must not be negative");
    // Trash may have price 0, but the loop above still refuses a negative price for it. Other fish
    // with price -1 get both findings.
    if (!IsTrash(id) && IntOr(fish, "price") <= 0) report.Add("Fg_fish", id, "price", "must be above 0");
    // A row without tank_size, or with one that is not a number, gets no finding here.
    if (auto size = fish.find("tank_size"); size != fish.end() && size->is_number() && size->get<double>() <= 0)
        report.Add("Fg_fish", id, "tank_size", "must be above 0");
    for (const char* member : {"tank_cluster", "hidden"})
        if (int64_t v = IntOr(fish, member); v != 0 && v != 1) report.Add("Fg_fish", id, member, "must be 0 or 1");
    for (int64_t bait : IntsOf(fish, "bait"))
        if (!data.Has("Fg_bait", bait)) report.Add("Fg_fish", id, "bait", "bait " + std::to_string(bait) + " has no Fg_bait row");
    int64_t spotId = IntOr(fish, "spot");
    // Null is reported once here; the steps below take it as "nothing to compare with" instead of
    // reporting it again.
    const Json* spot = data.Find("Fg_spot", spotId);
    if (!spot) report.Add("Fg_fish", id, "spot", "map " + std::to_string(spotId) + " has no Fg_spot row");
    CheckLimits(fish, id, spot, report);
    if (IsTaskItem(id)) {
        if (IntOr(fish, "hidden") != 1)
            report.Add("Fg_fish", id, "hidden", "task items must be hidden (else they count as treasures)");
        // The owner comes from the item's id and its home from the spots' friend members, so
        // moving an NPC to another spot means moving its task items too.
        auto home = homes.find(TaskItemOwner(id));
        if (home == homes.end())
            report.Add("Fg_fish", id, "id", "its owner NPC " + std::to_string(TaskItemOwner(id)) + " lives on no spot");
        else if (home->second != spotId)
            report.Add("Fg_fish", id, "spot", "must be the spot of its owner NPC " + std::to_string(TaskItemOwner(id)));
    }
    // Without a spot row there is no pool to search, and trash must not stand in a pool at all.
    if (!spot || IsTrash(id)) return;
    const char* pool = IsTaskItem(id) ? "task_item" : "spot_fishable";
    bool listed = false;
    // An empty entry is skipped before its first element is read. The weight does not matter here:
    // [id, 0] counts as listed, and CheckPool reports the weight.
    for (const auto& pair : IntListsOf(*spot, pool)) listed |= !pair.empty() && pair[0] == id;
    if (!listed) report.Add("Fg_fish", id, "spot", "not in the " + std::string(pool) + " of its spot, so never caught");
}

// Spots list their usable baits and baits their spots: every id of `member` names a row of
// `other` whose `backMember` lists this row again.
void CheckListedBack(const DataSet& data, std::string_view table, const Json& row, std::string_view member,
                     std::string_view other, std::string_view backMember, Report& report) {
    int64_t id = IdOf(row);
    // One call covers one direction, so spots and baits each need their own. If spot 2001 lists
    // bait 3002 but the bait does not list 2001, the finding lands on the spot row, which is the
    // side that still holds the link.
    for (int64_t ref : IntsOf(row, member)) {
        const Json* target = data.Find(other, ref);
        if (!target)
            report.Add(table, id, member, std::to_string(ref) + " has no " + std::string(other) + " row");
        else if (!Contains(IntsOf(*target, backMember), id))
            report.Add(table, id, member, std::string(other) + " row " + std::to_string(ref) + " does not list " +
                       std::to_string(id) + " in its " + std::string(backMember));
    }
}

// `taskItems` says which kind of id the pool named by `member` takes, so the two arguments must be
// changed together.
void CheckPool(const DataSet& data, const Json& spot, const char* member, bool taskItems, Report& report) {
    int64_t spotId = IdOf(spot);
    std::set<int64_t> seen;
    for (const auto& pair : IntListsOf(spot, member)) {
        // Leaving the entry here keeps pair[0] from being read in an empty pair. Such an entry
        // also stays out of `seen`, so it never makes a later one a duplicate.
        if (pair.size() != 2 || pair[1] <= 0) {
            report.Add("Fg_spot", spotId, member, "entries must be [fish id, weight above 0]");
            continue;
        }
        std::string fish = "fish " + std::to_string(pair[0]);
        const Json* row = data.Find("Fg_fish", pair[0]);
        // A repeated id still goes through the checks below: an id listed twice that has no row
        // gives three findings, two for the row and one for the repeat.
        if (!seen.insert(pair[0]).second) report.Add("Fg_spot", spotId, member, fish + " is listed twice");
        // The row must be known to exist before its spot is read in the last branch. Trash is
        // refused in both pools, while miracle fish and treasures may stand in the fish pool.
        if (!row)
            report.Add("Fg_spot", spotId, member, fish + " has no Fg_fish row");
        else if (IsTaskItem(pair[0]) != taskItems || IsTrash(pair[0]))
            report.Add("Fg_spot", spotId, member, fish + (taskItems ? " is not a task item" : " may not be in the fish pool"));
        else if (IntOr(*row, "spot") != spotId)
            report.Add("Fg_spot", spotId, member, fish + " lives on another spot by its row");
    }
}

void CheckSpotRow(const DataSet& data, const Json& spot, Report& report) {
    int64_t id = IdOf(spot);
    CheckPool(data, spot, "spot_fishable", false, report);
    CheckPool(data, spot, "task_item", true, report);
    if (IntListsOf(spot, "spot_fishable").empty()) report.Add("Fg_spot", id, "spot_fishable", "the pool is empty");
    size_t ordinary = 0;
    // Counts by the `spot` member of the fish rows, not by the pool, so a fish missing from the
    // pool still counts. Each comparison adds 0 or 1, and both 17 and 19 are reported.
    for (const Json* fish : data.Rows("Fg_fish")) ordinary += IsOrdinaryFish(IdOf(*fish)) && IntOr(*fish, "spot") == id;
    if (ordinary != kOrdinaryFishPerSpot)
        report.Add("Fg_spot", id, "spot_fishable", "has " + std::to_string(ordinary) +
                   " ordinary fish; its catalogue page and completion rate need exactly 18");
    auto weather = IntListsOf(spot, "weather");
    // An empty list needs its own finding, since the loop below would pass it silently.
    if (weather.empty()) report.Add("Fg_spot", id, "weather", "needs at least one [weather, weight] pair");
    for (const auto& pair : weather)
        if (pair.size() != 2 || pair[0] < 1 || pair[0] > 6 || pair[1] <= 0)
            report.Add("Fg_spot", id, "weather", "entries must be [weather 1..6, weight above 0]");
    if (IntOr(spot, "difficulty") < 0) report.Add("Fg_spot", id, "difficulty", "must not be negative");
    auto baits = IntsOf(spot, "bait_usable");
    if (!Contains(baits, kFreeBait)) report.Add("Fg_spot", id, "bait_usable", "must list the free bait 3001 (the fallback bait)");
    CheckListedBack(data, "Fg_spot", spot, "bait_usable", "Fg_bait", "spot_usable", report);
    // Both members hold friend row ids, built as NPC x 10 + level: 8021 is NPC 802 at level 1.
    // Hence row % 10 must be 1 and row / 10 gives the NPC. A 0 fails the modulo test, so both
    // friends are required.
    int64_t first = IntOr(spot, "initial_friend"), second = IntOr(spot, "secondary_friend");
    for (auto [member, row] : {std::pair{"initial_friend", first}, std::pair{"secondary_friend", second}}) {
        if (row % 10 != 1 || !data.Has("Fg_friends", row))
            report.Add("Fg_spot", id, member, "must name the level-1 Fg_friends row of an NPC");
        else if (row / 10 == kMerchant)
            report.Add("Fg_spot", id, member, "the merchant does not visit spots");
    }
    // Compares NPCs and not rows, so 8021 and 8022 would count as the same friend.
    if (first / 10 == second / 10) report.Add("Fg_spot", id, "secondary_friend", "must be another NPC than the first friend");
}

void CheckBaitRow(const DataSet& data, const Json& bait, Report& report) {
    int64_t id = IdOf(bait);
    CheckListedBack(data, "Fg_bait", bait, "spot_usable", "Fg_spot", "bait_usable", report);
    // CheckListedBack has nothing to walk through in an empty list, so this case is tested apart.
    if (IntsOf(bait, "spot_usable").empty()) report.Add("Fg_bait", id, "spot_usable", "the bait is usable nowhere");
    // Only the existence of the fish is checked; this list and the `bait` list of the fish need
    // not agree.
    for (int64_t f : IntsOf(bait, "bait_fishable"))
        if (!data.Has("Fg_fish", f)) report.Add("Fg_bait", id, "bait_fishable", "fish " + std::to_string(f) + " has no Fg_fish row");
}

}  // namespace

// Dividing by 10 drops the level digit: initial_friend 8021 on spot 2001 gives 802 -> 2001. A
// member of 0 is left out. If two spots name the same NPC, the later one in table order wins. The
// friend and language rules use this map as well.
std::map<int64_t, int64_t> NpcHomeSpots(const DataSet& data) {
    std::map<int64_t, int64_t> homes;
    for (const Json* spot : data.Rows("Fg_spot"))
        for (const char* member : {"initial_friend", "secondary_friend"})
            if (int64_t friendRow = IntOr(*spot, member)) homes[friendRow / 10] = IdOf(*spot);
    return homes;
}

void CheckFishAndSpots(const DataSet& data, Report& report) {
    // Built from spot rows that are not checked yet, so one wrong friend on a spot can also bring
    // findings on the task items of that NPC.
    auto homes = NpcHomeSpots(data);
    for (const Json* fish : data.Rows("Fg_fish")) CheckFishRow(data, *fish, homes, report);
    for (const Json* spot : data.Rows("Fg_spot")) CheckSpotRow(data, *spot, report);
    for (const Json* bait : data.Rows("Fg_bait")) CheckBaitRow(data, *bait, report);
}

}  // namespace game
