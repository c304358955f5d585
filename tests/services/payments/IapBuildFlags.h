// The build flags of a build that sells (the shipped "GameConf.json" with EnableIap
// on), written under a test's data folder, and the payment side's globals put back
// to their start.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "services/framework/FrameworkUtils.h"
#include "services/framework/NativeLayer.h"
#include "services/framework/TXCoreUtils.h"
#include "services/game/GameIAPManager.h"
#include "services/game/IAPProductstTable.h"
#include "services/payments/NativePaymentPlugin.h"
#include "services/payments/TesselPaymentMgr.h"

namespace testutil {

inline void ResetPaymentSide() {
    game::GameIAPManager::ResetForTests();
    game::IAPProductstTable::ResetForTests();
    game::TesselPaymentMgr::ResetForTests();
    game::NativePaymentPlugin::ResetForTests();
    game::NativeLayer::Clear();
}

// Reads the flags from `dataDir`/flags from now on (TXCoreUtils::SetAssetRoot("") undoes it).
inline void UseIapBuildFlags(const std::string& dataDir) {
    const std::string flags = dataDir + "/flags";
    std::filesystem::create_directories(flags);
    std::ifstream shipped(std::string(PEBBLECAST_SOURCE_DIR) + "/assets/GameConf.json");
    game::Json conf = game::Json::parse(shipped);
    conf["EnableIap"] = true;
    std::ofstream(flags + "/GameConf.json") << conf.dump();
    game::TXCoreUtils::SetAssetRoot(flags);
}

}  // namespace testutil
