/*
 * Carries ad requests to the Java plug-in and brings its answers back. Requests leave through
 * CallJava as a method name with string arguments; answers arrive as messages bound by name to the
 * callbacks here. The interstitial and video shows share one pair of kept actions, so a show
 * started before the last one was answered replaces that one's pair. Banner messages leave the
 * pair alone.
 */
#include "services/ads/TXADSDK.h"

#include "engine/core/Debug.h"
#include "services/framework/FrameworkUtils.h"
#include "services/framework/NativeLayer.h"

namespace game {
namespace {
// Runs during static initialisation; the bool exists only so that the lambda has something to
// initialise. The strings are the message names, so renaming a method must leave its string as it
// is.
[[maybe_unused]] const bool kMessagesRegistered = [] {
    engine::Methods::Add<TXADSDK>("onShowSuccessCallback", &TXADSDK::onShowSuccessCallback);
    engine::Methods::Add<TXADSDK>("onShowFailedCallback", &TXADSDK::onShowFailedCallback);
    engine::Methods::Add<TXADSDK>("onADCompleteCallback", &TXADSDK::onADCompleteCallback);
    engine::Methods::Add<TXADSDK>("onADClickCallback", &TXADSDK::onADClickCallback);
    engine::Methods::Add<TXADSDK>("onADCloseCallback", &TXADSDK::onADCloseCallback);
    engine::Methods::Add<TXADSDK>("onBannerLoadedCallback", &TXADSDK::onBannerLoadedCallback);
    engine::Methods::Add<TXADSDK>("onBannerShowCallback", &TXADSDK::onBannerShowCallback);
    engine::Methods::Add<TXADSDK>("onBannerCloseCallback", &TXADSDK::onBannerCloseCallback);
    engine::Methods::Add<TXADSDK>("onBannerErrorCallback", &TXADSDK::onBannerErrorCallback);
    return true;
}();
}  // namespace

void TXADSDK::Awake() {
    NamedBridge<TXADSDK>::Awake();
    // An object already due for destruction after the base Awake is not marked as initialised.
    if (!gameObject()->destroyPending()) m_bInitialized = true;
}

// Each call goes to the plug-in's instance (the class's static GetInstance()).
void TXADSDK::CallJava(const std::string& method, std::vector<std::string> args) {
    NativeLayer::Call(MGR_CLASS_NAME, method, std::move(args));
}

// Replaces both actions together, so a new show is never paired with an older show's failure
// action. Either may be empty, since the callbacks test before they call.
void TXADSDK::Keep(Action success, Action fail) {
    successAction = std::move(success);
    failAction = std::move(fail);
}

void TXADSDK::Initialize() { CallJava("initialize"); }
void TXADSDK::SetBannerLayoutGravity(int gravity) { CallJava("setBannerLayoutGravity", {std::to_string(gravity)}); }

void TXADSDK::ReportCustomEvent(const std::string& eventId, const std::map<std::string, std::string>* map) {
    // Without a map the second argument is still sent, as an empty string, so the Java method gets
    // two arguments either way.
    CallJava("reportCustomEvent", {eventId, map ? FrameworkUtils::JsonSerialize(*map, false) : std::string()});
}

void TXADSDK::ShowBannerAd() { CallJava("showBannerAd"); }
void TXADSDK::HideBannerAd() { CallJava("hideBannerAd"); }

void TXADSDK::ShowInterstitialAd(Action success, Action fail) {
    // Kept before the request goes out, so that an answer finds this show's actions in place.
    Keep(std::move(success), std::move(fail));
    CallJava("showInterstitialAd");
}

void TXADSDK::ShowVideoAd(Action success, Action fail) {
    Keep(std::move(success), std::move(fail));
    CallJava("showVideoAd");
}

void TXADSDK::ShowInterstitialAdWithTimeInterval(Action success, Action fail) {
    Keep(std::move(success), std::move(fail));
    CallJava("showInterstitialAdWithTimeInterval");
}

void TXADSDK::EnableDebugOutput() { CallJava("enableDebugOutput"); }
void TXADSDK::ShowTestPanel() { CallJava("showTestPanel"); }

void TXADSDK::onShowFailedCallback(const std::string&) {
    engine::Debug::Log("onShowFailedCallback");
    // Taken out, and both fields cleared, before the call: the action may start another show,
    // whose newly kept actions would be lost if the clearing came afterwards.
    Action fail = std::move(failAction);
    successAction = nullptr;
    failAction = nullptr;
    if (!fail) {
        engine::Debug::Log("onShowFailedCallback - failAction is null");
        return;
    }
    fail();
}

// Completion is only logged: the success action waits for the close message, so the kept pair
// stays untouched here.
void TXADSDK::onADCompleteCallback(const std::string&) { engine::Debug::Log("onADCompleteCallback"); }
void TXADSDK::onADClickCallback(const std::string&) { engine::Debug::Log("onADClickCallback"); }

void TXADSDK::onADCloseCallback(const std::string&) {
    engine::Debug::Log("onADCloseCallback");
    Action success = std::move(successAction);
    successAction = nullptr;
    failAction = nullptr;
    if (success) success();
}

// The listener is a raw pointer that is not owned here; it must be reset through SetBannerListener
// before the listener is destroyed.
void TXADSDK::onBannerShowCallback(const std::string& msg) {
    if (bannerListener) bannerListener->onBannerShow(msg);
}
void TXADSDK::onBannerCloseCallback(const std::string& msg) {
    if (bannerListener) bannerListener->onBannerClose(msg);
}
void TXADSDK::onBannerErrorCallback(const std::string& msg) {
    if (bannerListener) bannerListener->onBannerError(msg);
}

}  // namespace game
