/*
 * Decides which ad calls reach the TesselAdMgr plug-ins, using isInit and isAdRemoved, and keeps
 * the ads-removed flag and the video count in XPlayerPrefs. Init has to come first: until it has
 * run, RequestAds and ShowInterstitial return without doing anything. ShowVideo chooses between a
 * rewarded video and an interstitial and sends either success through one wrapper, which calls the
 * caller back and then counts the ad.
 */
#include "services/game/GameAdManager.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "services/ads/TesselAdMgr.h"
#include "services/prefs/XPlayerPrefs.h"
#include "services/trackers/TesselTrackerMgr.h"

namespace game {
namespace {
constexpr int kBannerWidth = 320;
constexpr int kBannerHeight = 50;
}  // namespace

void GameAdManager::Init() {
    // Only a stored 1 removes the ads; a missing key reads as 0.
    isAdRemoved = XPlayerPrefs::GetInt(AD_REMOVE_KEY, 0) == 1;
    engine::Debug::Log("GameAdManager init");
    // Must be set before RequestAds below, which returns at once while it is false.
    isInit = true;
    // Registered ahead of the early return, so attribution data is logged even when ads are
    // removed.
    AttributionClient::SetDeviceAttributionHandler(this);
    if (isAdRemoved) return;
    TesselAdMgr::Instance()->Init();
    RequestAds();
}

bool GameAdManager::IsAdRemoved() {
    isAdRemoved = XPlayerPrefs::GetInt(AD_REMOVE_KEY, 0) == 1;
    return isAdRemoved;
}

void GameAdManager::SetAdRemove(bool removed) {
    XPlayerPrefs::SetInt(AD_REMOVE_KEY, removed ? 1 : 0);
    XPlayerPrefs::Save();
    isAdRemoved = removed;
}

void GameAdManager::RequestAds() {
    if (!isInit || isAdRemoved) return;
    engine::Debug::Log("GameAdManager RequestAds");
    TesselAdMgr* ads = TesselAdMgr::Instance();
    // The banner only gets its layout here, 320 by 50 at the bottom; ShowBanner displays it later.
    ads->GetBannerPlugin()->SetBannerLayout(static_cast<int>(TesselAdBannerGravity::BOTTOM), kBannerWidth,
                                           kBannerHeight);
    ads->GetInstPlugin()->RequestInterstitial();
    ads->GetRewardPlugin()->RequestReward();
}

void GameAdManager::ShowBanner() {
    if (isAdRemoved) return;
    engine::Debug::Log("[GameAdManager]Show Banner ad");
    TesselAdMgr::Instance()->GetBannerPlugin()->ShowBanner();
}

void GameAdManager::RemoveBanner() {
    engine::Debug::Log("[GameAdManager]Remove Banner ad");
    TesselAdMgr::Instance()->GetBannerPlugin()->HideBanner();
}

void GameAdManager::ShowInterstitial() {
    if (!isInit || isAdRemoved) return;
    engine::Debug::Log("[GameAdManager]Show Interstitial ad");
    // Nothing is done on success; a failure requests another interstitial for a later call.
    TesselAdMgr::Instance()->GetInstPlugin()->ShowInterstitial(
        [] {}, [] { TesselAdMgr::Instance()->GetInstPlugin()->RequestInterstitial(); });
}

void GameAdManager::ShowVideo(Action onSuccess, Action onFail) {
    if (isAdRemoved) {
        // No ad was played, so the video count stays as it is.
        if (onSuccess) onSuccess();
        return;
    }
    engine::Debug::Log("[GameAdManager]Show video ad");
    // The manager may be gone when the ad ends: the test of self then skips the count, while the
    // caller's callback still runs.
    engine::Ref<GameAdManager> self(this);
    auto succeeded = [self, onSuccess] {
        if (onSuccess) onSuccess();
        if (self) self->ReportVideoAdCount();
    };
    TesselAdMgr* ads = TesselAdMgr::Instance();
    if (ads->GetRewardPlugin()->IsVideoAdAvaliable()) {
        ads->GetRewardPlugin()->ShowRewardAd(succeeded, [onFail] {
            if (onFail) onFail();
        });
        return;
    }
    ads->GetInstPlugin()->ShowInterstitial(succeeded, [onFail] {
        if (onFail) onFail();
        TesselAdMgr::Instance()->GetInstPlugin()->RequestInterstitial();
    });
    // Asked for right away, without waiting for the interstitial to end, so that a later ShowVideo
    // can find a video.
    ads->GetRewardPlugin()->RequestReward();
}

bool GameAdManager::IsVideoAdAvaliable() { return TesselAdMgr::Instance()->GetRewardPlugin()->IsVideoAdAvaliable(); }

void GameAdManager::ReportVideoAdCount() {
    // With 9 stored, n becomes 10, matches the first threshold and records "VideoAdCount_10"; the
    // next ad gives 11, which matches none. The new count is saved before the event goes out.
    int n = XPlayerPrefs::GetInt(VIDEO_AD_COUNT_KEY, 0) + 1;
    XPlayerPrefs::SetInt(VIDEO_AD_COUNT_KEY, n);
    XPlayerPrefs::Save();
    for (int threshold : VIDEO_AD_REPORT_THRESHOLDS) {
        if (threshold != n) continue;
        TesselTrackerMgr::Instance()->GetPlugin().OnRecordEvent("VideoAdCount_" + std::to_string(n));
        engine::Debug::Log(fmt::format("[GameAdManager] Video ad count reached {0}, event reported.", n));
        break;
    }
}

void GameAdManager::OnDeviceAttribution(const Json& attribution) {
    if (!attribution.is_object()) return;
    for (auto it = attribution.begin(); it != attribution.end(); ++it)
        engine::Debug::Log(it.key() + ": " + (it->is_string() ? it->get<std::string>() : it->dump()));
}

void GameAdManager::OnDestroy() {
    // Clears the handler only while it is still this object: a destroyed manager must not stay
    // registered, and a handler set since then must not be lost.
    if (AttributionClient::DeviceAttributionHandler() == this) AttributionClient::SetDeviceAttributionHandler(nullptr);
    SingletonMono<GameAdManager>::OnDestroy();
}

}  // namespace game
