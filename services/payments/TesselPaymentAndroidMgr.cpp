/*
 * Sends payment requests to the native plug-in and matches the text messages that come back with
 * the callbacks kept for them. A request stores its callback in a member before it calls the
 * plug-in, and the handlers registered by name at load time pick it up from there. A purchase runs
 * from BuyConsumable through BuyProduct to an answer, a failure or AbandonPurchase. All of these
 * end in EndPurchase, which clears isPurchasing and purchase_ before a caller's callback can run.
 * Answers that are ignored leave the purchase open.
 */
#include "services/payments/TesselPaymentAndroidMgr.h"

#include <exception>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "services/framework/FrameworkUtils.h"
#include "services/payments/GamepayConst.h"
#include "services/payments/NativePaymentPlugin.h"
#include "services/payments/TesselPaymentMgr.h"
#include "services/trackers/TesselTrackerMgr.h"

namespace game {
namespace {
using Bridge = TesselPaymentAndroidMgr;
// The lambda exists only to run the registrations during static initialisation, and nothing reads
// the bool. The strings are the names the messages are found by, so a renamed method must keep its
// string.
[[maybe_unused]] const bool kMessagesRegistered = [] {
    engine::Methods::Add<Bridge>("OnProcessPurchaseCallback", &Bridge::OnProcessPurchaseCallback);
    engine::Methods::Add<Bridge>("OnPurchaseFailedCallback", &Bridge::OnPurchaseFailedCallback);
    engine::Methods::Add<Bridge>("OnRestoreCallback", &Bridge::OnRestoreCallback);
    engine::Methods::Add<Bridge>("OnRequestPurchaseCallback", &Bridge::OnRequestPurchaseCallback);
    engine::Methods::Add<Bridge>("OnPriceGetCallback", &Bridge::OnPriceGetCallback);
    engine::Methods::Add<Bridge>("OnLoginComplete", &Bridge::OnLoginComplete);
    engine::Methods::Add<Bridge>("OnLoginFailed", &Bridge::OnLoginFailed);
    engine::Methods::Add<Bridge>("OnSubscriptionDetailResponse", &Bridge::OnSubscriptionDetailResponse);
    return true;
}();

// Splits at commas and keeps empty fields. std::getline gives no field after a trailing comma, so
// that one is added by hand: "a,b," yields "a", "b" and "", a size of 3, while empty text yields
// none.
std::vector<std::string> Fields(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string field; std::getline(in, field, ',');) out.push_back(field);
    if (!text.empty() && text.back() == ',') out.emplace_back();
    return out;
}

// A cheap filter, not a check of the syntax: "}{" passes too, so the callers still parse inside a
// try block.
bool HasBraces(const std::string& text) {
    return text.find('{') != std::string::npos && text.find('}') != std::string::npos;
}
}  // namespace

QAndroidConfigFile QAndroidConfigFile::Load(const std::string& json) {
    const std::string text = FrameworkUtils::TrimBom(json);
    QAndroidConfigFile c;
    if (!HasBraces(text)) {
        engine::Debug::Log("Load QAndroidConfigFile... failed");
        return c;
    }
    engine::Debug::Log("Load QAndroidConfigFile... ok");
    try {
        const Json j = Json::parse(text);
        ReadMember(j, "WXPAY_APP_ID", c.WXPAY_APP_ID);
        ReadMember(j, "ALIPAY_APP_ID", c.ALIPAY_APP_ID);
        ReadMember(j, "SUB_CHANNEL_ID", c.SUB_CHANNEL_ID);
        ReadMember(j, "PRUCHASE_BASE_UR", c.PRUCHASE_BASE_UR);
        ReadMember(j, "ACTIVE_ALIPAY", c.ACTIVE_ALIPAY);
        ReadMember(j, "ACTIVE_WXPAY", c.ACTIVE_WXPAY);
        ReadMember(j, "USE_DEBUG_MODE", c.USE_DEBUG_MODE);
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        // A fresh object rather than c, so that a failure between two members cannot hand back
        // half-read settings.
        return QAndroidConfigFile{};
    }
    return c;
}

