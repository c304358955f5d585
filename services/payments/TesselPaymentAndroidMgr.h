// The platform payment manager on Android: calls the native payment plug-in and turns
// its answers, which arrive as engine messages on its own persistent object
// "TesselPaymentAndroidMgr", into the callbacks of the requests. The product registry
// and the price table are the payment manager's.
//
// One purchase at a time. A purchase answer counts only while a purchase is under way
// and only for its product; the first answer that counts ends the purchase and its
// callbacks are forgotten, so a late or stray answer grants nothing.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "services/payments/IPaymentMgr.h"
#include "services/payments/NamedBridge.h"

namespace game {

// The plug-in's settings file; nothing reads it in this game.
struct QAndroidConfigFile {
    std::string WXPAY_APP_ID, ALIPAY_APP_ID, SUB_CHANNEL_ID, PRUCHASE_BASE_UR;
    bool ACTIVE_ALIPAY = true;
    bool ACTIVE_WXPAY = true;
    bool USE_DEBUG_MODE = false;
    // A JSON object by member names; text without braces gives the defaults.
    static QAndroidConfigFile Load(const std::string& json);
};

class TesselPaymentAndroidMgr : public engine::ComponentT<TesselPaymentAndroidMgr, NamedBridge<TesselPaymentAndroidMgr>>,
                                public IPaymentMgr,
                                public IStoreCallback {
public:
    static constexpr const char* kObjectName = "TesselPaymentAndroidMgr";

    struct AndroidConfig {
        static inline const std::string MGR_CLASS_NAME = "com.corvane.plinthbridge.PlinthBridge";
        static inline QAndroidConfigFile Config;
        static void ReadConfig(const std::string& json) { Config = QAndroidConfigFile::Load(json); }
    };


    bool isPurchasing = false;
    std::string lastPaymentMethod;

    // First call only: starts the native plug-in and keeps `onInit`.
    void Init(InitCallback onInit) override;
    void Login(std::shared_ptr<ILoginCallback> callback) override;
    void AddProducts(const GameStoreProduct& product) override;
    // The plug-in's environment, then the kept init callback at once.
    void SetEnvironment() override;
    // Keeps the request's callbacks and sends the order; while another purchase is
    // under way the request fails at once instead.
    void BuyConsumable(GameStorePurchaserOptions options) override;
    void RefreshRecipt() override {}
    // Asks the store for the owned products when the device has network; without
    // network the callback is never called.
    void RestorePurchases(RestoreCallback callback) override;
    void EnablePaymentSandbox(bool active) override;
    void GetPriceTable(PriceCallback callback) override;
    void GetSubscriptionDetails(SubscriptionCallback callback) override;
    std::optional<RawPurchaseDetailInfo> FindRawPurchaseDetailInfoByCpOrderNo(const std::string& cpOrderNo) override;
    ProductMap& GetProductDictionary() override;
    void AbandonPurchase() override;

    void ShowSystemAlert(const std::string& title, const std::string& text);
    void SavePaymentState();
    std::string Internal_ReadFromAssets(const std::string& name);
    void OnRecordPurchaseSuccessOnly(const std::string& tradeNo, const std::string& productId, float price,
                                     const std::string& currency, const std::string& tradeType);
    void OnRecordPurchaseFail(const std::string&, const std::string&) {}

    // ---- the plug-in's answers ----
    // "order id,product id,-,payment method": reported as a purchase request.
    void OnRequestPurchaseCallback(const std::string& text) override;
    // "product id,result code,order id[,...]": "9000" for the pending product is paid.
    void OnProcessPurchaseCallback(const std::string& text) override;
    void OnPurchaseFailedCallback(const std::string& text) override;
    // A JSON object of product id -> "true" for owned products.
    void OnRestoreCallback(const std::string& text) override;
    // A JSON object of product id -> price record.
    void OnPriceGetCallback(const std::string& text) override;
    void OnLoginComplete(const std::string& text);
    void OnLoginFailed(const std::string& text);
    void OnSubscriptionDetailResponse(const std::string& json);


private:
    void BuyProduct(const std::string& productId);
    // Ends the purchase under way and hands back its callbacks.
    GameStorePurchaserOptions EndPurchase();
    void FailPurchase(const std::string& text);
    static void Report(const char* what, const std::function<void()>& report);

    InitCallback onInitAction;
    std::shared_ptr<ILoginCallback> _cachedLoginCallback;
    std::vector<PriceCallback> onPriceGetTable;
    GameStorePurchaserOptions purchase_;  // the callbacks of the purchase under way
    RestoreCallback restoreDelegate;
    SubscriptionCallback subscriptionDelegate;
};

}  // namespace game
