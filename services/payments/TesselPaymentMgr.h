// The service framework's entry point for in-app purchases: hands the platform
// operations to the platform payment manager and restores purchases after a short
// delay of real time.
#pragma once
#include <functional>

#include "engine/core/Ref.h"
#include "services/framework/SingletonMono.h"
#include "services/payments/IPaymentMgr.h"

namespace game {

class TesselPaymentMgr : public SingletonMono<TesselPaymentMgr> {
public:
    static constexpr float kRestoreDelay = 0.5f;  // seconds of real time

    bool isInit = false;

    // Once: starts the platform payment manager with `onInit`.
    void Init(IPaymentMgr::InitCallback onInit);
    void RefreshRecipt();
    // After 0.5 s of real time asks the platform manager to restore; nothing happens
    // (and the callback is never called) before Init.
    void RestorePurchases(IPaymentMgr::RestoreCallback callback);
    // Runs `action` after `seconds` of real time (also while the time scale is 0).
    void CallOnDelay(float seconds, std::function<void()> action);
    bool WantsUpdate() const override { return false; }

private:
    IPaymentMgr* PlatformPayMgr() const { return platformObject ? platformPayMgr : nullptr; }

    IPaymentMgr* platformPayMgr = nullptr;
    engine::Ref<engine::Component> platformObject;  // tells when the platform manager is gone
};

}  // namespace game
