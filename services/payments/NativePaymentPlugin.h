// Stand-in of the maker's native payment plug-in (the Java class MGR_CLASS_NAME). No
// store exists here: every call is recorded through the native layer's stand-in, calls
// with a result return what a test scripted (NativeLayer::SetResult) or the answer of a
// device without the feature, and answers reach the bridge as engine messages to the
// object "TesselPaymentAndroidMgr" on a later frame (Answer). A restore is answered on
// its own with the products set as owned (none unless a test says otherwise).
#pragma once
#include <string>

namespace game {

class NativePaymentPlugin {
public:
    static inline const std::string MGR_CLASS_NAME = "com.corvane.plinthbridge.PlinthBridge";

    static void InitPlugin();
    static void SetEnvironment();
    static void Login();
    static void GetPriceTable();
    // True when a purchase may start; unscripted: whether the device has network.
    static bool GetNetworkAndIMEI();
    static void PurchaseItem(const std::string& order);
    static void RestorePurchase();
    static void SaveInventory();
    // Unscripted: empty text.
    static std::string ReadTextFileFromAssets(const std::string& name);
    // JSON of the purchase's raw details; unscripted: empty text (no such order).
    static std::string FindRawPurchaseDetailInfoByCpOrder(const std::string& cpOrderNo);
    static void ShowAlartDialog(const std::string& title, const std::string& text);
    static void EnablePaymentSandbox(bool active);
    static void GetSubscriptionDetails();

    // Sends `message(payload)` to the bridge, as the plug-in answers.
    static void Answer(const std::string& message, const std::string& payload);

    // The store's answer to the next restores: `productId` owned or not.
    static void SetOwned(const std::string& productId, bool owned);
    static void ResetForTests();
};

}  // namespace game
