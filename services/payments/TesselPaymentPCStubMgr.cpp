/*
 * Answers purchase requests through a dialog instead of a store. BuyConsumable parks the request's
 * callbacks in fields; BuyProduct takes them out, looks the product up and hands the success
 * callback of its kind, with the fail callback, to a new dialog. Products live in
 * TesselPaymentMgr's map, so both managers work on one registry. Login, restore, price and
 * subscription requests are answered before the call returns.
 */
#include "services/payments/TesselPaymentPCStubMgr.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Templates.h"
#include "services/payments/FakeStoreDialog.h"
#include "services/payments/TesselPaymentMgr.h"

namespace game {
namespace {
using Stub = TesselPaymentPCStubMgr;
[[noreturn]] void NoStore() { throw std::logic_error("TesselPaymentPCStubMgr: not implemented"); }
}  // namespace

void Stub::Init(InitCallback onInit) {
    if (m_bInitialized) return;
    onInitAction = std::move(onInit);
    // The flag goes up before the callback runs, so a callback that calls Init again returns at
    // once.
    m_bInitialized = true;
    engine::Debug::Log("TesselPaymentPCStubMgr::Init()");
    if (onInitAction) {
        InitCallback action = onInitAction;
        action();
    }
}

void Stub::Login(std::shared_ptr<ILoginCallback> callback) {
    if (callback) callback->OnLoginComplete("");
}

void Stub::AddProducts(const GameStoreProduct& product) {
    ProductMap& products = GetProductDictionary();
    if (products.contains(product.ProductID)) return;
    engine::Debug::Log("[TesselPaymentPCStubMgr]add product " + product.ProductID);
    products.set(product.ProductID, product);
}

void Stub::BuyConsumable(GameStorePurchaserOptions options) {
    consumableDelegate = std::move(options.consumableDelegate);
    nonconsumableDelegate = std::move(options.nonconsumableDelegate);
    failDelegate = std::move(options.failDelegate);
    BuyProduct(options.product);
}

void Stub::BuyProduct(const std::string& productId) {
    // The callbacks leave the fields before one of them can run, so a fail callback that starts a
    // new purchase can fill the fields afresh without this call disturbing them.
    PaymentCallback consumable = std::move(consumableDelegate), nonconsumable = std::move(nonconsumableDelegate),
                    fail = std::move(failDelegate);
    // Moving from a std::function does not promise to empty it, hence the explicit null.
    consumableDelegate = nonconsumableDelegate = failDelegate = nullptr;  // an open dialog holds its own copies
    const GameStoreProduct* product = GetProductDictionary().find(productId);
    if (!product) {
        ShowSystemAlert("错误", "暂时无法购买指定的商品");
        if (fail) fail(PaymentCallbackMsg("product not found"));
        return;
    }
    engine::Debug::Log("product found :" + productId);
    // The registered product picks the slot, not the caller: for a product with Consumable false,
    // only nonconsumableDelegate counts.
    const PaymentCallback& success = product->Consumable ? consumable : nonconsumable;
    if (!success) return;
    engine::Debug::Log((product->Consumable ? "consumableDelegate found :" : "nonconsumableDelegate found :") +
                       productId);
    const engine::GameObject* made = engine::Templates::Get(FakeStoreDialog::kTemplate);
    if (!made) {
        engine::Debug::LogError(std::string("[TesselPaymentPCStubMgr] no template ") + FakeStoreDialog::kTemplate);
        if (fail) fail(PaymentCallbackMsg("product not found"));
        return;
    }
    engine::GameObject* dialog = engine::GameObject::Instantiate(*made, transform(), false);
    // Dialogs already gone are dropped here, so the list does not grow with each purchase.
    std::erase_if(dialogs_, [](const engine::Ref<engine::GameObject>& d) { return !d; });
    dialogs_.emplace_back(dialog);
    dialog->GetComponent<FakeStoreDialog>()->ButItem(productId, success, fail);
}

void Stub::AbandonPurchase() {
    for (auto& d : dialogs_)
        if (d) engine::GameObject::Destroy(d.get());
    dialogs_.clear();
}

void Stub::RestorePurchases(RestoreCallback callback) {
    restoreDelegate = std::move(callback);
    engine::Debug::Log("RestorePurchasesore ");
    if (restoreDelegate) {
        // The copy keeps the running callback alive if it asks for another restore, which
        // overwrites restoreDelegate.
        RestoreCallback call = restoreDelegate;
        call({});
    }
}

void Stub::EnablePaymentSandbox(bool active) { engine::Debug::Log(fmt::format("Sandbox enabled :{0}", active)); }

void Stub::GetPriceTable(PriceCallback callback) {
    if (callback) callback("{}");
}

void Stub::GetSubscriptionDetails(SubscriptionCallback callback) {
    if (callback) callback(nullptr);
}

// Reads the field itself: the manager's own GetProductDictionary() answers with the platform
// manager's map, so asking it would lead back here.
ProductMap& Stub::GetProductDictionary() { return TesselPaymentMgr::Instance()->ProductDictionary; }

void Stub::ShowSystemAlert(const std::string& title, const std::string& text) {
    engine::Debug::Log(title + ":" + text);
}

void Stub::OnProcessPurchaseCallback(const std::string&) { NoStore(); }
void Stub::OnPurchaseFailedCallback(const std::string&) { NoStore(); }
void Stub::OnRestoreCallback(const std::string&) { NoStore(); }
void Stub::OnRequestPurchaseCallback(const std::string&) { NoStore(); }
void Stub::OnPriceGetCallback(const std::string&) { NoStore(); }

}  // namespace game
