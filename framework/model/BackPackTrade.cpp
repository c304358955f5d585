// The shop's hourly refill, the hour's decoration offer and automatic selling.
#include <fmt/format.h>

#include "engine/util/MathUtil.h"
#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/model/BackPackModel.h"
#include "framework/model/DecorOffer.h"
#include "framework/model/ModelClock.h"
#include "framework/model/ModelLog.h"

namespace game {

void BackPackModel::CheckShopRefresh() {
    int64_t hourStart = ModelClock::UtcHourStart(ModelClock::SafeNow());
    if (hourStart == lastShopRefreshTime) return;
    lastShopRefreshTime = hourStart;
    propShopStock.clear();
}

std::vector<std::shared_ptr<const Fg_commodity>> BackPackModel::GetCurrentRandomDecor() const {
    return DecorOffer::Draw(MerchantLevel());
}

void BackPackModel::AutoSell() {
    int sum = 0;
    for (size_t i = fishBasket.size(); i-- > 0;) {
        const FishInfoPtr fish = fishBasket[i];
        if (!fish || autoSellingSetting->ShouldRetain(*fish)) continue;
        fishBasket.erase(fishBasket.begin() + static_cast<std::ptrdiff_t>(i));
        sum = engine::WrapAdd(sum, fish->price());
    }
    AddCoin(sum, true);
    ModelLog::Info(fmt::format("自动出售：{0}", sum));
    Main::evtMgr()->Send(EventType::OnFishCountChange);
}

}  // namespace game
