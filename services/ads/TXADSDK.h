// The bridge to the maker's native ad plug-in (the Java class MGR_CLASS_NAME, reached
// through the native layer): a component on the persistent object "TXADPlinthMgr".
// Show requests keep their success and failure actions; the plug-in answers with
// engine messages to "TXADPlinthMgr" on a later frame: "onADCloseCallback" once the ad
// was watched and closed (the reward, or an interstitial's success), or
// "onShowFailedCallback".
//
// One answer per show: the first close or failure takes both kept actions and runs
// its own, so a repeated close grants nothing more and a failure after a close runs
// nothing. Main thread only.
#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "services/payments/NamedBridge.h"

namespace game {

// The plug-in's answers to a show.
class ITXADSDKCallback {
public:
    virtual ~ITXADSDKCallback() = default;
    virtual void onShowSuccessCallback(const std::string& msg) = 0;
    virtual void onShowFailedCallback(const std::string& msg) = 0;
    virtual void onADCompleteCallback(const std::string& msg) = 0;
    virtual void onADClickCallback(const std::string& msg) = 0;
    virtual void onADCloseCallback(const std::string& msg) = 0;
};

// Banner notices, passed on to a listener when one is set.
class ITXADSDKBannerCallback {
public:
    virtual ~ITXADSDKBannerCallback() = default;
    virtual void onBannerLoaded(const std::string& msg) = 0;
    virtual void onBannerShow(const std::string& msg) = 0;
    virtual void onBannerClose(const std::string& msg) = 0;
    virtual void onBannerError(const std::string& msg) = 0;
};

class TXADSDK : public engine::ComponentT<TXADSDK, NamedBridge<TXADSDK>>, public ITXADSDKCallback {
public:
    using Action = std::function<void()>;
    static constexpr const char* kObjectName = "TXADPlinthMgr";
    static inline const std::string MGR_CLASS_NAME = "com.corvane.tessel_adsdk.txadsdkplinthbridge.PlinthBridge";

    // The actions of the show waiting for its answer (empty once answered).
    Action successAction;
    Action failAction;
    ITXADSDKBannerCallback* bannerListener = nullptr;

    void Initialize();
    void SetBannerLayoutGravity(int gravity);
    // The map as compact JSON, or "" without one.
    void ReportCustomEvent(const std::string& eventId, const std::map<std::string, std::string>* map);
    void ShowBannerAd();
    void HideBannerAd();
    void ShowInterstitialAd(Action success, Action fail);
    void ShowVideoAd(Action success, Action fail);
    void ShowInterstitialAdWithTimeInterval(Action success, Action fail);
    void EnableDebugOutput();
    void ShowTestPanel();
    void SetBannerListener(ITXADSDKBannerCallback* listener) { bannerListener = listener; }

    // ---- the plug-in's messages ----
    void onShowSuccessCallback(const std::string&) override {}
    void onShowFailedCallback(const std::string& msg) override;
    void onADCompleteCallback(const std::string& msg) override;
    void onADClickCallback(const std::string& msg) override;
    void onADCloseCallback(const std::string& msg) override;
    void onBannerLoadedCallback(const std::string&) {}
    void onBannerShowCallback(const std::string& msg);
    void onBannerCloseCallback(const std::string& msg);
    void onBannerErrorCallback(const std::string& msg);

    void Awake() override;

private:
    void CallJava(const std::string& method, std::vector<std::string> args = {});
    void Keep(Action success, Action fail);
};

}  // namespace game