// ---- operations ----

void Bridge::Init(InitCallback onInit) {
    // On a later call onInit is dropped, not queued or run.
    if (m_bInitialized) return;
    m_bInitialized = true;
    NativePaymentPlugin::InitPlugin();
    // Only kept here; SetEnvironment is what runs it.
    onInitAction = std::move(onInit);
}

void Bridge::Login(std::shared_ptr<ILoginCallback> callback) {
    // There is one slot, so a second login before the answer replaces the first callback. It is
    // filled before the native call so that an early answer finds it.
    _cachedLoginCallback = std::move(callback);
    NativePaymentPlugin::Login();
}

void Bridge::AddProducts(const GameStoreProduct& product) {
    ProductMap& products = GetProductDictionary();
    // The first registration of an ID wins; adding it again does not update the name, the
    // description or the consumable flag.
    if (products.contains(product.ProductID)) return;
    engine::Debug::Log("[TesselPaymentAndroidMgr]add product " + product.ProductID);
    products.set(product.ProductID, product);
}

void Bridge::SetEnvironment() {
    NativePaymentPlugin::SetEnvironment();
    if (onInitAction) {
        // Calling a copy keeps the function alive while it runs. The member is not cleared, so
        // every call of SetEnvironment runs the callback again.
        InitCallback action = onInitAction;
        action();
    }
}

void Bridge::BuyConsumable(GameStorePurchaserOptions options) {
    if (isPurchasing) {
        // The answer on its way belongs to the purchase under way.
        engine::Debug::LogWarning("[TesselPaymentAndroidMgr] a purchase is under way, refused: " + options.product);
        // Called directly and not through FailPurchase, which would end the purchase under way and
        // report to its callbacks.
        if (options.failDelegate) options.failDelegate(PaymentCallbackMsg(TesselPaymentMgr::kBusyMsg));
        return;
    }
    // Copied before the move, since options.product has no dependable value afterwards.
    const std::string product = options.product;
    purchase_ = std::move(options);
    BuyProduct(product);
}

// Checks the network, then the registry, and only then sends the order. Each failed check leaves
// through FailPurchase, so the flag and the kept callbacks never outlive a refused order.
void Bridge::BuyProduct(const std::string& productId) {
    if (isPurchasing) return;
    // Set before the plug-in is called, because OnProcessPurchaseCallback and
    // OnPurchaseFailedCallback ignore whatever arrives while it is false.
    isPurchasing = true;
    if (!NativePaymentPlugin::GetNetworkAndIMEI()) {
        FailPurchase("Network Error");
        return;
    }
    const GameStoreProduct* product = GetProductDictionary().find(productId);
    if (!product) {
        FailPurchase("Item not avaliable.");
        return;
    }
    engine::Debug::Log(fmt::format("product={0},{1},{2} product.isConsumable={3}", product->ProductID,
                                   product->ProductName, product->ProductDesc, product->Consumable));
    // The plug-in takes the order as one comma-separated text with a closing comma. A consumable
    // "gem1" named "Gems" with the description "Pack" is sent as "gem1,Gems,Pack,true,".
    const std::string order = product->ProductID + "," + product->ProductName + "," + product->ProductDesc + "," +
                              (product->Consumable ? "true" : "false") + ",";
    NativePaymentPlugin::PurchaseItem(order);
}

GameStorePurchaserOptions Bridge::EndPurchase() {
    GameStorePurchaserOptions ended = std::move(purchase_);
    // A moved-from options object is valid but unspecified, so it is reset explicitly to be sure
    // that no old callback stays behind.
    purchase_ = {};
    isPurchasing = false;
    return ended;
}

