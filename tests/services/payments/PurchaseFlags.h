// The build's flags with the purchase side on, as a development build ships them,
// for the life of one object (a test fixture's member): the shipped "GameConf.json"
// with "EnableIap" true, written into the test's data folder and read from there.
// The purchase glue, the product table, the payment manager and the native
// stand-ins start fresh and are left fresh.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Platform.h"
#include "services/framework/FrameworkUtils.h"
#include "services/framework/NativeLayer.h"
#include "services/framework/TXCoreUtils.h"
#include "services/game/GameIAPManager.h"
#include "services/game/IAPProductstTable.h"
#include "services/payments/NativePaymentPlugin.h"
#include "services/payments/TesselPaymentMgr.h"

namespace testutil {

class PurchaseFlags {
public:
    explicit PurchaseFlags(const std::string& dataDir) {
        const std::string flags = dataDir + "/flags";
        std::filesystem::create_directories(flags);
        std::ifstream shipped(std::string(PEBBLECAST_SOURCE_DIR) + "/assets/GameConf.json");
        game::Json conf = game::Json::parse(shipped);
        conf["EnableIap"] = true;
        std::ofstream(flags + "/GameConf.json") << conf.dump();
        game::TXCoreUtils::SetAssetRoot(flags);
        Fresh();
    }
    ~PurchaseFlags() {
        game::TXCoreUtils::SetAssetRoot("");
        engine::Platform::ForcePlatformForTests("");
        Fresh();
    }
    PurchaseFlags(const PurchaseFlags&) = delete;
    PurchaseFlags& operator=(const PurchaseFlags&) = delete;

    static void Fresh() {
        game::GameIAPManager::ResetForTests();
        game::IAPProductstTable::ResetForTests();
        game::TesselPaymentMgr::ResetForTests();
        game::NativePaymentPlugin::ResetForTests();
        game::NativeLayer::Clear();
    }
};

}  // namespace testutil
