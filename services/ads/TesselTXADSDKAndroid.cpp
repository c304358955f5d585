/*
 * Turns the manager's general plug-in calls into calls on the TXADSDK instance, which is fetched
 * anew each time. Show actions are handed over and kept there, so the only state here is the
 * initialised flag. Pause messages come the other way and set or clear the framework pause.
 */
#include "services/ads/TesselTXADSDKAndroid.h"

#include "services/ads/TXADSDK.h"
#include "services/framework/TesselSystem.h"

namespace game {
namespace {
using Plugin = TesselTXADSDKAndroid;
// Binds the message names to the methods during static initialisation, before a message can arrive
// by name.
[[maybe_unused]] const bool kMessagesRegistered = [] {
    engine::Methods::Add<Plugin>("SEND_GAME_PAUSE", &Plugin::SEND_GAME_PAUSE);
    engine::Methods::Add<Plugin>("SEND_GAME_LIVE", &Plugin::SEND_GAME_LIVE);
    return true;
}();
}  // namespace

void Plugin::Init() {
    // The manager calls Init once for each ad kind that uses this component; the flag lets only
    // the first call reach the SDK.
    if (m_bInitialized) return;
    m_bInitialized = true;
    TXADSDK::Instance()->Initialize();
}

void Plugin::SetBannerLayout(int gravity, int, int) {
    const int top = static_cast<int>(TesselAdBannerGravity::TOP);
    TXADSDK::Instance()->SetBannerLayoutGravity(gravity == top ? top : static_cast<int>(TesselAdBannerGravity::BOTTOM));
}

void Plugin::ShowRewardAd(Action success, Action fail) { TXADSDK::Instance()->ShowVideoAd(std::move(success), std::move(fail)); }
void Plugin::ShowBanner() { TXADSDK::Instance()->ShowBannerAd(); }
void Plugin::HideBanner() { TXADSDK::Instance()->HideBannerAd(); }

void Plugin::ShowInterstitial(Action success, Action fail) {
    TXADSDK::Instance()->ShowInterstitialAd(std::move(success), std::move(fail));
}

void Plugin::ReportCustomEvent(const std::string& eventId, const std::map<std::string, std::string>* valueMap) {
    TXADSDK::Instance()->ReportCustomEvent(eventId, valueMap);
}

void Plugin::SEND_GAME_PAUSE(const std::string&) { TesselSystem::SetGamePauseActive(true); }
void Plugin::SEND_GAME_LIVE(const std::string&) { TesselSystem::SetGamePauseActive(false); }

}  // namespace game
