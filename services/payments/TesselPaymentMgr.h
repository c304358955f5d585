// The service framework's entry point for in-app purchases: the registry of products
// that may be bought, the local price table, the wait overlay shown while a purchase
// is under way, and the hand-over of every platform operation to the platform payment
// manager (the Android bridge on Android, the desktop stand-in elsewhere).
//
// One purchase at a time: while one waits for its answer, another fails at once.
// Each purchase ends exactly once, by its answer or, when the store never answers, by
// a time-out that fails it; either way the overlay hides afterwards.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/util/OrderedMap.h"
#include "services/framework/SingletonMono.h"
#include "services/payments/GProductPrice.h"
#include "services/payments/IPaymentMgr.h"

namespace game {

class TesselPaymentMgr : public SingletonMono<TesselPaymentMgr>, public IPaymentMgr {
public:
    static constexpr const char* kWaitTemplate = "UI/_Tessel_ModelWait";
    static constexpr float kBuyDelay = 0.2f;          // seconds of real time
    static constexpr float kRestoreDelay = 0.5f;      // seconds of real time
    static constexpr float kPurchaseTimeout = 120.f;  // seconds of real time after the order goes out
    static constexpr const char* kEnvNotSetMsg = "error: Please SetEnvironment first.";
    static constexpr const char* kBusyMsg = "error: another purchase is under way.";
    static constexpr const char* kTimeoutMsg = "error: the store did not answer.";

    bool isInit = false;
    bool bIsEnvSet = false;
    ProductMap ProductDictionary;
    // The local price table, shared by all code.
    static inline engine::OrderedMap<std::string, GProductPrice> PriceDict;

    // Once: makes the hidden overlay and starts the platform payment manager with `onInit`.
    void Init(InitCallback onInit) override;
    // Shows or hides the overlay when there is one.
    void Wait(bool show);

    void Login(std::shared_ptr<ILoginCallback> callback) override;
    // The platform manager registers it; before Init this manager does. An id already
    // registered keeps its first product.
    void AddProducts(const GameStoreProduct& product) override;
    // Buying needs it; also asks the store for its price table.
    void SetEnvironment() override;
    // Straight to the platform manager: no overlay, no delay, no one-at-a-time rule.
    void BuyConsumable(GameStorePurchaserOptions options) override;
    void RefreshRecipt() override;
    // After 0.5 s of real time asks the platform manager to restore; nothing happens
    // (and the callback is never called) before Init.
    void RestorePurchases(RestoreCallback callback) override;
    void EnablePaymentSandbox(bool active) override;
    void GetPriceTable(PriceCallback callback) override;
    void GetSubscriptionDetails(SubscriptionCallback callback) override;
    std::optional<RawPurchaseDetailInfo> FindRawPurchaseDetailInfoByCpOrderNo(const std::string& cpOrderNo) override;
    // The platform manager's product map; before Init an empty one.
    ProductMap& GetProductDictionary() override;

    // The buy routine: the overlay, 0.2 s of real time, then the platform purchase.
    void BuyProduct(GameStorePurchaserOptions options);
    // Checks the environment and the registry first, then buys with the success
    // callback in the slot of the registered product's kind.
    void BuyProduct(const std::string& productId, PaymentCallback success, PaymentCallback fail);
    // True from a purchase's start until its answer or time-out.
    bool IsPurchasing() const { return static_cast<bool>(pending_); }

    static void UpdateLocalPrice(const std::string& productId, const std::string& price, const std::string& currency);
    // The product's entry, or the default price ("null", "0", "CNY").
    static GProductPrice GetLocalPrice(const std::string& productId);
    // "￥" for CNY and JPY, "₩" for KRW (and the old code KOR), "€" for EUR, else "$";
    // letter case does not matter.
    static std::string GetCurrencyTag(const std::string& currencyType);

    // Runs `action` after `seconds` of real time (also while the time scale is 0).
    void CallOnDelay(float seconds, std::function<void()> action);
    bool WantsUpdate() const override { return false; }

    static void ResetForTests() { PriceDict.clear(); }

private:
    struct Pending;
    IPaymentMgr* PlatformPayMgr() const { return platformObject ? platformPayMgr : nullptr; }
    void Finish(const std::shared_ptr<Pending>& purchase);
    void SendOrder(std::shared_ptr<Pending> purchase, GameStorePurchaserOptions options);

    IPaymentMgr* platformPayMgr = nullptr;
    engine::Ref<engine::Component> platformObject;  // tells when the platform manager is gone
    engine::Ref<engine::GameObject> m_modelWait;
    ProductMap emptyProducts_;
    std::shared_ptr<Pending> pending_;
};

}  // namespace game
