// The platform payment manager of desktop runs, where there is no store: a purchase
// asks the player with a FakeStoreDialog (OK succeeds, Cancel fails); prices, login,
// restore and subscriptions answer at once with empty results. Its object bears the
// bridge's name "TesselPaymentAndroidMgr"; it takes no store messages.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "services/payments/IPaymentMgr.h"
#include "services/payments/NamedBridge.h"

namespace game {

class TesselPaymentPCStubMgr : public engine::ComponentT<TesselPaymentPCStubMgr, NamedBridge<TesselPaymentPCStubMgr>>,
                               public IPaymentMgr,
                               public IStoreCallback {
public:
    static constexpr const char* kObjectName = "TesselPaymentAndroidMgr";



    void Init(InitCallback onInit) override;
    void Login(std::shared_ptr<ILoginCallback> callback) override;
    void AddProducts(const GameStoreProduct& product) override;
    void SetEnvironment() override {}
    // Keeps the request's callbacks, then opens the dialog for a registered product.
    void BuyConsumable(GameStorePurchaserOptions options) override;
    void RefreshRecipt() override {}
    void RestorePurchases(RestoreCallback callback) override;
    void EnablePaymentSandbox(bool active) override;
    void GetPriceTable(PriceCallback callback) override;
    void GetSubscriptionDetails(SubscriptionCallback callback) override;
    std::optional<RawPurchaseDetailInfo> FindRawPurchaseDetailInfoByCpOrderNo(const std::string&) override {
        return std::nullopt;
    }
    ProductMap& GetProductDictionary() override;
    // Closes the dialogs still open.
    void AbandonPurchase() override;

    void ShowSystemAlert(const std::string& title, const std::string& text);

    // The store sends nothing here: each answer throws.
    void OnProcessPurchaseCallback(const std::string&) override;
    void OnPurchaseFailedCallback(const std::string&) override;
    void OnRestoreCallback(const std::string&) override;
    void OnRequestPurchaseCallback(const std::string&) override;
    void OnPriceGetCallback(const std::string&) override;


private:
    void BuyProduct(const std::string& productId);

    InitCallback onInitAction;
    PaymentCallback consumableDelegate, nonconsumableDelegate, failDelegate;
    RestoreCallback restoreDelegate;
    std::vector<engine::Ref<engine::GameObject>> dialogs_;
};

}  // namespace game
