/*
 * Answers stock questions from the backpack's ban list and hourly counts; the ban list is checked
 * first, so a banned hourly row has 0 left whatever its count.
 */
#include "screens/widgets/CommodityStock.h"

#include <algorithm>

#include "framework/model/BackPackModel.h"

namespace game {

bool CommodityStock::IsBanned(const BackPackModel& backPack, int commodityId) {
    const auto& ban = backPack.banRefreshItem;
    return std::find(ban.begin(), ban.end(), commodityId) != ban.end();
}

int CommodityStock::Remaining(const BackPackModel& backPack, const Fg_commodity& row) {
    if (!IsHourly(row) || IsBanned(backPack, row.id)) return 0;
    const int* left = backPack.propShopStock.find(row.id);
    // A stored 0 is a real count, hence the test on the pointer and not on the value.
    return left ? *left : row.stock;
}

bool CommodityStock::SoldOut(const BackPackModel& backPack, const Fg_commodity& row) {
    if (IsHourly(row)) return Remaining(backPack, row) <= 0;
    // A row with stock -1 is neither hourly nor one-time, so it is not sold out even when banned.
    return IsOneTime(row) && IsBanned(backPack, row.id);
}

void CommodityStock::Ban(BackPackModel& backPack, int commodityId) {
    if (!IsBanned(backPack, commodityId)) backPack.banRefreshItem.push_back(commodityId);
}

}  // namespace game
