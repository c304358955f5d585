/*
 * Forwards payment calls to the platform manager chosen in Init and adds a wait overlay, a timeout
 * and a single ending to each purchase started through BuyProduct. Init has to come first and
 * SetEnvironment next, since BuyProduct refuses until the environment is set. The wrapped
 * callbacks and the timeout share one Pending record, whose done flag lets only the first of them
 * through. Finish then clears pending_ and hides the overlay, which makes room for the next
 * purchase.
 */
#include "services/payments/TesselPaymentMgr.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"
#include "engine/platform/Platform.h"
#include "services/payments/TesselPaymentAndroidMgr.h"
#include "services/payments/TesselPaymentPCStubMgr.h"

namespace game {

// One purchase from its start to its end; it ends once, by whichever comes first.
struct TesselPaymentMgr::Pending {
    std::string product;
    // Set before the caller's callback runs, so a second answer or the timeout finds the purchase
    // already ended.
    bool done = false;
};

namespace {
// Both parameters are taken by value because the coroutine outlives the call that starts it; a
// reference to the caller's function would dangle after the wait.
engine::Routine Delayed(float seconds, std::function<void()> action) {
    co_await engine::RealSeconds{seconds};
    if (action) action();
}

// For requests refused before they have a Pending record: it reports directly and leaves the
// purchase under way and its overlay alone.
void Fail(const PaymentCallback& fail, const std::string& text) {
    if (fail) fail(PaymentCallbackMsg(text));
}
}  // namespace

void TesselPaymentMgr::Init(InitCallback onInit) {
    if (isInit) return;
    // The overlay is optional. Without the template m_modelWait gets no object from here, and
    // payments work without it.
    if (const engine::GameObject* wait = engine::Templates::Get(kWaitTemplate)) {
        engine::GameObject* made = engine::GameObject::Instantiate(*wait, transform(), false);
        made->SetActive(false);
        m_modelWait.reset(made);
    } else {
        engine::Debug::LogWarning(std::string("[TesselPaymentMgr] no template ") + kWaitTemplate);
    }
    isInit = true;
    // The desktop has no store: its stand-in asks the player instead.
    IPaymentMgr* platform = nullptr;
    // The same object seen through two bases: IPaymentMgr for the calls, Component for the
    // reference in platformObject. The concrete type is needed for both conversions.
    engine::Component* component = nullptr;
    if (engine::Platform::IsAndroid()) {
        TesselPaymentAndroidMgr* bridge = TesselPaymentAndroidMgr::Instance();
        platform = bridge;
        component = bridge;
    } else {
        TesselPaymentPCStubMgr* stub = TesselPaymentPCStubMgr::Instance();
        platform = stub;
        component = stub;
    }
    if (!platform) return;
    platform->Init(std::move(onInit));
    platformPayMgr = platform;
    platformObject.reset(component);
}

void TesselPaymentMgr::Wait(bool show) {
    if (engine::GameObject* wait = m_modelWait.get()) wait->SetActive(show);
}

void TesselPaymentMgr::Login(std::shared_ptr<ILoginCallback> callback) {
    if (IPaymentMgr* p = PlatformPayMgr()) p->Login(std::move(callback));
}

void TesselPaymentMgr::AddProducts(const GameStoreProduct& product) {
    if (IPaymentMgr* p = PlatformPayMgr()) {
        p->AddProducts(product);
        return;
    }
    // The same first-one-wins rule as the Android manager's, applied directly to the map when
    // there is no platform manager.
    if (ProductDictionary.contains(product.ProductID)) return;
    engine::Debug::Log("[TesselPaymentAndroidMgr]add product " + product.ProductID);
    ProductDictionary.set(product.ProductID, product);
}

void TesselPaymentMgr::SetEnvironment() {
    bIsEnvSet = true;
    IPaymentMgr* p = PlatformPayMgr();
    if (!p) return;
    p->SetEnvironment();
    // The callback is empty because the prices are not wanted here: on Android, OnPriceGetCallback
    // has stored them in PriceDict before it calls anyone.
    p->GetPriceTable([](const std::string&) {});
}

void TesselPaymentMgr::BuyConsumable(GameStorePurchaserOptions options) {
    if (IPaymentMgr* p = PlatformPayMgr()) p->BuyConsumable(std::move(options));
}

void TesselPaymentMgr::RefreshRecipt() {
    if (IPaymentMgr* p = PlatformPayMgr()) p->RefreshRecipt();
}

void TesselPaymentMgr::RestorePurchases(RestoreCallback callback) {
    RefreshRecipt();
    engine::Ref<TesselPaymentMgr> self(this);
    CallOnDelay(kRestoreDelay, [self, callback = std::move(callback)] {
        // The manager may have been destroyed during the delay, so the reference is tested before
        // use.
        if (!self) return;
        if (IPaymentMgr* p = self->PlatformPayMgr()) p->RestorePurchases(callback);
    });
}

void TesselPaymentMgr::EnablePaymentSandbox(bool active) {
    if (IPaymentMgr* p = PlatformPayMgr()) p->EnablePaymentSandbox(active);
}

void TesselPaymentMgr::GetPriceTable(PriceCallback callback) {
    if (IPaymentMgr* p = PlatformPayMgr()) p->GetPriceTable(std::move(callback));
}

void TesselPaymentMgr::GetSubscriptionDetails(SubscriptionCallback callback) {
    if (IPaymentMgr* p = PlatformPayMgr()) p->GetSubscriptionDetails(std::move(callback));
}

std::optional<RawPurchaseDetailInfo> TesselPaymentMgr::FindRawPurchaseDetailInfoByCpOrderNo(const std::string& no) {
    if (IPaymentMgr* p = PlatformPayMgr()) return p->FindRawPurchaseDetailInfoByCpOrderNo(no);
    return std::nullopt;
}

ProductMap& TesselPaymentMgr::GetProductDictionary() {
    if (IPaymentMgr* p = PlatformPayMgr()) return p->GetProductDictionary();
    emptyProducts_.clear();
    return emptyProducts_;
}

// Starts a purchase in three steps: claim pending_ and show the overlay, wrap the callbacks, and
// send the order after kBuyDelay. The claim comes first so that a second request during the delay
// is refused.
void TesselPaymentMgr::BuyProduct(GameStorePurchaserOptions options) {
    if (!bIsEnvSet) {
        engine::Debug::LogError("[TesselPaymentMgr] ERROR : Please SetEnvironment first.");
        Fail(options.failDelegate, kEnvNotSetMsg);
        return;
    }
    if (pending_) {
        // The answer to come belongs to the purchase under way, not to this one.
        engine::Debug::LogWarning(fmt::format("[TesselPaymentMgr] {0} refused: {1} is under way", options.product,
                                              pending_->product));
        Fail(options.failDelegate, kBusyMsg);
        return;
    }
    auto purchase = std::make_shared<Pending>();
    purchase->product = options.product;
    pending_ = purchase;
    Wait(true);
    // Each answer runs the caller's callback, then ends the purchase (once) and hides the overlay.
    engine::Ref<TesselPaymentMgr> self(this);
    // Wraps a callback so that it also ends the purchase. All three wrappers share one Pending
    // record, so once one has run the other two do nothing.
    auto ending = [self, purchase](PaymentCallback own) -> PaymentCallback {
        return [self, purchase, own = std::move(own)](const IPaymentCallbackMsg& msg) {
            if (purchase->done) return;
            purchase->done = true;
            // Ending in a destructor makes Finish run after the callback even if that throws.
            // Until then pending_ is still set, so calling BuyProduct from inside the callback is
            // refused as busy.
            struct EndAfter {
                engine::Ref<TesselPaymentMgr> mgr;
                std::shared_ptr<Pending> p;
                ~EndAfter() {
                    if (mgr) mgr->Finish(p);
                }
            } end{self, purchase};
            if (own) own(msg);
        };
    };
    // Empty callbacks are wrapped as well, so an answer nobody listens to still ends the purchase
    // and hides the overlay.
    options.consumableDelegate = ending(std::move(options.consumableDelegate));
    options.nonconsumableDelegate = ending(std::move(options.nonconsumableDelegate));
    options.failDelegate = ending(std::move(options.failDelegate));
    CallOnDelay(kBuyDelay, [self, purchase, options = std::move(options)]() mutable {
        if (self) self->SendOrder(purchase, std::move(options));
    });
}

void TesselPaymentMgr::SendOrder(std::shared_ptr<Pending> purchase, GameStorePurchaserOptions options) {
    if (purchase->done) return;
    IPaymentMgr* p = PlatformPayMgr();
    if (!p) {
        options.failDelegate(PaymentCallbackMsg("Item not avaliable."));
        return;
    }
    // Copied before options is moved away. It is the wrapped callback, so the timeout passes the
    // same done check and ends the purchase like any other answer.
    PaymentCallback fail = options.failDelegate;
    p->BuyConsumable(std::move(options));
    // The platform can fail inside BuyConsumable, as the Android manager does without a network;
    // no timeout is needed then.
    if (purchase->done) return;  // answered at once
    engine::Ref<TesselPaymentMgr> self(this);
    CallOnDelay(kPurchaseTimeout, [self, purchase, fail] {
        if (!self || purchase->done) return;
        engine::Debug::LogError("[TesselPaymentMgr] no answer for " + purchase->product);
        // The platform gives up its purchase before the caller hears of the timeout. Otherwise it
        // would stay busy and refuse the next order.
        if (IPaymentMgr* platform = self->PlatformPayMgr()) platform->AbandonPurchase();
        fail(PaymentCallbackMsg(kTimeoutMsg));
    });
}

void TesselPaymentMgr::Finish(const std::shared_ptr<Pending>& purchase) {
    // Only the current purchase may clear the slot; an ending that belongs to another record must
    // not hide the overlay of a newer one.
    if (pending_ != purchase) return;
    pending_.reset();
    Wait(false);
}

// Looks the product up to find which success callback applies, then hands over to the other
// overload, which does the purchase itself.
void TesselPaymentMgr::BuyProduct(const std::string& productId, PaymentCallback success, PaymentCallback fail) {
    if (!bIsEnvSet) {
        engine::Debug::LogError("[TesselPaymentMgr] ERROR : Please SetEnvironment first.");
        Fail(fail, kEnvNotSetMsg);
        return;
    }
    const GameStoreProduct* product = GetProductDictionary().find(productId);
    if (!product) {
        engine::Debug::LogError(
            fmt::format("[TesselPaymentMgr] product_id: [{0}] not exist, please try AddProducts()", productId));
        Fail(fail, "error: please try AddProducts");
        return;
    }
    // Only the callback matching the product's Consumable flag receives success; the other stays
    // empty.
    GameStorePurchaserOptions options;
    options.product = productId;
    (product->Consumable ? options.consumableDelegate : options.nonconsumableDelegate) = std::move(success);
    options.failDelegate = std::move(fail);
    BuyProduct(std::move(options));
}

void TesselPaymentMgr::UpdateLocalPrice(const std::string& productId, const std::string& price,
                                        const std::string& currency) {
    PriceDict.set(productId, GProductPrice(productId, price, currency));
}

GProductPrice TesselPaymentMgr::GetLocalPrice(const std::string& productId) {
    if (const GProductPrice* p = PriceDict.find(productId)) return *p;
    return GProductPrice::GetDefaultPrice();
}

std::string TesselPaymentMgr::GetCurrencyTag(const std::string& currencyType) {
    std::string code = currencyType;
    // Upper case first, so "krw" matches "KRW" and gives "₩"; a code not listed below, such as
    // "GBP", gives "$". The unsigned char parameter matters because std::toupper is undefined for
    // negative values.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
    if (code == "CNY" || code == "JPY") return "￥";
    if (code == "KRW" || code == "KOR") return "₩";
    if (code == "EUR") return "€";
    return "$";
}

void TesselPaymentMgr::CallOnDelay(float seconds, std::function<void()> action) {
    StartRoutine(Delayed(seconds, std::move(action)));
}

}  // namespace game
