// The ad plug-in manager: picks the plug-in of each ad kind (banner, interstitial,
// rewarded video) and initialises them. On this platform every kind uses the desktop
// stub.
#pragma once
#include "engine/core/Ref.h"
#include "services/ads/TesselAdTemplate.h"
#include "services/framework/SingletonMono.h"

namespace game {

class TesselAdMgr : public SingletonMono<TesselAdMgr> {
public:
    engine::Ref<TesselAdTemplate> bannerAdTemplateTemplate;
    engine::Ref<TesselAdTemplate> instAdTemplateTemplate;
    engine::Ref<TesselAdTemplate> rewardAdTemplate;
    bool isInit = false;

    // Once: names the object "TesselAdMgr" and inits the banner, interstitial and
    // rewarded plug-ins in that order.
    void Init();
    // The kind's plug-in component on this object (added when missing), chosen anew
    // at every call.
    TesselAdTemplate* GetBannerPlugin();
    TesselAdTemplate* GetInstPlugin();
    TesselAdTemplate* GetRewardPlugin();
    bool WantsUpdate() const override { return false; }

private:
    TesselAdTemplate* ChoosePlugin();
};

}  // namespace game
