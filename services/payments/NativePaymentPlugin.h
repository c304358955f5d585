// Stand-in of the maker's native payment plug-in. No store exists here: calls are
// recorded through the native layer's stand-in, and a restore is answered on the next
// frame with the products set as owned (none unless a test says otherwise), as the
// message "OnRestoreCallback" to the object "TesselPaymentAndroidMgr".
#pragma once
#include <string>

namespace game {

class NativePaymentPlugin {
public:
    static inline const std::string MGR_CLASS_NAME = "com.corvane.plinthbridge.PlinthBridge";

    static void InitPlugin();
    static void RestorePurchase();
    static void SaveInventory();

    // The store's answer to the next restores: `productId` owned or not.
    static void SetOwned(const std::string& productId, bool owned);
    static void ResetForTests();
};

}  // namespace game
