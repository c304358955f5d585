// The payment side over a scripted native plug-in: the platform taken for Android (or
// left as the desktop), the payment templates registered, the product table, the
// price table and the native recorders fresh for every test.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "screens/ScreenRegistry.h"
#include "services/game/GameIAPManager.h"
#include "services/payments/FakeStoreDialog.h"
#include "services/payments/NativePaymentPlugin.h"
#include "services/payments/TesselPaymentMgr.h"
#include "tests/services/ServicesFixture.h"

namespace testutil {

// Whether the purchase wait overlay is up.
inline bool PurchaseOverlayShown() {
    const engine::GameObject* wait = engine::GameObject::Find("_Tessel_ModelWait");
    return wait && wait->activeInHierarchy();
}
// The one store dialog shown, or null.
inline game::FakeStoreDialog* ShownStoreDialog() {
    auto dialogs = engine::GameObject::FindObjectsOfType<game::FakeStoreDialog>();
    return dialogs.size() == 1 && dialogs[0]->gameObject()->activeInHierarchy() ? dialogs[0] : nullptr;
}

class PaymentTest : public ServicesTest {
protected:
    virtual const char* Platform() const { return "Android"; }

    void SetUp() override {
        ServicesTest::SetUp();
        engine::Platform::ForcePlatformForTests(Platform());
        game::RegisterPaymentScreens();
        Fresh();
    }
    void TearDown() override {
        Fresh();
        engine::Time::SetTimeScale(1);
        engine::Platform::SetOffline(false);
        engine::Platform::ForcePlatformForTests("");
        ServicesTest::TearDown();
        engine::Templates::Clear();
    }

    // The plug-in's answer, delivered on the next frame.
    static void Answer(const std::string& message, const std::string& payload) {
        game::NativePaymentPlugin::Answer(message, payload);
        engine::Engine::RunFrames(1);
    }
    static game::TesselPaymentMgr& Payments() { return *game::TesselPaymentMgr::Instance(); }
    static bool OverlayShown() { return PurchaseOverlayShown(); }
    static size_t Orders() { return game::NativeLayer::CallsTo("PurchaseItem").size(); }

    // One purchase through the game's glue; its outcome lands in `granted` / `failed`.
    void Buy(const std::string& productId) {
        game::GameIAPManager::BuyItem(
            productId,
            [this](const std::string& id) {
                granted.push_back(id);
                overlayAtAnswer.push_back(OverlayShown());
            },
            [this](const std::string& message) {
                failed.push_back(message);
                overlayAtAnswer.push_back(OverlayShown());
            });
    }
    std::vector<std::string> granted, failed;
    std::vector<bool> overlayAtAnswer;  // whether the overlay was up as each answer arrived

private:
    static void Fresh() {
        game::GameIAPManager::ResetForTests();
        game::IAPProductstTable::ResetForTests();
        game::TesselPaymentMgr::ResetForTests();
        game::NativePaymentPlugin::ResetForTests();
    }
};

}  // namespace testutil
