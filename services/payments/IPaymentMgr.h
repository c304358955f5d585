// A platform payment manager as the payment manager drives it, and the store's
// answers a platform manager receives.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/OrderedMap.h"
#include "services/payments/GameStoreProduct.h"
#include "services/payments/RawPurchaseDetailInfo.h"
#include "services/payments/SubscriptionDetail.h"

namespace game {

using ProductMap = engine::OrderedMap<std::string, GameStoreProduct>;

class IPaymentMgr {
public:
    using InitCallback = std::function<void()>;
    // Receives the ids of the products the store says are owned.
    using RestoreCallback = std::function<void(const std::vector<std::string>& productIds)>;
    // Receives the store's whole price answer.
    using PriceCallback = std::function<void(const std::string& answer)>;
    // Receives the store's subscription answer (null when there is none).
    using SubscriptionCallback = std::function<void(const SubscriptionResponseData* data)>;

    virtual ~IPaymentMgr() = default;
    virtual void Init(InitCallback onInit) = 0;
    virtual void Login(std::shared_ptr<ILoginCallback> callback) = 0;
    virtual void AddProducts(const GameStoreProduct& product) = 0;
    virtual void SetEnvironment() = 0;
    virtual void BuyConsumable(GameStorePurchaserOptions options) = 0;
    virtual void RefreshRecipt() = 0;
    virtual void RestorePurchases(RestoreCallback callback) = 0;
    virtual void EnablePaymentSandbox(bool active) = 0;
    virtual void GetPriceTable(PriceCallback callback) = 0;
    virtual void GetSubscriptionDetails(SubscriptionCallback callback) = 0;
    virtual std::optional<RawPurchaseDetailInfo> FindRawPurchaseDetailInfoByCpOrderNo(const std::string& cpOrderNo) = 0;
    virtual ProductMap& GetProductDictionary() = 0;
    // The purchase under way was given up (no answer in time): forget its callbacks,
    // so that a late answer grants nothing, and take the next order.
    virtual void AbandonPurchase() {}
};

// The store's answers, each one text.
class IStoreCallback {
public:
    virtual ~IStoreCallback() = default;
    virtual void OnProcessPurchaseCallback(const std::string& text) = 0;
    virtual void OnPurchaseFailedCallback(const std::string& text) = 0;
    virtual void OnRestoreCallback(const std::string& text) = 0;
    virtual void OnRequestPurchaseCallback(const std::string& text) = 0;
    virtual void OnPriceGetCallback(const std::string& text) = 0;
};

}  // namespace game
