// The platform payment manager: calls the native payment plug-in and turns its
// answers, which arrive as engine messages on its own persistent object
// "TesselPaymentAndroidMgr", into the callbacks of the requests.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "services/payments/IPaymentMgr.h"

namespace game {

class TesselPaymentAndroidMgr : public engine::ComponentT<TesselPaymentAndroidMgr>, public IPaymentMgr {
public:
    static constexpr const char* kObjectName = "TesselPaymentAndroidMgr";

    // The registered bridge, or a new persistent object with one.
    static TesselPaymentAndroidMgr* Instance();
    static bool Initialized();

    bool m_bInitialized = false;

    // First call only: starts the native plug-in and keeps `onInit`.
    void Init(InitCallback onInit) override;
    void RefreshRecipt() override {}
    // Asks the store for the owned products when the device has network; without
    // network the callback is never called.
    void RestorePurchases(RestoreCallback callback) override;

    // Native answer: a JSON object of product id -> "true" for owned products.
    void OnRestoreCallback(const std::string& text);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    InitCallback onInitAction;
    RestoreCallback restoreDelegate;
    static inline engine::Ref<TesselPaymentAndroidMgr> s_instance;
};

}  // namespace game
