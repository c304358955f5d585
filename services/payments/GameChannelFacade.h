// A thin static entry to the payment manager for games without a product table of
// their own: initialise, register products, log in with text callbacks, request
// prices, buy with an explicit consumable flag, restore and currency symbols.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/payments/IPaymentMgr.h"

namespace game {

class GameChannelFacade {
public:
    using TextCallback = std::function<void(const std::string&)>;

    // An ILoginCallback over two text callbacks, each called only when given.
    class LoginCallback : public ILoginCallback {
    public:
        LoginCallback(TextCallback success, TextCallback fail)
            : onLoginSuccess(std::move(success)), onLoginFail(std::move(fail)) {}
        void OnLoginComplete(const std::string& message) override {
            if (onLoginSuccess) onLoginSuccess(message);
        }
        void OnLoginFailed(const std::string& error) override {
            if (onLoginFail) onLoginFail(error);
        }
        TextCallback onLoginSuccess, onLoginFail;
    };

    static void Init(IPaymentMgr::InitCallback onComplete);
    // Registers each product in order, then sets the environment.
    static void SetAllProductsInfo(const std::vector<GameStoreProduct>& products);
    static void Login(TextCallback onSuccess, TextCallback onFail);
    static void Login(std::shared_ptr<ILoginCallback> callback);
    // `onDone` receives the store's price answer text.
    static void RequestNetworkPrice(IPaymentMgr::PriceCallback onDone);
    // The success callback goes in the consumable slot when `isConsumable`, else in the
    // non-consumable one; the store answers through the slot of the registered kind.
    static void BuyItem(const std::string& productId, bool isConsumable, PaymentCallback success, PaymentCallback fail);
    static void RestorePurchase(IPaymentMgr::RestoreCallback onDone);
    static std::string GetCurrencyTag(const std::string& code);
};

}  // namespace game