void Bridge::FailPurchase(const std::string& text) {
    // Ending comes before reporting: a failDelegate that buys again from inside the callback is
    // then not refused here as busy, and its new purchase is not wiped afterwards.
    GameStorePurchaserOptions ended = EndPurchase();
    if (ended.failDelegate) ended.failDelegate(PaymentCallbackMsg(text));
}

// Drops the callbacks without calling them, so the caller has to report the outcome itself, as the
// timeout in TesselPaymentMgr::SendOrder does. Without a purchase under way it changes nothing.
void Bridge::AbandonPurchase() {
    if (isPurchasing) engine::Debug::LogWarning("[TesselPaymentAndroidMgr] purchase given up: " + purchase_.product);
    EndPurchase();
}

void Bridge::RestorePurchases(RestoreCallback callback) {
    // Cleared before the network check, so that after an offline request a stray answer cannot
    // reach the callback of an earlier one.
    restoreDelegate = nullptr;
    if (!engine::Platform::InternetReachable()) return;
    engine::Debug::Log("RestorePurchases ");
    restoreDelegate = std::move(callback);
    NativePaymentPlugin::RestorePurchase();
}

void Bridge::EnablePaymentSandbox(bool active) {
    engine::Debug::Log(fmt::format("Sandbox enabled :{0}", active));
    NativePaymentPlugin::EnablePaymentSandbox(active);
}

void Bridge::GetPriceTable(PriceCallback callback) {
    // Price requests queue up, unlike login, restore and subscription requests, which have one
    // slot each. A single answer serves everyone waiting.
    onPriceGetTable.push_back(std::move(callback));
    NativePaymentPlugin::GetPriceTable();
}

void Bridge::GetSubscriptionDetails(SubscriptionCallback callback) {
    subscriptionDelegate = std::move(callback);
    NativePaymentPlugin::GetSubscriptionDetails();
}

std::optional<RawPurchaseDetailInfo> Bridge::FindRawPurchaseDetailInfoByCpOrderNo(const std::string& cpOrderNo) {
    return RawPurchaseDetailInfo::FromJson(NativePaymentPlugin::FindRawPurchaseDetailInfoByCpOrder(cpOrderNo));
}

// Reads the manager's field directly. TesselPaymentMgr::GetProductDictionary forwards to the
// platform manager, so calling it from here would recurse without end.
ProductMap& Bridge::GetProductDictionary() { return TesselPaymentMgr::Instance()->ProductDictionary; }

void Bridge::ShowSystemAlert(const std::string& title, const std::string& text) {
    engine::Debug::Log(title + ":" + text);
    NativePaymentPlugin::ShowAlartDialog(title, text);
}

void Bridge::SavePaymentState() { NativePaymentPlugin::SaveInventory(); }

std::string Bridge::Internal_ReadFromAssets(const std::string& name) {
    engine::Debug::Log("[PAYMENTMGR] Internal_ReadFromAssets:" + name);
    std::string text = NativePaymentPlugin::ReadTextFileFromAssets(name);
    engine::Debug::Log(text);
    return text;
}

void Bridge::OnRecordPurchaseSuccessOnly(const std::string& tradeNo, const std::string& productId, float price,
                                         const std::string& currency, const std::string& tradeType) {
    // The two reports are guarded separately, so a failure in the first does not suppress the
    // second.
    Report("purchase request", [&] {
        TesselTrackerMgr::Instance()->GetPlugin().OnRecordPurchaseRequest(tradeNo, productId, price, currency,
                                                                         tradeType);
    });
    Report("purchase", [&] {
        TesselTrackerMgr::Instance()->GetPlugin().OnRecordPurchaseSuccess(tradeNo, productId, price, currency,
                                                                         tradeType);
    });
}

