// The ad facade the pages call: a rewarded ad with success and failure callbacks
// (a failure also opens the ad-error message and asks for a new rewarded ad), an
// interstitial, the banner, named analytics events and purchases. A component on the
// persistent object "MultiAdManager"; the first one created registers itself (and
// starts the payment side when the build enables purchases), later ones destroy
// their own object.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/config/TextKeys.h"

namespace game {

class AdManager : public engine::ComponentT<AdManager> {
public:
    using AdPlaySuccessCallback = std::function<void()>;
    using AdPlayFailedCallback = std::function<void(const std::string& message)>;
    using paymentSuccessCallback = std::function<void()>;
    using paymentFailedCallback = std::function<void(const std::string& message)>;

    static constexpr const char* kObjectName = "MultiAdManager";
    // What a failed rewarded ad hands to the caller's failure callback.
    static constexpr const char* kVideoFailedMessage = "播放视频广告失败";
    // The ad-error message's language key.
    static constexpr const char* kVideoFailedKey = TextKey("L_991113");
    // What a failed purchase hands to the caller's failure callback, and its message's key.
    static constexpr const char* kPurchaseFailedMessage = "支付失败";
    static constexpr const char* kPurchaseFailedKey = TextKey("L_991114");

    // The registered facade; made on a new persistent "MultiAdManager" when none is.
    // Null only before any scene is loaded.
    static AdManager* Instance();

    // Either callback may be empty. Success runs after a watched ad (at once while ads
    // are removed); failure gets kVideoFailedMessage, then the facade logs, opens
    // PageAdError with the text of kVideoFailedKey and requests a new rewarded ad.
    void PlayRewardAd(AdPlaySuccessCallback onSuccess, AdPlayFailedCallback onFailed);
    // Asks the rewarded plug-in for a new ad.
    void RequestReward();
    void PlayInterstitialAd();
    void PlayBannerAd();
    void RemoveBannerAd();
    // Hands the event name to the tracker broadcast.
    void OnRecordEvent(const std::string& eventName);
    // Buys a product through the purchase glue. Either callback may be empty; a
    // failure gets kPurchaseFailedMessage (not the store's own message), then the
    // facade opens PageAdError with the text of kPurchaseFailedKey.
    void OnPurchase(const std::string& productId, paymentSuccessCallback onSuccess, paymentFailedCallback onFailed);

    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override { return false; }

private:
    // Opens PageAdError with this already translated message.
    static void ShowFailurePopup(const std::string& message);
    static inline engine::Ref<AdManager> registered_;
};

}  // namespace game
