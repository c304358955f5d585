#include "services/payments/NativePaymentPlugin.h"

#include <mutex>

#include "engine/util/OrderedMap.h"
#include "services/framework/FrameworkUtils.h"
#include "services/framework/NativeLayer.h"

namespace game {
namespace {
const char* const kBridgeObject = "TesselPaymentAndroidMgr";

struct State {
    std::mutex lock;
    engine::OrderedMap<std::string, bool> owned;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void NativePaymentPlugin::InitPlugin() { NativeLayer::Call(MGR_CLASS_NAME, "InitPlugin"); }

void NativePaymentPlugin::SaveInventory() { NativeLayer::Call(MGR_CLASS_NAME, "SaveInventory"); }

void NativePaymentPlugin::RestorePurchase() {
    NativeLayer::Call(MGR_CLASS_NAME, "RestorePurchase");
    Json answer = Json::object();
    {
        std::lock_guard<std::mutex> hold(S().lock);
        for (const auto& [id, owned] : S().owned) answer[id] = owned ? "true" : "false";
    }
    NativeLayer::SendMessage(kBridgeObject, "OnRestoreCallback", answer.dump());
}

void NativePaymentPlugin::SetOwned(const std::string& productId, bool owned) {
    std::lock_guard<std::mutex> hold(S().lock);
    S().owned.set(productId, owned);
}

void NativePaymentPlugin::ResetForTests() {
    std::lock_guard<std::mutex> hold(S().lock);
    S().owned.clear();
}

}  // namespace game
