// The ids and language keys that the game's code reads by number or by name, so the shipped
// configuration data must provide them.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace game {

class DataSet;

struct RequiredRow {
    std::string_view table;
    int64_t id;
    std::string_view use;  // what reads it
};

struct IdRange {
    int64_t first;
    int64_t last;
};

// Rows the code fetches by a fixed id.
std::span<const RequiredRow> RequiredRows();

// The fixed language keys the code reads (`kTextKeys`, the list every TextKey() is checked against).
std::span<const std::string_view> CodeLanguageKeys();

// Tank decorations that exist without a table: the starter light 1 and the id blocks the debug
// panel grants (walls 7201.., lights 7301.., frames 7401.., ornaments 7501.., sands 7801..).
std::span<const IdRange> TankDecorationRanges();
// A tank decoration id: one of the ranges above, or a treasure row (17001..17999) of the fish table.
bool IsTankDecoration(const DataSet& data, int64_t id);

// Hats are not rows of the cat decoration table; the tool box offers these ten ids.
constexpr int64_t kFirstHat = 7150;
constexpr int64_t kLastHat = 7159;

// Id blocks of the fish table.
constexpr bool IsOrdinaryFish(int64_t id) { return id >= 1 && id <= 12999; }
constexpr bool IsMiracleFish(int64_t id) { return id >= 13001 && id <= 13999; }
constexpr bool IsTreasure(int64_t id) { return id >= 17001 && id <= 17999; }
constexpr bool IsTaskItem(int64_t id) { return id >= 18000 && id <= 18099; }
constexpr bool IsTrash(int64_t id) { return (id >= 19901 && id <= 19904) || id == 19990; }
// The NPC that owns a task item (the fish pool and the basket repair agree for 18000..18099).
constexpr int64_t TaskItemOwner(int64_t id) { return id % 100 + 801; }

constexpr int64_t kFreeBait = 3001;
constexpr int64_t kMerchant = 801;

}  // namespace game
