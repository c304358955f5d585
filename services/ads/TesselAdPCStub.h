// The desktop ad plug-in: every ad succeeds at once without showing anything.
#pragma once
#include "services/ads/TesselAdTemplate.h"

namespace game {

// Answers the ad calls where no real ads are shown. Both shows run the success action before they
// return, so a caller must have its state ready before asking; the failure action is never run,
// and an empty success action is skipped.
class TesselAdPCStub : public engine::ComponentT<TesselAdPCStub, TesselAdTemplate> {
public:
    void Init() override {}
    void SetBannerListener(ITesselAdBannerListener*) override {}
    void SetBannerLayout(int, int, int) override {}
    void RequestBanner() override {}
    void RequestInterstitial() override {}
    void RequestReward() override {}
    bool IsVideoAdAvaliable() override { return true; }
    void ShowRewardAd(Action success, Action) override {
        if (success) success();
    }
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowInterstitial(Action success, Action) override {
        if (success) success();
    }
};

}  // namespace game
