// The stock of a commodity row of the merchant shop, the buy popup and the
// diamond store: unlimited (stock below 0), one-time (stock 0: gone once its id
// is on the ban list) or hourly (stock n > 0: what is left this hour, from the
// hour's counts, a full hour's stock when the row has no count yet, none while
// it is on the ban list).
#pragma once
#include "framework/config/Fg_commodity.h"

namespace game {

class BackPackModel;

class CommodityStock {
public:
    static bool IsHourly(const Fg_commodity& row) { return row.stock > 0; }
    static bool IsOneTime(const Fg_commodity& row) { return row.stock == 0; }
    static bool IsBanned(const BackPackModel& backPack, int commodityId);
    // The units left this hour of an hourly row (0 for other rows).
    static int Remaining(const BackPackModel& backPack, const Fg_commodity& row);
    // An hourly row with nothing left, or a one-time row on the ban list.
    static bool SoldOut(const BackPackModel& backPack, const Fg_commodity& row);
    static bool Pressable(const BackPackModel& backPack, const Fg_commodity& row) { return !SoldOut(backPack, row); }
    // Puts the id on the ban list once.
    static void Ban(BackPackModel& backPack, int commodityId);
};

}  // namespace game
