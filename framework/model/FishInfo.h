// One caught fish, treasure, task item or trash, as the basket and the tanks
// hold it.
//
// Saved members, in file order: fishCfgId, weight, fishVersion, getTime, isTrash,
// isNew, lastEatTime, fishCfg() (the whole fish row; reading one stores its id
// through SetFishCfg), price(), tankIncome() (computed), isLocked (a plain
// property kept as a field), isTaskItem(), isDecorItem() (computed). Computed
// members are written and never read back.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/config/Enums.h"
#include "framework/config/Fg_fish.h"

namespace game {

struct FishInfo {
    // An empty entry (reading a file).
    FishInfo() = default;
    // A caught fish: caught now (trusted time), new, not locked.
    FishInfo(const Fg_fish& _fishCfg, float _weight, FishVersion _fishVersion);
    // An entry by id (the trash of a failed lift): caught now, normal, not new.
    FishInfo(bool _isTrash, int fishId);

    int fishCfgId = 0;
    float weight = 0;
    FishVersion fishVersion = FishVersion::Normal;
    int64_t getTime = 0;  // ms since 1970
    bool isTrash = false;
    bool isLocked = false;  // never sold automatically
    bool isNew = false;     // the basket's "New" mark
    int64_t lastEatTime = 0;

    // The fish row of fishCfgId, looked up on every call (null without a row).
    std::shared_ptr<const Fg_fish> fishCfg() const;
    // Stores the row's id into fishCfgId (a null row stores nothing).
    void SetFishCfg(const Fg_fish* row);

    // Sale price: the row's price for trash, else the graded price (0 without a row).
    int price() const;
    // Coins per hour in the income tank: price / 3 rounded half to even.
    int tankIncome() const;
    bool isTaskItem() const;   // id 18000..18999
    bool isDecorItem() const;  // id 17000..17999, a treasure
};

using FishInfoPtr = std::shared_ptr<FishInfo>;
using FishList = std::vector<FishInfoPtr>;

}  // namespace game
