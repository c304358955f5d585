#include "services/payments/TesselPaymentMgr.h"

#include "engine/core/Routine.h"
#include "services/payments/TesselPaymentAndroidMgr.h"

namespace game {
namespace {
engine::Routine Delayed(float seconds, std::function<void()> action) {
    co_await engine::RealSeconds{seconds};
    if (action) action();
}
}  // namespace

void TesselPaymentMgr::Init(IPaymentMgr::InitCallback onInit) {
    if (isInit) return;
    isInit = true;
    TesselPaymentAndroidMgr* bridge = TesselPaymentAndroidMgr::Instance();
    if (!bridge) return;
    bridge->Init(std::move(onInit));
    platformPayMgr = bridge;
    platformObject.reset(bridge);
}

void TesselPaymentMgr::RefreshRecipt() {
    if (IPaymentMgr* p = PlatformPayMgr()) p->RefreshRecipt();
}

void TesselPaymentMgr::RestorePurchases(IPaymentMgr::RestoreCallback callback) {
    RefreshRecipt();
    engine::Ref<TesselPaymentMgr> self(this);
    CallOnDelay(kRestoreDelay, [self, callback = std::move(callback)] {
        if (!self) return;
        if (IPaymentMgr* p = self->PlatformPayMgr()) p->RestorePurchases(callback);
    });
}

void TesselPaymentMgr::CallOnDelay(float seconds, std::function<void()> action) {
    StartRoutine(Delayed(seconds, std::move(action)));
}

}  // namespace game
