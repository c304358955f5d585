// The shop's hourly refill, the hour's decoration offer and automatic selling.
#include <fmt/format.h>

#include "engine/util/MathUtil.h"
#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/model/BackPackModel.h"
#include "framework/model/DecorOffer.h"
#include "framework/core/DateManager.h"
#include "framework/core/Log.h"

namespace game {

namespace {
constexpr int64_t kHourMs = 3'600'000;

// The start of the UTC hour holding `time`.
int64_t UtcHourStart(int64_t time) {
    int64_t rest = time % kHourMs;
    // In C++ the remainder of a negative time is negative; without this step the result would be
    // the end of the hour. Time -1 gives -3600000, and 7500000 gives 7200000.
    if (rest < 0) rest += kHourMs;
    return time - rest;
}
}  // namespace

void BackPackModel::CheckShopRefresh() {
    int64_t hourStart = UtcHourStart(DateManager::Instance()->SafeNow());
    if (hourStart == lastShopRefreshTime) return;
    lastShopRefreshTime = hourStart;
    // An empty map means full stock, because buying falls back to the row's own stock for a
    // missing id.
    propShopStock.clear();
}

std::vector<std::shared_ptr<const Fg_commodity>> BackPackModel::GetCurrentRandomDecor() const {
    return DecorOffer::Draw(MerchantLevel());
}

void BackPackModel::AutoSell() {
    int sum = 0;
    for (size_t i = fishBasket.size(); i-- > 0;) {
        // Copied on purpose: the pointer keeps the fish alive after the erase, and its price is
        // read afterwards.
        const FishInfoPtr fish = fishBasket[i];
        if (!fish || autoSellingSetting->ShouldRetain(*fish)) continue;
        fishBasket.erase(fishBasket.begin() + static_cast<std::ptrdiff_t>(i));
        sum = engine::WrapAdd(sum, fish->price());
    }
    // With nothing sold the sum is 0 and no money event goes out, but OnFishCountChange below is
    // sent regardless.
    AddCoin(sum, true);
    Log::Info(fmt::format("自动出售：{0}", sum));
    Main::evtMgr()->Send(EventType::OnFishCountChange);
}

}  // namespace game
