// Base of the ad plug-ins: one component per way of showing ads (the desktop stub,
// the native ad SDK bridge), on the ad manager's object.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Object.h"

namespace game {

enum class TesselAdBannerGravity { TOP = 48, BOTTOM = 80 };

// Banner notices; only an argument type, no plug-in keeps or calls it.
class ITesselAdBannerListener {
public:
    virtual ~ITesselAdBannerListener() = default;
    virtual void OnBannerLoaded(const std::string&) = 0;
    virtual void OnBannerFailed(const std::string&) = 0;
    virtual void OnBannerClosed(const std::string&) = 0;
    virtual void OnBannerClicked(const std::string&) = 0;
};

class TesselAdTemplate : public engine::Component {
public:
    using Action = std::function<void()>;

    virtual void Init() = 0;
    virtual void SetBannerListener(ITesselAdBannerListener* listener) = 0;
    virtual void SetBannerLayout(int gravity, int width, int height) = 0;
    virtual void RequestBanner() = 0;
    virtual void RequestInterstitial() = 0;
    virtual void RequestReward() = 0;
    virtual bool IsVideoAdAvaliable() = 0;
    virtual void ShowRewardAd(Action success, Action fail) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial(Action success, Action fail) = 0;
    virtual void ReportCustomEvent(const std::string& /*eventId*/, const std::map<std::string, std::string>* /*valueMap*/) {}
    bool WantsUpdate() const override { return false; }
};

}  // namespace game