void Bridge::Report(const char* what, const std::function<void()>& report) {
    // A tracker that fails must not take the purchase with it.
    try {
        report();
    } catch (const std::exception& e) {
        engine::Debug::LogError(fmt::format("[TesselPaymentAndroidMgr] {0} report failed: {1}", what, e.what()));
    } catch (...) {
        // Reached by exceptions not derived from std::exception, which carry no message to log.
        engine::Debug::LogError(fmt::format("[TesselPaymentAndroidMgr] {0} report failed", what));
    }
}

// ---- answers ----

void Bridge::OnRequestPurchaseCallback(const std::string& text) {
    engine::Debug::Log("OnRequestPurchaseCallback :" + text);
    if (text.find(',') == std::string::npos) return;
    const std::vector<std::string> f = Fields(text);
    if (f.size() < 4) return;
    // Remembered for OnProcessPurchaseCallback, which takes the payment method for its report from
    // here and not from its own text. For "A17,gem1,-,card" this is "card".
    lastPaymentMethod = f[3];
    // A product missing from the price table gets the default price, so the request is still
    // reported.
    const GProductPrice price = TesselPaymentMgr::GetLocalPrice(f[1]);
    Report("purchase request", [&] {
        TesselTrackerMgr::Instance()->GetPlugin().OnRecordPurchaseRequest(f[0], f[1], price.Amount(),
                                                                         price.CurrencyType, f[3]);
    });
}

// Narrows the answer down step by step. Text that cannot be split into three fields fails the
// purchase, an answer for another product leaves it running, and a matching one ends it as paid or
// failed. With "gem1" pending, "gem1,9000,A17" is the paid case and A17 the order id.
void Bridge::OnProcessPurchaseCallback(const std::string& text) {
    engine::Debug::Log("OnProcessPurchaseCallback" + text);
    if (!isPurchasing) {
        engine::Debug::LogWarning("[TesselPaymentAndroidMgr] no purchase under way, answer ignored: " + text);
        return;
    }
    const std::vector<std::string> f = Fields(text);
    if (text.find(',') == std::string::npos || f.size() < 3) {
        FailPurchase(text);  // not the answer's format
        return;
    }
    if (f[0] != purchase_.product) {
        engine::Debug::LogWarning("[TesselPaymentAndroidMgr] answer for another product ignored: " + text);
        return;
    }
    const GameStoreProduct* product = GetProductDictionary().find(f[0]);
    // The registry entry is needed even for a success code, because its Consumable flag chooses
    // the callback.
    if (f[1] != GamepayConst::RESULT_CODE_SUCCESS || !product) {
        FailPurchase(text);
        return;
    }
    const bool consumable = product->Consumable;
    engine::Debug::Log((consumable ? "consumableDelegate" : "nonconsumableDelegate") + text);
    // A reference into purchase_, good only until EndPurchase empties it. That is why the delegate
    // is picked a second time from the returned options.
    const PaymentCallback& held = consumable ? purchase_.consumableDelegate : purchase_.nonconsumableDelegate;
    if (!held) {
        FailPurchase(text);
        return;
    }
    // Grant first, then report.
    GameStorePurchaserOptions ended = EndPurchase();
    (consumable ? ended.consumableDelegate : ended.nonconsumableDelegate)(PaymentCallbackMsg(text));
    // Without an entry in the price table no success is reported, unlike the purchase request,
    // which falls back to the default price.
    if (const GProductPrice* price = TesselPaymentMgr::PriceDict.find(f[0])) {
        const GProductPrice paid = *price;
        const std::string method = lastPaymentMethod;
        Report("purchase", [&] {
            // The order id is field 2 and the product field 0 here, whereas
            // OnRequestPurchaseCallback receives the order id first.
            TesselTrackerMgr::Instance()->GetPlugin().OnRecordPurchaseSuccess(f[2], f[0], paid.Amount(),
                                                                             paid.CurrencyType, method);
        });
    }
}

