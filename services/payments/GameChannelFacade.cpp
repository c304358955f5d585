/*
 * Forwards each call to the single TesselPaymentMgr, keeping no state of its own. What it adds is
 * adaptation: it wraps text callbacks in a login object, feeds a product list in one by one, and
 * packs a purchase's arguments into an options record.
 */
#include "services/payments/GameChannelFacade.h"

#include "services/payments/TesselPaymentMgr.h"

namespace game {

void GameChannelFacade::Init(IPaymentMgr::InitCallback onComplete) { TesselPaymentMgr::Instance()->Init(std::move(onComplete)); }

void GameChannelFacade::SetAllProductsInfo(const std::vector<GameStoreProduct>& products) {
    TesselPaymentMgr* payments = TesselPaymentMgr::Instance();
    for (const GameStoreProduct& product : products) payments->AddProducts(product);
    // Comes after the loop, so that the products are already registered when the environment is
    // set; an empty list still sets it.
    payments->SetEnvironment();
}

void GameChannelFacade::Login(TextCallback onSuccess, TextCallback onFail) {
    // Joins the other overload, so both forms of login reach the manager the same way.
    Login(std::make_shared<LoginCallback>(std::move(onSuccess), std::move(onFail)));
}

void GameChannelFacade::Login(std::shared_ptr<ILoginCallback> callback) {
    TesselPaymentMgr::Instance()->Login(std::move(callback));
}

void GameChannelFacade::RequestNetworkPrice(IPaymentMgr::PriceCallback onDone) {
    TesselPaymentMgr::Instance()->GetPriceTable(std::move(onDone));
}

void GameChannelFacade::BuyItem(const std::string& productId, bool isConsumable, PaymentCallback success,
                                PaymentCallback fail) {
    // Exactly one success slot is filled and the other stays empty: with isConsumable false,
    // success lands in nonconsumableDelegate. The flag must therefore agree with the kind the
    // product was registered with, or the answer finds an empty slot.
    GameStorePurchaserOptions options;
    options.product = productId;
    (isConsumable ? options.consumableDelegate : options.nonconsumableDelegate) = std::move(success);
    options.failDelegate = std::move(fail);
    TesselPaymentMgr::Instance()->BuyProduct(std::move(options));
}

void GameChannelFacade::RestorePurchase(IPaymentMgr::RestoreCallback onDone) {
    TesselPaymentMgr::Instance()->RestorePurchases(std::move(onDone));
}

std::string GameChannelFacade::GetCurrencyTag(const std::string& code) { return TesselPaymentMgr::GetCurrencyTag(code); }

}  // namespace game
