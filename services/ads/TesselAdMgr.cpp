/*
 * Decides which component shows each kind of ad and starts it. ChoosePlugin tests the platform
 * first and the configuration second; the Get*Plugin methods store its choice in the kind's
 * reference, and Init fills the references that are still empty before starting each plug-in. The
 * configuration is static, so it outlives a manager object.
 */
#include "services/ads/TesselAdMgr.h"

#include "engine/core/Debug.h"
#include "services/ads/TesselAdPCStub.h"
#include "services/ads/TesselTXADSDKAndroid.h"
#include "services/framework/PlatformKind.h"

namespace game {
namespace {
// Reads the Android fields only; the iOS ones have no part in the choice.
E_AndroidAdPlatform AndroidPlatformOf(const ScriptableTXADConfig& config, TesselAdMgr::AdKind kind) {
    switch (kind) {
        case TesselAdMgr::AdKind::Banner: return config.AndroidBannerPlatform;
        case TesselAdMgr::AdKind::Interstitial: return config.AndroidInstPlatform;
        case TesselAdMgr::AdKind::Video: return config.AndroidVideoPlatform;
    }
    // Reached only by a value outside the three kinds; NONE then leads to the stub.
    return E_AndroidAdPlatform::NONE;
}
}  // namespace

std::shared_ptr<ScriptableTXADConfig> TesselAdMgr::GetConfig() {
    if (!mScriptableTXADConfig) {
        mScriptableTXADConfig = ScriptableTXADConfig::LoadResource();
        // Missing or bad ids do not discard the configuration: its platform choices still stand.
        if (mScriptableTXADConfig) mScriptableTXADConfig->LoadConfigureJson();
    }
    return mScriptableTXADConfig;
}

template <class T>
TesselAdTemplate* TesselAdMgr::GetAdComponent() {
    // Without this lookup each call would add another component, with an initialised flag of its
    // own.
    if (T* found = GetComponent<T>()) return found;
    return gameObject()->AddComponent<T>();
}

TesselAdTemplate* TesselAdMgr::ChoosePlugin(AdKind kind) {
    // The desktop build has no ad SDK: like the editor, it shows no ads and grants them.
    if (PlatformKind::IsEditor() || engine::Platform::PlatformName() == PlatformKind::kLinux)
        return GetAdComponent<TesselAdPCStub>();
    std::shared_ptr<ScriptableTXADConfig> config = GetConfig();
    if (!config) {
        engine::Debug::Log("Ad config ScriptableTXADConfig not found");
        return GetAdComponent<TesselAdPCStub>();
    }
    if (AndroidPlatformOf(*config, kind) == E_AndroidAdPlatform::TXADSDK) return GetAdComponent<TesselTXADSDKAndroid>();
    return GetAdComponent<TesselAdPCStub>();
}

TesselAdTemplate* TesselAdMgr::GetBannerPlugin() {
    bannerAdTemplateTemplate.reset(ChoosePlugin(AdKind::Banner));
    return bannerAdTemplateTemplate.get();
}

TesselAdTemplate* TesselAdMgr::GetInstPlugin() {
    instAdTemplateTemplate.reset(ChoosePlugin(AdKind::Interstitial));
    return instAdTemplateTemplate.get();
}

TesselAdTemplate* TesselAdMgr::GetRewardPlugin() {
    rewardAdTemplate.reset(ChoosePlugin(AdKind::Video));
    return rewardAdTemplate.get();
}

void TesselAdMgr::Init() {
    if (isInit) return;
    isInit = true;
    gameObject()->SetName("TesselAdMgr");
    if (!bannerAdTemplateTemplate) GetBannerPlugin();
    // Kinds may share a component, so its Init can run up to three times here; a plug-in's Init
    // must therefore bear repeated calls.
    bannerAdTemplateTemplate->Init();
    if (!instAdTemplateTemplate) GetInstPlugin();
    instAdTemplateTemplate->Init();
    if (!rewardAdTemplate) GetRewardPlugin();
    rewardAdTemplate->Init();
}

}  // namespace game
