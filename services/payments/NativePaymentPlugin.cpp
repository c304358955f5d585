/*
 * Passes payment requests to the native layer by method name and plays the store's part for
 * restores. Call and Result put the plug-in's class name on each request, Result also carrying the
 * text to return when there is no other answer. Answers travel the opposite way, through Answer,
 * as messages to the bridge object. The only state is the map of owned products, which SetOwned
 * fills, RestorePurchase reads and a mutex guards.
 */
#include "services/payments/NativePaymentPlugin.h"

#include <mutex>

#include "engine/platform/Platform.h"
#include "engine/util/OrderedMap.h"
#include "services/framework/FrameworkUtils.h"
#include "services/framework/NativeLayer.h"

namespace game {
namespace {
// Must equal the name of the object that carries the bridge component, since messages are
// addressed by it.
const char* const kBridgeObject = "TesselPaymentAndroidMgr";

struct State {
    std::mutex lock;
    engine::OrderedMap<std::string, bool> owned;
};
// Built on first use, so no other static object's initialisation can meet it unmade.
State& S() {
    static State s;
    return s;
}

void Call(const std::string& method, std::vector<std::string> args = {}) {
    NativeLayer::Call(NativePaymentPlugin::MGR_CLASS_NAME, method, std::move(args));
}
std::string Result(const std::string& method, std::vector<std::string> args, const std::string& otherwise) {
    return NativeLayer::CallForResult(NativePaymentPlugin::MGR_CLASS_NAME, method, std::move(args), otherwise);
}
}  // namespace

void NativePaymentPlugin::InitPlugin() { Call("InitPlugin"); }
void NativePaymentPlugin::SetEnvironment() { Call("SetEnvironment"); }
void NativePaymentPlugin::Login() { Call("Login"); }
void NativePaymentPlugin::GetPriceTable() { Call("GetPriceTable"); }

bool NativePaymentPlugin::GetNetworkAndIMEI() {
    // The fallback is worded as the plug-in would answer, so one comparison serves both; a result
    // other than exactly "true" counts as no.
    return Result("GetNetworkAndIMEI", {}, engine::Platform::InternetReachable() ? "true" : "false") == "true";
}

void NativePaymentPlugin::PurchaseItem(const std::string& order) { Call("PurchaseItem", {order}); }
void NativePaymentPlugin::SaveInventory() { Call("SaveInventory"); }

std::string NativePaymentPlugin::ReadTextFileFromAssets(const std::string& name) {
    return Result("ReadTextFileFromAssets", {name}, "");
}

std::string NativePaymentPlugin::FindRawPurchaseDetailInfoByCpOrder(const std::string& cpOrderNo) {
    return Result("FindRawPurchaseDetailInfoByCpOrder", {cpOrderNo}, "");
}

void NativePaymentPlugin::ShowAlartDialog(const std::string& title, const std::string& text) {
    Call("ShowAlartDialog", {title, text});
}
void NativePaymentPlugin::EnablePaymentSandbox(bool active) {
    Call("EnablePaymentSandbox", {active ? "true" : "false"});
}
void NativePaymentPlugin::GetSubscriptionDetails() { Call("GetSubscriptionDetails"); }

void NativePaymentPlugin::RestorePurchase() {
    Call("RestorePurchase");
    // Starts as an object so that an empty map is sent as "{}" and not as null.
    Json answer = Json::object();
    {
        std::lock_guard<std::mutex> hold(S().lock);
        // Ownership goes out as the texts "true" and "false", not as JSON booleans:
        // {"remove_ads_1":"true"}. Products set as not owned are listed too.
        for (const auto& [id, owned] : S().owned) answer[id] = owned ? "true" : "false";
    }
    // Sent after the lock is released, so the mutex is never held while the native layer runs.
    Answer("OnRestoreCallback", answer.dump());
}

void NativePaymentPlugin::Answer(const std::string& message, const std::string& payload) {
    NativeLayer::SendMessage(kBridgeObject, message, payload);
}

void NativePaymentPlugin::SetOwned(const std::string& productId, bool owned) {
    std::lock_guard<std::mutex> hold(S().lock);
    S().owned.set(productId, owned);
}

// Clears only the owned products; calls and results held by the native layer are not touched here.
void NativePaymentPlugin::ResetForTests() {
    std::lock_guard<std::mutex> hold(S().lock);
    S().owned.clear();
}

}  // namespace game
