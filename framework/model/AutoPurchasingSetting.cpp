/*
 * Automatic shop buying runs through one shared routine, BuyRows, which the bait run and the
 * decoration run call with their own rows, holding limit and two callbacks: one reads the held
 * count, the other hands over the goods. BuyRows works from the gold at the start of the run and
 * only sums up the cost, so the caller must charge the returned total. The three setters store a
 * switch and may start a run at once, while CheckIfAutoPurchase starts the runs for the switches
 * that are on.
 */
#include "framework/model/AutoPurchasingSetting.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "framework/core/EventManager.h"
#include "framework/model/Model.h"
#include "framework/model/ModelConfig.h"

namespace game::Framework {
namespace {
constexpr int kBaitType = 1;
constexpr int kMostBaitHeld = 1000;
constexpr int kMostDecorHeld = 20;

using Row = std::shared_ptr<const Fg_commodity>;

// One buying run: each row buys with the gold left after the rows before it, at
// most the hour's stock left and at most `mostHeld` held. Returns the gold spent.
int64_t BuyRows(const std::vector<Row>& rows, int mostHeld, const std::function<int(const Fg_commodity&)>& held,
                const std::function<void(const Fg_commodity&, int)>& deliver) {
    BackPackModel& backPack = Main::model()->backPackModel;
    // Read once, because the purse is not charged until the run ends; `gold - sum` below stands
    // for what is really left.
    const int64_t gold = backPack.goldCoin();
    int64_t sum = 0;
    for (const Row& row : rows) {
        if (!row) continue;
        const int have = held(*row);
        if (have > mostHeld) continue;
        const int* stock = backPack.propShopStock.find(row->id);
        // A commodity without an entry has not been bought since the last refill, which empties
        // the map, so its full row stock counts.
        const int64_t left = stock ? *stock : row->stock;
        const int64_t unspent = gold - sum;
        // A price of 0 or less gives 0 here, which avoids dividing by zero and means such a row is
        // never bought.
        const int64_t affordable = row->price > 0 && unspent > 0 ? unspent / row->price : 0;
        int64_t n = std::min(left, affordable);
        // Tops up to the limit: with 990 held, a limit of 1000 and n = 30, only 10 are bought.
        if (have + n > mostHeld) n = mostHeld - have;
        if (n < 1) continue;
        backPack.propShopStock.set(row->id, static_cast<int>(left - n));
        deliver(*row, static_cast<int>(n));
        sum += n * row->price;
    }
    return sum;
}

int HeldIn(const engine::OrderedMap<int, int>& hold, int id) {
    const int* count = hold.find(id);
    return count ? *count : 0;
}
}  // namespace

void AutoPurchasingSetting::SetAutoPurchase(bool on) {
    isOn = on;
    if (on) CheckIfAutoPurchase();
}

void AutoPurchasingSetting::SetAutoPurchaseBait(bool on) {
    autoPurchaseBait = on;
    if (on && isOn) AutoPurchaseBait();
}

void AutoPurchasingSetting::SetAutoPurchaseDecor(bool on) {
    autoPurchaseDecor = on;
    if (on && isOn) AutoPurchaseDecor();
}

void AutoPurchasingSetting::CheckIfAutoPurchase() {
    if (!isOn) return;
    // Bait goes first and is charged before the decoration run reads the purse, so decorations get
    // only the gold bait leaves.
    if (autoPurchaseBait) AutoPurchaseBait();
    if (autoPurchaseDecor) AutoPurchaseDecor();
}

void AutoPurchasingSetting::AutoPurchaseBait() {
    BackPackModel& backPack = Main::model()->backPackModel;
    const int level = backPack.MerchantLevel();
    std::vector<Row> rows;
    for (const Row& row : ModelConfig::Rows<Fg_commodity>()) {
        if (row->condition <= level && row->type == kBaitType) rows.push_back(row);
    }
    int64_t sum = BuyRows(
        rows, kMostBaitHeld, [&](const Fg_commodity& row) { return HeldIn(backPack.baitHold, row.item_id); },
        [&](const Fg_commodity& row, int n) { backPack.AddBait(row.item_id, n); });
    if (sum < 1) return;
    // The cast is lossless because the sum cannot exceed the int purse, and a negative amount
    // leaves lifetime gold and merchant favour alone.
    backPack.AddCoin(static_cast<int>(-sum), true);
    Main::evtMgr()->Send(EventType::OnBaitNumChange);
    Main::evtMgr()->Send(EventType::OnRefreshPageShop);
}

void AutoPurchasingSetting::AutoPurchaseDecor() {
    BackPackModel& backPack = Main::model()->backPackModel;
    int64_t sum = BuyRows(
        backPack.GetCurrentRandomDecor(), kMostDecorHeld,
        [&](const Fg_commodity& row) { return HeldIn(backPack.tankDecHold->itemHold, row.item_id); },
        [&](const Fg_commodity& row, int n) { backPack.ChangeTankDecorHold(row.item_id, n); });
    if (sum < 1) return;
    backPack.AddCoin(static_cast<int>(-sum), true);
    Main::evtMgr()->Send(EventType::OnRefreshPageShop);
}

}  // namespace game::Framework
