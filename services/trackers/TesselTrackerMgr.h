// The tracker manager: owns the broadcast of the active trackers (attribution, plus
// analytics outside the CN build), through which the game records its events.
#pragma once
#include <memory>
#include <string>

#include "services/framework/SingletonMono.h"
#include "services/trackers/AddonBroadcast.h"

namespace game {

class TesselTrackerMgr : public SingletonMono<TesselTrackerMgr> {
public:
    bool isInit = false;

    // Once per process: names the manager's object "TesselTrackerMgr" and inits the trackers.
    void Init();
    // Built on first use; the build flags are read at that moment only.
    AddonBroadcast& GetPlugin();
    std::string GetChannelID() { return GetPlugin().GetChannelID(); }
    bool WantsUpdate() const override { return false; }

    // The mediation service named in ad-revenue reports.
    static constexpr const char* kAdPlatform = "Mediation";

private:
    std::shared_ptr<AddonBroadcast> m_AddonBroadcast;
};

}  // namespace game
