/*
 * Links the product table to the payment manager. InitAllProducts registers the rows there, and
 * RequestNetworkPrice copies the store's prices back into them. A purchase resolves an id or a
 * kind to a row, builds the options from it and turns the payment manager's replies into plain
 * text callbacks.
 */
#include "services/game/GameIAPManager.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "services/payments/TesselPaymentMgr.h"

namespace game {

void GameIAPManager::Init() {
    if (IsInitialized) return;
    // Set before the setup runs, so a call to Init from within it returns at once.
    IsInitialized = true;
    InitAllProducts();
}

void GameIAPManager::InitAllProducts() {
    TesselPaymentMgr* payments = TesselPaymentMgr::Instance();
    payments->Init([] { RequestNetworkPrice(&GameIAPManager::UpdateItems); });
    for (const IAPProdcutItem& row : IAPProductstTable::Data()) {
        payments->AddProducts(GameStoreProduct(
            row.PurchaseID, row.IsConsumable ? E_GameStoreConsumable::Consumable : E_GameStoreConsumable::NonConsumable));
        TesselPaymentMgr::UpdateLocalPrice(row.PurchaseID, row.Price, row.CurrencyType);
    }
    // Comes last because it leads to the price request, by which time each row has to be
    // registered.
    payments->SetEnvironment();
}

void GameIAPManager::RequestNetworkPrice(std::function<void()> onDone) {
    TesselPaymentMgr::Instance()->GetPriceTable([onDone = std::move(onDone)](const std::string&) {
        // The callback's text is ignored; the prices come from PriceDict, which has to be filled
        // by the time this runs.
        IAPProductstTable::UpdatePrice(TesselPaymentMgr::PriceDict);
        if (onDone) onDone();
    });
}

void GameIAPManager::BuyItem(const std::string& productId, SuccessCallback onSuccess, FailCallback onFail) {
    engine::Debug::Log(fmt::format("GameIAPManager::BuyItem(),{0}", productId));
    const IAPProdcutItem* row = IAPProductstTable::GetItem(productId);
    if (!row) {
        // An unknown id fails before BuyItem returns and never reaches the payment manager.
        if (onFail) onFail("IAPProdcutItem is null, check your productId: " + productId);
        return;
    }
    GameStorePurchaserOptions options;
    // The lookup ignores letter case, so the row's own spelling is sent on rather than the
    // caller's.
    options.product = row->PurchaseID;
    // The id is copied into the lambda because productId is a reference to the caller's string,
    // which may be gone when the payment ends.
    PaymentCallback success = [productId, onSuccess](const IPaymentCallbackMsg&) {
        if (onSuccess) onSuccess(productId);
    };
    (row->IsConsumable ? options.consumableDelegate : options.nonconsumableDelegate) = std::move(success);
    options.failDelegate = [onFail](const IPaymentCallbackMsg& msg) {
        if (onFail) onFail(msg.GetMsg());
    };
    TesselPaymentMgr::Instance()->BuyProduct(std::move(options));
}

void GameIAPManager::BuyItem(E_ITEMIAPType kind, SuccessCallback onSuccess, FailCallback onFail) {
    // Several rows can share a kind and the first one wins: E_ITEMIAPType::item2 buys the built-in
    // 0.99 row, and the larger packs need their id.
    const IAPProdcutItem* row = IAPProductstTable::GetItem(kind);
    if (!row) {
        if (onFail) onFail("[6001]错误的参数，当前商品已下架，请稍后重试。");
        return;
    }
    BuyItem(row->PurchaseID, std::move(onSuccess), std::move(onFail));
}

void GameIAPManager::RestorePurchase(RestoreCallback onDone) {
    TesselPaymentMgr::Instance()->RestorePurchases(std::move(onDone));
}

std::string GameIAPManager::GetCurrencyTag(const std::string& code) { return TesselPaymentMgr::GetCurrencyTag(code); }

std::string GameIAPManager::GetPriceLabelByIndex(int index) {
    const std::vector<IAPProdcutItem>& rows = IAPProductstTable::Data();
    if (index < 0 || index >= static_cast<int>(rows.size())) {
        engine::Debug::LogError(fmt::format("GameIAPManager::GetPriceLabelByIndex: no row {0}", index));
        return {};
    }
    const IAPProdcutItem& row = rows[index];
    // With the built-in prices, index 2 gives the tag for USD followed by "0.99 USD".
    return fmt::format("{0}{1} {2}", GetCurrencyTag(row.CurrencyType), row.Price, row.CurrencyType);
}

}  // namespace game
