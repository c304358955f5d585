/*
 * Builds the tracker broadcast on demand and starts its trackers once.
 */
#include "services/trackers/TesselTrackerMgr.h"

#include "services/framework/TXCoreUtils.h"
#include "services/trackers/TesselTrackerAnalytics.h"
#include "services/trackers/TesselTrackerAttribution.h"

namespace game {

void TesselTrackerMgr::Init() {
    if (isInit) return;
    // Set before the trackers start, so a nested call to Init returns at once.
    isInit = true;
    gameObject()->SetName("TesselTrackerMgr");
    GetPlugin().Init();
}

AddonBroadcast& TesselTrackerMgr::GetPlugin() {
    if (!m_AddonBroadcast) {
        m_AddonBroadcast = std::make_shared<AddonBroadcast>();
        // Registered first, so this tracker answers the broadcast's GetChannelID.
        m_AddonBroadcast->RegisterAddon<TesselTrackerAttribution>();
        if (!TXCoreUtils::GetGameConf().IsCn) m_AddonBroadcast->RegisterAddon<TesselTrackerAnalytics>();
    }
    return *m_AddonBroadcast;
}

}  // namespace game
