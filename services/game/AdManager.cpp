/*
 * Routes the pages' ad, analytics and purchase calls to the managers behind them and adds the
 * popups shown on failure. registered_ holds the one live component: Instance creates it on
 * demand, Awake claims the slot or destroys a duplicate, and OnDestroy frees it. The caller's
 * callbacks are wrapped in lambdas, so the caller's part runs first and the logging, popup and new
 * ad request follow.
 */
#include "services/game/AdManager.h"

#include "engine/core/Debug.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/core/Main.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "services/ads/TesselAdMgr.h"
#include "services/framework/TXCoreUtils.h"
#include "services/game/GameAdManager.h"
#include "services/game/GameIAPManager.h"
#include "services/trackers/TesselTrackerMgr.h"

namespace game {

AdManager* AdManager::Instance() {
    if (registered_) return registered_.get();
    engine::GameObject* go = engine::GameObject::Create(kObjectName);
    if (!go) return nullptr;  // no scene loaded yet; the engine has logged it
    engine::GameObject::DontDestroyOnLoad(go);
    go->AddComponent<AdManager>();  // registers itself in Awake
    // Awake fills registered_, so it must have run inside AddComponent for this to return the new
    // facade.
    return registered_.get();
}

void AdManager::Awake() {
    // A duplicate returns here before it can replace the registration or start the payment side.
    if (registered_ && registered_.get() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    registered_.reset(this);
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // Init ignores repeated calls, so a facade created after the first was destroyed does not
    // register the products again.
    if (TXCoreUtils::GetGameConf().EnableIap) GameIAPManager::Init();
}

void AdManager::OnDestroy() {
    // The test keeps a dying duplicate from clearing the registration of the facade that is still
    // in use.
    if (registered_.get() == this) registered_.reset();
}

void AdManager::PlayRewardAd(AdPlaySuccessCallback onSuccess, AdPlayFailedCallback onFailed) {
    // The actions hold only the caller's callbacks: the popup that asked for the ad
    // has closed by the time a real ad ends.
    auto done = [onSuccess] {
        if (onSuccess) onSuccess();
        engine::Debug::Log("开始播放激励视频广告");
    };
    auto failed = [onFailed] {
        if (onFailed) onFailed(kVideoFailedMessage);
        engine::Debug::LogError(kVideoFailedMessage);
        // A missing text still opens the popup, with an empty message.
        ShowFailurePopup(Main::config()->Fg_language()->GetLanguageText(std::string(kVideoFailedKey)).value_or(""));
        // The lambda does not capture this; the facade is looked up when the ad fails, and a null
        // result skips the new request.
        if (AdManager* facade = Instance()) facade->RequestReward();
    };
    GameAdManager::Instance()->ShowVideo(done, failed);
}

void AdManager::RequestReward() { TesselAdMgr::Instance()->GetRewardPlugin()->RequestReward(); }

void AdManager::PlayInterstitialAd() {
    GameAdManager::Instance()->ShowInterstitial();
    engine::Debug::Log("开始播放插屏广告");
}

void AdManager::PlayBannerAd() {
    GameAdManager::Instance()->ShowBanner();
    engine::Debug::Log("开始播放横幅广告");
}

void AdManager::RemoveBannerAd() { GameAdManager::Instance()->RemoveBanner(); }

void AdManager::OnRecordEvent(const std::string& eventName) {
    TesselTrackerMgr::Instance()->GetPlugin().OnRecordEvent(eventName);
}

void AdManager::OnPurchase(const std::string& productId, paymentSuccessCallback onSuccess,
                           paymentFailedCallback onFailed) {
    GameIAPManager::BuyItem(
        productId,
        [onSuccess](const std::string&) {
            // The facade's success callback takes no argument, so the product id ends here.
            if (onSuccess) onSuccess();
        },
        [onFailed](const std::string&) {
            if (onFailed) onFailed(kPurchaseFailedMessage);
            ShowFailurePopup(Main::config()->Fg_language()->GetLanguageText(std::string(kPurchaseFailedKey)).value_or(""));
        });
}

void AdManager::ShowFailurePopup(const std::string& message) {
    const std::string& address = Main::prefabPaths()->PageAdError;
    // The popup gets its own address as the first argument and the text as the second.
    Main::popMgr()->OpenPopup(address, ObjArray{address, message});
}

}  // namespace game
