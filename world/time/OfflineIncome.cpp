/*
 * Turns the away time, fixed once by CreateInstance, into two separate payouts: coins priced from
 * the fish in the income tank, and a loop of simulated lifts that puts fish or trash into the
 * basket. CreateInstance must run after the player model is loaded, because it subtracts that
 * model's lastSaveTime. Each payout sets its own bit in hasCalculatedOfflineIncome when it
 * finishes, and that bit makes a second call return early. The fishing loop works on the live
 * model: it spends held bait, stops at the basket's capacity, then sends the change events and
 * opens the result page.
 */
#include "world/time/OfflineIncome.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/util/DateTime.h"
#include "engine/util/Random.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/config/Consts.h"
#include "framework/core/EventManager.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "world/rules/Common.h"
#include "world/time/NetworkTimeManager.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "world/fishing/Game.h"

namespace game {
namespace {
std::unique_ptr<OfflineIncome>& Slot() {
    // Built on first use, so the slot is ready whatever order the program's other statics are
    // initialised in.
    static std::unique_ptr<OfflineIncome> slot;
    return slot;
}

// One lift of offline fishing by the fishing controller's catch rules of the live
// loop, without animation, mini-game, chum or multi-catch bonus: the spot's pool
// (task fish included), `seed` reseeding the shared generator, then the fish, its
// weight and rarity and the judged lift. The caught fish's record on success, else null.
template <class Seed>
FishInfoPtr LiftOnce(const Fg_bait* baitCfg, const Seed& seed) {
    int allWeight = 0;
    const FishPool pool = Game::GetAllFishInPool(baitCfg, allWeight, true);
    // Reseeding sits after the pool is built and before the first pick, so the pick and the draws
    // after it start from the new seed.
    seed();
    const FishRow fish = Game::GetFishByWeight(pool, allWeight);
    if (!fish) return nullptr;  // nothing to catch: the lift brings up trash
    const float realWeight = Game::GetFishRealWeight(*fish);
    const bool isRatity = Game::IsRarityFish(*fish);
    int relativeDiff = 0;
    // Called for relativeDiff, which JudgeResult needs next.
    Game::GetRodLiftTime(*fish, relativeDiff);
    bool success = false;
    Game::JudgeResult(*fish, relativeDiff, success);
    return success ? Game::GetFishInfo(*fish, realWeight, isRatity) : nullptr;
}

// Any status but Success counts as untrusted. Callers then leave without setting a claim bit, so a
// later call can still pay.
bool TimeTrusted() {
    return NetworkTimeManager::Instance()->Status() == NetworkTimeManager::e_SyncStatus::Success;
}

// A missing row counts as 0 instead of failing.
int ConstValue(int id) {
    const auto row = Main::config()->Fg_const()->GetValue(id);
    return row ? row->value : 0;
}

// Seconds one offline catch takes: the middle of the cast wait, shortened by the
// strength level, plus 30 s for the rest of the loop.
float SecondsPerCatch() {
    // The strength value is in ten-thousandths: with waits adding up to 40 and a0 = 2000 the
    // result is 40 * 0.5 * 0.8 + 30 = 46 seconds. While a0 is at most 10000 and the waits are not
    // negative, it stays at 30 or more, so the caller can divide by it.
    const auto strength = Main::model()->playerModel.strengthCfg();
    const int a0 = strength ? strength->AttachedValueAt(0) : 0;
    const int wait = ConstValue(Consts::CONST_BITE_WAIT_MIN) + ConstValue(Consts::CONST_BITE_WAIT_BOUND);
    return static_cast<float>(wait) * 0.5f * (1.0f - static_cast<float>(a0) / 10000.0f) + 30.0f;
}

FishInfoPtr DrawTrash() {
    const float p = engine::Random::Value();
    const float q = engine::Random::Value();
    // Both numbers are drawn before this test, so a rare piece uses up as many draws as a common
    // one. With 5 kinds, p = 0.5 gives kind 2, and p = 1 gives 5, cut back to 4.
    if (q < 0.006f) return std::make_shared<FishInfo>(true, Consts::RARE_TRASH);
    const int kinds = Consts::Instance()->NUM_OF_TRASH_TYPES;
    // p may be exactly 1: the last kind, never one past it.
    const int kind = std::min(static_cast<int>(p * static_cast<float>(kinds)), kinds - 1);
    return std::make_shared<FishInfo>(true, Consts::FIRST_TRASH + kind);
}
}  // namespace

OfflineIncome* OfflineIncome::Instance() { return Slot().get(); }

void OfflineIncome::CreateInstance(int64_t loginTime) {
    if (Slot()) return;
    Slot().reset(new OfflineIncome());
    OfflineIncome& income = *Slot();
    income.multiplierThisTIme = 1;
    income.m_loginThisTime = loginTime;
    // With lastSaveTime 0 this is the whole login time; the tank sum cuts it to 4 hours and the
    // fishing leaves before using it.
    income.m_underlineTime = loginTime - Main::model()->playerModel.lastSaveTime;
}

void OfflineIncome::ResetForTests() { Slot().reset(); }

bool OfflineIncome::HasClaimed(e_OfflineIncomeType part) const {
    return (static_cast<int32_t>(hasCalculatedOfflineIncome) & static_cast<int32_t>(part)) != 0;
}

void OfflineIncome::MarkClaimed(e_OfflineIncomeType part) {
    // The OR keeps the other part's bit, so the value is 3 once both are claimed.
    hasCalculatedOfflineIncome = static_cast<e_OfflineIncomeType>(static_cast<int32_t>(hasCalculatedOfflineIncome) |
                                                                 static_cast<int32_t>(part));
}

int64_t OfflineIncome::CountedAwayMs() const { return std::clamp<int64_t>(m_underlineTime, 0, kMostAwayMs); }

// ---- tank coins ----

int OfflineIncome::CalcTankOfflineIncome() {
    const float hours = static_cast<float>(CountedAwayMs()) / 1000.0f / 60.0f / 60.0f;
    Common& common = *Common::Instance();
    int sum = 0;
    if (const FishTankInfoPtr& tank = Main::model()->backPackModel.incomeTank) {
        for (const FishInfoPtr& fish : tank->fishInfos) {
            if (!fish) continue;
            const int price = common.GetFishIncome(common.GetFishScore(*fish), *fish);
            // Rounded up per fish: 1.5 hours at a price of 7 is 10.5, so 11 coins. Any fish with a
            // positive price earns at least 1 once the time is above zero.
            sum += static_cast<int>(std::ceil(hours * static_cast<float>(price)));
        }
    }
    // GetFishAdd is a percentage on the whole sum: 20 on 11 coins gives 13.2, paid as 14.
    const float bonus = 1.0f + static_cast<float>(common.GetFishAdd()) / 100.0f;
    return static_cast<int>(std::ceil(bonus * static_cast<float>(sum)));
}

bool OfflineIncome::CheckHasTankOfflineIncome() {
    if (HasClaimed(e_OfflineIncomeType::Tank) || !TimeTrusted()) return false;
    return m_underlineTime >= kLeastAwayMs && CalcTankOfflineIncome() > 0;
}

// The multiplier must be set before this call, since it is read here once. A sum of 0 is marked as
// claimed too.
void OfflineIncome::ClaimTankOfflineIncome() {
    if (HasClaimed(e_OfflineIncomeType::Tank)) return;
    const int coins = CalcTankOfflineIncome();
    if (coins > 0) {
        Main::model()->backPackModel.AddCoin(coins * multiplierThisTIme, false);
        engine::Debug::Log(fmt::format("[GameTime] 领取离线收益: {0} x {1}", coins, multiplierThisTIme));
    }
    MarkClaimed(e_OfflineIncomeType::Tank);
}

// ---- offline fishing ----

void OfflineIncome::SpendBait() {
    Model& model = *Main::model();
    PlayerModel& player = model.playerModel;
    BackPackModel& backPack = model.backPackModel;
    const int key = player.baitId;
    if (key == Consts::FREE_BAIT) return;  // the free bait is never spent
    int* held = backPack.baitHold.find(key);
    if (held && --*held > 0) return;
    // Erased before the search below, so the bait just used up cannot be picked again.
    if (held) backPack.baitHold.erase(key);
    // Used up (or not held at all): the last usable bait of the spot that is held or free.
    int next = Consts::FREE_BAIT;
    const MapInfoPtr& map = model.mapModel.curMapInfo();
    if (const auto spot = map ? map->mapCfg() : nullptr) {
        const std::vector<int>& usable = spot->bait_usable;
        // Searched from the end of the list. With no current map, no map row or no match, the free
        // bait set above stays.
        for (auto it = usable.rbegin(); it != usable.rend(); ++it) {
            if (*it == Consts::FREE_BAIT || backPack.baitHold.contains(*it)) {
                next = *it;
                break;
            }
        }
    }
    player.baitId = next;
    Log::Info(fmt::format("切换鱼饵：{0}", key));
}

void OfflineIncome::TryClaimFishingOfflineIncome() {
    if (HasClaimed(e_OfflineIncomeType::Fishing) || !TimeTrusted()) return;
    Model& model = *Main::model();
    PlayerModel& player = model.playerModel;
    if (player.lastSaveTime == 0) return;  // a new game
    engine::Debug::Log("开始计算离线收益");
    if (m_underlineTime < kLeastAwayMs) return;

    const int64_t away = std::min(m_underlineTime, kMostAwayMs);
    engine::Debug::Log("钓鱼离线时间" + std::to_string(away));
    const int32_t seconds = static_cast<int32_t>(away / 1000);
    engine::Debug::Log("钓鱼离线时间：" + std::to_string(seconds) + "秒");
    // The division is cut to whole catches before the multiplier applies: 14400 s at 46 s each is
    // 313, doubled to 626.
    const int count = static_cast<int>(static_cast<float>(seconds) / SecondsPerCatch()) * multiplierThisTIme;

    FishList catches;
    BackPackModel& backPack = model.backPackModel;
    for (int i = 0; i < count; ++i) {
        // Tested before each lift, so no bait is spent on a catch the basket has no room for.
        if (static_cast<int>(backPack.fishBasket.size()) >= player.basketCapacity) break;
        const auto baitCfg = player.baitCfg();  // the bait of this catch, before it is spent
        SpendBait();
        const auto seed = [i] {
            const uint32_t ticks = static_cast<uint32_t>(engine::DateTime::Now().Ticks());
            // The index keeps seeds apart when two passes read the same clock tick; the unsigned
            // sum may wrap without harm.
            engine::Random::InitState(static_cast<int32_t>(static_cast<uint32_t>(i) * 10u + ticks));
        };
        FishInfoPtr info = LiftOnce(baitCfg.get(), seed);
        if (info) {
            Game::PutFishIntoBasket(info, false);  // no catch notice
        } else {
            // Null means an empty pool or a lost fish. Both become trash, so each pass adds one
            // record to the page's list.
            info = DrawTrash();
            Game::PutTrashIntoBasket(info);
        }
        catches.push_back(info);
    }
    Main::evtMgr()->Send(EventType::OnFishCountChange);
    Main::evtMgr()->Send(EventType::OnBaitNumChange);
    if (!catches.empty()) {
        Main::popMgr()->OpenPopup(Main::prefabPaths()->PageOfflineFishing, ObjArray{catches});
    }
    // Reached with a full basket or a count of 0 as well, so those cases are not tried again in
    // this run.
    MarkClaimed(e_OfflineIncomeType::Fishing);
}

}  // namespace game