void Bridge::OnPurchaseFailedCallback(const std::string& text) {
    engine::Debug::Log("OnPurchaseFailedCallback");
    if (!isPurchasing) {
        engine::Debug::LogWarning("[TesselPaymentAndroidMgr] no purchase under way, answer ignored: " + text);
        return;
    }
    // The text is passed on unparsed, so a failure is not compared with the pending product; it
    // ends whichever purchase is under way.
    FailPurchase(text);
}

void Bridge::OnRestoreCallback(const std::string& text) {
    std::vector<std::string> owned;
    if (HasBraces(text)) {
        try {
            Json answer = Json::parse(FrameworkUtils::TrimBom(text));
            if (!answer.is_object()) throw std::runtime_error("no object");
            for (auto it = answer.begin(); it != answer.end(); ++it) {
                // One nested object or array rejects the whole answer, not just its own entry.
                if (it->is_structured()) throw std::runtime_error("not a text value");
                // Only the string "true" counts. {"a":"true","b":"false","c":true} restores "a"
                // alone, as c is a JSON boolean.
                if (it->is_string() && it->get<std::string>() == "true") owned.push_back(it.key());
            }
        } catch (const std::exception&) {
            owned.clear();  // an answer that does not read restores nothing
        }
    }
    if (!restoreDelegate) {
        engine::Debug::Log("OnRestoreCallback delegate is null");
        return;
    }
    engine::Debug::Log("OnRestoreCallback:" + text);
    // The copy also lets the callback start another restore, which resets the member, without
    // destroying the function that is running.
    RestoreCallback callback = restoreDelegate;  // kept for a repeated answer
    callback(owned);
    NativePaymentPlugin::SaveInventory();
}

void Bridge::OnPriceGetCallback(const std::string& text) {
    engine::Debug::Log("OnPriceGetCallback :" + text);
    if (HasBraces(text)) {
        try {
            const Json table = Json::parse(FrameworkUtils::TrimBom(text));
            if (!table.is_object()) throw std::runtime_error("the price table is not a JSON object");
            // Entries are stored as they are read: if the third record throws, the first two stay
            // in the price table.
            for (auto it = table.begin(); it != table.end(); ++it)
                TesselPaymentMgr::PriceDict.set(it.key(), it->get<GProductPrice>());
        } catch (const std::exception& e) {
            engine::Debug::LogError(e.what());
        }
    }
    // Taken out before the loop, so a callback that asks for prices again joins the next round and
    // does not grow the list being walked. Callers get the raw text even when it did not parse.
    std::vector<PriceCallback> waiting = std::move(onPriceGetTable);
    onPriceGetTable.clear();
    for (const PriceCallback& callback : waiting)
        if (callback) callback(text);
}

void Bridge::OnLoginComplete(const std::string& text) {
    // The slot is emptied before the call, so a login started from inside the callback keeps its
    // own entry. OnLoginFailed uses the same slot, and whichever answer comes first consumes it.
    std::shared_ptr<ILoginCallback> callback = std::move(_cachedLoginCallback);
    _cachedLoginCallback.reset();
    if (callback) callback->OnLoginComplete(text);
}

void Bridge::OnLoginFailed(const std::string& text) {
    std::shared_ptr<ILoginCallback> callback = std::move(_cachedLoginCallback);
    _cachedLoginCallback.reset();
    if (callback) callback->OnLoginFailed(text);
}

void Bridge::OnSubscriptionDetailResponse(const std::string& json) {
    std::optional<SubscriptionResponseData> data;
    try {
        data = FrameworkUtils::JsonDeserialize<SubscriptionResponseData>(json);
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        return;  // not the answer's format: the callback is not called
    }
    // Taken only after the text has parsed, so an unreadable answer leaves the callback waiting
    // for the next one.
    SubscriptionCallback callback = std::move(subscriptionDelegate);
    subscriptionDelegate = nullptr;
    // The pointer refers to a local object and is valid only during the call; a callback that
    // needs the data later must copy it. It is null when deserialising gave no value.
    if (callback) callback(data ? &*data : nullptr);
}

}  // namespace game
