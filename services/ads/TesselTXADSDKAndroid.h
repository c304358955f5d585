// The Android ad plug-in: forwards to the native ad SDK bridge TXADSDK. Loading ads is
// left to the native side, so the request operations do nothing and a video counts as
// available. It also takes the native bridge's pause messages "SEND_GAME_PAUSE" and
// "SEND_GAME_LIVE" (sent to the ad manager's object "TesselAdMgr", which carries this
// component) and pauses or resumes the game through the framework pause.
#pragma once
#include "services/ads/TesselAdTemplate.h"

namespace game {

class TesselTXADSDKAndroid : public engine::ComponentT<TesselTXADSDKAndroid, TesselAdTemplate> {
public:
    bool m_bInitialized = false;

    // First call only: initialises the native SDK.
    void Init() override;
    void SetBannerListener(ITesselAdBannerListener*) override {}
    // Gravity 48 (top) stays; any other value becomes 80 (bottom). Width and height are
    // the native side's business.
    void SetBannerLayout(int gravity, int width, int height) override;
    void RequestBanner() override {}
    void RequestInterstitial() override {}
    void RequestReward() override {}
    bool IsVideoAdAvaliable() override { return true; }
    void ShowRewardAd(Action success, Action fail) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial(Action success, Action fail) override;
    void ReportCustomEvent(const std::string& eventId, const std::map<std::string, std::string>* valueMap) override;

    // ---- the native bridge's messages (their text is not used) ----
    void SEND_GAME_PAUSE(const std::string&);
    void SEND_GAME_LIVE(const std::string&);
};

}  // namespace game
