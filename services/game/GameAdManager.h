// The game's ad policy: the persistent ads-removed flag, the first ad requests, the
// rewarded ad with its fallback to an interstitial, and the count of finished video
// ads with its analytics milestones. While ads are removed, showing and requesting do
// nothing and a rewarded ad succeeds at once; RemoveBanner still hides the banner.
#pragma once
#include <array>
#include <functional>

#include "services/framework/SingletonMono.h"
#include "services/trackers/TrackerClients.h"

namespace game {

class GameAdManager : public SingletonMono<GameAdManager>, public IDeviceAttributionHandler {
public:
    using Action = std::function<void()>;

    static constexpr const char* AD_REMOVE_KEY = "tx_ad_remove";
    static constexpr const char* VIDEO_AD_COUNT_KEY = "tx_video_ad_count";
    static constexpr std::array<int, 4> VIDEO_AD_REPORT_THRESHOLDS = {10, 20, 30, 50};

    bool isInit = false;
    bool isAdRemoved = false;

    // Called once at start-up: reads the flag and, unless ads are removed, starts the
    // ad plug-ins and requests the first ads.
    void Init();
    // Reads the flag again.
    bool IsAdRemoved();
    // Stores the flag (1 or 0) and saves the prefs store at once. Does not hide the
    // banner: callers call RemoveBanner after it.
    void SetAdRemove(bool removed);
    void RequestAds();
    void ShowBanner();
    void RemoveBanner();
    void ShowInterstitial();
    // The rewarded ad; an interstitial stands in when no video is available.
    void ShowVideo(Action onSuccess, Action onFail);
    bool IsVideoAdAvaliable();
    // Counts one finished video ad; the 10th, 20th, 30th and 50th are recorded as events.
    void ReportVideoAdCount();

    void OnDeviceAttribution(const Json& attribution) override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace game
