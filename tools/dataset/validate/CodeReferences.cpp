/*
 * Holds the fixed ids that the data checks compare the tables with, as constant lists handed out
 * through spans. The lists are plain data and need no DataSet; only the tank decoration test looks
 * into one, because treasures count as decorations only when the fish table has them. The two
 * lists defined here have static storage, so spans over them stay valid for the whole run.
 */
#include "tools/dataset/validate/CodeReferences.h"

#include "framework/config/TextKeys.h"
#include "tools/dataset/validate/DataSet.h"

namespace game {
namespace {

// An id that code starts to fetch by number belongs here, with its table name written without
// ".json"; the last text says what depends on the row. Some entries belong together: trash 19903
// goes with decoration 7036, so both are listed.
constexpr RequiredRow kRows[] = {
    {"Fg_const", 1001, "shortest bite wait"},
    {"Fg_const", 1002, "bound of the bite wait"},
    {"Fg_const", 1003, "pool loss per missing unit of casting distance"},
    {"Fg_const", 1004, "glitter factor"},
    {"Fg_const", 1005, "the constant block 1001..1006"},
    {"Fg_const", 1006, "starting basket capacity"},
    {"Fg_spot", 2001, "the starting map"},
    {"Fg_spot", 2002, "a fishing map"},
    {"Fg_spot", 2003, "a fishing map"},
    {"Fg_spot", 2004, "a fishing map"},
    {"Fg_spot", 2005, "a fishing map"},
    {"Fg_bait", 3001, "the free bait"},
    {"Fg_bait", 3002, "the starter bait and the reward-bait offer"},
    {"Fg_bait", 3003, "the reward-bait offer"},
    {"Fg_bait", 3004, "the reward-bait offer"},
    {"Fg_bait", 3008, "the bait that keeps four fifths of the pool weight"},
    {"Fg_item", 6008, "the HUD clock and the gift repair of NPC 802"},
    {"Fg_item", 6010, "the HUD clock with the weather forecast"},
    {"Fg_item", 6013, "more fish in the mini-game"},
    {"Fg_item", 6014, "a second fish per catch"},
    {"Fg_item", 6021, "the fish forecast on the HUD"},
    {"Fg_item", 6022, "one more fish per catch"},
    {"Fg_item", 6023, "one miss allowed in the mini-game"},
    {"Fg_item", 6024, "the new-fish boost"},
    {"Fg_item", 6025, "a stored mini-game"},
    {"Fg_item", 6026, "the new-fish boost"},
    {"Fg_item", 6028, "the auto-sell switch"},
    {"Fg_item", 6030, "the auto-purchase switch"},
    {"Fg_commodity", 5033, "the good that sells the auto-purchase switch"},
    {"Fg_fish", 19901, "trash"},
    {"Fg_fish", 19902, "trash"},
    {"Fg_fish", 19903, "trash that unlocks cat decoration 7036"},
    {"Fg_fish", 19904, "trash"},
    {"Fg_fish", 19990, "the rare trash"},
    {"Fg_catdec", 7000, "the empty basket"},
    {"Fg_catdec", 7036, "the decoration of trash 19903"},
    {"Fg_catdec", 7037, "the merchant's treasure reward"},
    {"Fg_property", 40100, "new game distance level"},
    {"Fg_property", 40109, "distance cap of old saves"},
    {"Fg_property", 40200, "new game strength level"},
    {"Fg_property", 40209, "strength cap of old saves"},
    {"Fg_property", 40300, "new game attraction level"},
    {"Fg_property", 40400, "new game size level"},
    {"Fg_property", 40409, "size cap of old saves"},
    {"Fg_property", 40599, "no income tank yet"},
    {"Fg_property", 40500, "the first tank level"},
    {"Fg_property", 40503, "tank level of old saves"},
    {"Fg_friends", 80100, "merchant level 0"},
    {"Fg_friends", 80101, "merchant level 1"},
    {"Fg_friends", 80102, "merchant level 2"},
    {"Fg_friends", 80103, "merchant level 3"},
    {"Fg_friends", 80104, "merchant level 4"},
    {"Fg_friends", 80105, "merchant level 5"},
    {"Fg_friends", 80106, "merchant level 6"},
    {"Fg_friends", 80107, "merchant level 7"},
    {"Fg_friends", 80108, "merchant level 8"},
    {"Fg_friends", 80109, "merchant level 9"},
    {"Fg_friends", 80110, "merchant level 10"},
    {"Fg_dialog", 8010082, "the merchant's spot reward dialog"},
    {"Fg_dialog", 8010083, "the merchant's treasure reward dialog"},
    {"Fg_dialog", 8010090, "the merchant's dialog that does not chatter"},
    {"Fg_guide", 9801, "tutorial after the opening animation"},
    {"Fg_guide", 9802, "tutorial of the camp"},
    {"Fg_guide", 9803, "tutorial of the mini-game offer"},
    {"Fg_guide", 9804, "tutorial of the tank popup"},
    {"Fg_guide", 9805, "tutorial of the mini-game"},
    {"Fg_guide", 9806, "tutorial of the tank page"},
};

// Both ends belong to the block, so {1, 1} is the single id 1 and {7201, 7209} holds nine ids. The
// gaps matter: 7210 is in no block.
constexpr IdRange kTankDecorations[] = {
    {1, 1}, {7201, 7209}, {7301, 7311}, {7401, 7405}, {7501, 7560}, {7801, 7808},
};

}  // namespace

std::span<const RequiredRow> RequiredRows() { return kRows; }
// A view of the shared list, not a copy, so a key added to kTextKeys appears here without a
// change.
std::span<const std::string_view> CodeLanguageKeys() { return kTextKeys; }
std::span<const IdRange> TankDecorationRanges() { return kTankDecorations; }

// The blocks are tried first and need no table, so 7205 is accepted even with an empty data set.
// An id outside them, such as 17005, passes only as a treasure with a fish row.
bool IsTankDecoration(const DataSet& data, int64_t id) {
    for (const auto& r : kTankDecorations)
        if (id >= r.first && id <= r.last) return true;
    // The range test alone would accept 17999 without a row, and the row test alone would accept
    // ordinary fish.
    return IsTreasure(id) && data.Has("Fg_fish", id);
}

}  // namespace game
